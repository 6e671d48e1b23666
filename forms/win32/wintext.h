#pragma once

#include <string>
#include <string_view>

// Windows speaks UTF-16, the rules UTF-8. A text that is not valid in one
// comes out with U+FFFD where it breaks, which no rule takes for a digit.
namespace wintext {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace wintext
