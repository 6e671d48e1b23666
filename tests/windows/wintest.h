#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

// A small harness for the tests that run under Wine, where there is no Qt:
// each failed check prints where and what, and the program's exit status is
// the number of failures.
namespace wintest {

inline int failureCount = 0;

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
    if (actual == expected)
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

// A check that cannot be made where this runs, and why; never a pass.
inline void skip(const std::string &what, const std::string &why)
{
    std::printf("SKIP %s: %s\n", what.c_str(), why.c_str());
    std::fflush(stdout);
}

inline void skipUnderWine(const std::string &what, const std::string &why) { skip(what + " under Wine", why); }

// Runs a part of the test under a name, for the log.
template<typename Body>
void section(const char *name, Body body)
{
    const int before = failureCount;
    body();
    std::printf("%s %s\n", failureCount == before ? "PASS" : "FAIL", name);
    std::fflush(stdout);
}

} // namespace wintest

#define CHECK(condition) ((condition) ? true : (wintest::fail(__FILE__, __LINE__, #condition), false))
#define CHECK_IN(condition, context)                                                                                   \
    ((condition) ? true : (wintest::fail(__FILE__, __LINE__, std::string(#condition) + " (" + (context) + ")"), false))
#define CHECK_EQ(actual, expected) wintest::compare((actual), (expected), #actual, __FILE__, __LINE__, {})
#define CHECK_EQ_IN(actual, expected, context)                                                                         \
    wintest::compare((actual), (expected), #actual, __FILE__, __LINE__, (context))
