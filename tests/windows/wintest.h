#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

// A small harness for the tests that run under Wine, where there is no Qt:
// each failed check prints where and what, a check that cannot be made
// there says so and why, and the program's exit status is the number of
// failures.
namespace wintest {

inline int failureCount = 0;
inline int checkCount = 0;
inline int skipCount = 0;

inline std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string out(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

inline std::string show(const std::string &value) { return '"' + value + '"'; }
inline std::string show(const char *value) { return show(std::string(value)); }
inline std::string show(const std::wstring &value) { return show(narrow(value)); }
inline std::string show(const wchar_t *value) { return show(std::wstring(value)); }
inline std::string show(long long value) { return std::to_string(value); }

// Counts a check made, whatever its outcome.
inline bool counted(bool holds)
{
    ++checkCount;
    return holds;
}

// A check that cannot be made where this runs, and why; never a pass.
inline void skip(const std::string &what, const std::string &why)
{
    ++skipCount;
    std::printf("SKIP %s: %s\n", what.c_str(), why.c_str());
    std::fflush(stdout);
}

inline void skipUnderWine(const std::string &what, const std::string &why) { skip(what + " under Wine", why); }

inline void fail(const char *file, int line, const std::string &what)
{
    ++failureCount;
    std::printf("FAIL %s:%d: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

template<typename A, typename B>
bool compare(const A &actual, const B &expected, const char *expression, const char *file, int line,
             const std::string &context)
{
    if (counted(actual == expected))
        return true;
    fail(file, line,
         std::string(expression) + ": got " + show(actual) + ", expected " + show(expected)
             + (context.empty() ? "" : " (" + context + ")"));
    return false;
}

// Whether this runs under Wine, which answers some of Windows' questions
// differently or not at all.
inline bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Runs a part of the test under a name, for the log: PASS only when it
// checked something and nothing failed; SKIP when all it had to check was
// skipped. A part that checked nothing and skipped nothing fails.
template<typename Body>
void section(const char *name, Body body)
{
    const int failures = failureCount;
    const int checks = checkCount;
    const int skips = skipCount;
    body();
    const int made = checkCount - checks;
    const int skipped = skipCount - skips;
    if (failureCount != failures) {
        std::printf("FAIL %s\n", name);
    } else if (made == 0 && skipped > 0) {
        std::printf("SKIP %s: nothing could be checked here\n", name);
    } else if (made == 0) {
        ++failureCount;
        std::printf("FAIL %s: nothing was checked\n", name);
    } else if (skipped > 0) {
        std::printf("PASS %s: %d checks, %d skipped\n", name, made, skipped);
    } else {
        std::printf("PASS %s\n", name);
    }
    std::fflush(stdout);
}

} // namespace wintest

#define CHECK(condition)                                                                                               \
    (wintest::counted(static_cast<bool>(condition)) ? true : (wintest::fail(__FILE__, __LINE__, #condition), false))
#define CHECK_IN(condition, context)                                                                                   \
    (wintest::counted(static_cast<bool>(condition))                                                                    \
         ? true                                                                                                        \
         : (wintest::fail(__FILE__, __LINE__, std::string(#condition) + " (" + (context) + ")"), false))
#define CHECK_EQ(actual, expected) wintest::compare((actual), (expected), #actual, __FILE__, __LINE__, {})
#define CHECK_EQ_IN(actual, expected, context)                                                                         \
    wintest::compare((actual), (expected), #actual, __FILE__, __LINE__, (context))
