#pragma once

#include "amount.h"

#include <optional>
#include <string>
#include <string_view>

// The two conversions between an amount and the text the user reads or types.
namespace amount {

// Decimal digits, a leading minus for a negative value, nothing else.
std::string toText(Amount value);

// A number as typed: its whole part, read toward zero, and whether a decimal
// part other than zero followed it. A decimal part is never rounded up: a
// dispenser must not pay more than was asked, so "129,6" is 129 with a
// fraction, which the rules round to 120 like any last digit.
struct TypedAmount
{
    Amount whole = 0;
    bool hasFraction = false;

    // Whether the rules round it: a last digit other than 0, or a fraction,
    // which both rules take down to truncateToTens(whole) and say so.
    bool isRounded() const { return whole % 10 != 0 || hasFraction; }

    bool operator==(const TypedAmount &) const = default;
};

// Accepts, after blanks (spaces, tabs and line ends) at either end are dropped, an
// optional sign, then digits with an optional decimal part, or a decimal
// separator ("," or ".") followed by at least one digit. Any text that is not
// such a number, or whose whole part does not fit an Amount, gives nothing.
// Input is UTF-8; only ASCII digits count as digits.
std::optional<TypedAmount> fromText(std::string_view text);

} // namespace amount
