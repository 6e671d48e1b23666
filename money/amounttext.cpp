#include "amounttext.h"

#include <algorithm>
#include <charconv>

namespace amount {

namespace {

// A line end is a blank too: a number copied from a spreadsheet cell or a
// terminal line comes with one, which the box shows as a blank.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view takeDigits(std::string_view &text)
{
    const auto end = std::find_if_not(text.begin(), text.end(), isDigit);
    const auto count = static_cast<std::size_t>(end - text.begin());
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

} // namespace

std::string toText(Amount value)
{
    char buffer[8];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, end);
}

std::optional<TypedAmount> fromText(std::string_view text)
{
    text = trimBlanks(text);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    std::string_view whole = takeDigits(text);
    std::string_view fraction;
    if (!text.empty() && (text.front() == ',' || text.front() == '.')) {
        text.remove_prefix(1);
        fraction = takeDigits(text);
        if (whole.empty() && fraction.empty())
            return std::nullopt;
    } else if (whole.empty()) {
        return std::nullopt;
    }
    if (!text.empty())
        return std::nullopt;

    // Leading zeros carry no value; past five significant digits the number
    // is at least 100000, out of range, so long digit strings are refused
    // before they are ever added up.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 5)
        return std::nullopt;

    int magnitude = 0;
    for (const char digit : whole)
        magnitude = magnitude * 10 + (digit - '0');
    const int value = negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    const bool hasFraction = fraction.find_first_not_of('0') != std::string_view::npos;
    return TypedAmount{static_cast<Amount>(value), hasFraction};
}

} // namespace amount
