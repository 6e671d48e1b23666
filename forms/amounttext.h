#pragma once

#include "amount.h"

#include <optional>
#include <string>
#include <string_view>

// The two conversions between an amount and the text the user reads or types.
namespace amount {

// Decimal digits, a leading minus for a negative value, nothing else.
std::string toText(Amount value);

// Accepts, after blanks (spaces and tabs) at either end are dropped, an
// optional sign, then digits with an optional decimal part, or a decimal
// separator ("," or ".") followed by at least one digit. A decimal part rounds
// to the nearest whole number, halves to the even one. Any text that is not
// such a number, or whose rounded value does not fit an Amount, gives nothing.
// Input is UTF-8; only ASCII digits count as digits.
std::optional<Amount> fromText(std::string_view text);

} // namespace amount
