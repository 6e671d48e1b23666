#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A small harness for the tests on the null platform, where there is no
// toolkit and no Qt Test: each failed check prints where and what, with the
// case it belongs to, and the program's exit status is the number of
// failures. A table of cases is a vector of rows walked by the test, as a
// `_data` function gives them.
namespace nulltest {

inline int failureCount = 0;
inline int checkCount = 0;
// The row being checked, named in every failure.
inline std::string currentCase;

inline std::string show(const std::string &value) { return '"' + value + '"'; }
inline std::string show(const char *value) { return show(std::string(value)); }
inline std::string show(bool value) { return value ? "true" : "false"; }
inline std::string show(int value) { return std::to_string(value); }
inline std::string show(const std::vector<std::string> &values)
{
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + show(values[i]);
    return out + "}";
}

inline void fail(const char *file, int line, const std::string &what)
{
    ++failureCount;
    std::printf("FAIL %s:%d: %s%s\n", file, line, currentCase.empty() ? "" : ("[" + currentCase + "] ").c_str(),
                what.c_str());
    std::fflush(stdout);
}

template<typename A, typename B>
bool compare(const A &actual, const B &expected, const char *expression, const char *file, int line)
{
    ++checkCount;
    if (actual == expected)
        return true;
    fail(file, line, std::string(expression) + ": got " + show(actual) + ", expected " + show(expected));
    return false;
}

// Prints the count of checks and failures; the exit status main returns.
inline int summary(const char *program)
{
    std::printf("%s: %d checks, %d failed\n", program, checkCount, failureCount);
    return failureCount == 0 ? 0 : 1;
}

} // namespace nulltest

#define NULLTEST_COMPARE(actual, expected) nulltest::compare((actual), (expected), #actual, __FILE__, __LINE__)
#define NULLTEST_VERIFY(condition) nulltest::compare(static_cast<bool>(condition), true, #condition, __FILE__, __LINE__)
