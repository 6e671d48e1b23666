#pragma once

#include <cstdint>
#include <stdexcept>

// Every sum of money, note count and till stock is a signed 16-bit number.
// The rules never add, subtract or multiply amounts directly: they go through
// the guarded helpers below, so that a slip that would wrap silently throws
// instead of paying out a wrong count of notes.
using Amount = std::int16_t;

class AmountOverflow : public std::overflow_error
{
public:
    AmountOverflow()
        : std::overflow_error("amount arithmetic left the 16-bit range")
    {
    }
};

namespace amount {

constexpr Amount checked(int value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw AmountOverflow();
    return static_cast<Amount>(value);
}

constexpr Amount add(Amount a, Amount b) { return checked(int{a} + int{b}); }
constexpr Amount subtract(Amount a, Amount b) { return checked(int{a} - int{b}); }
constexpr Amount multiply(Amount a, Amount b) { return checked(int{a} * int{b}); }

// Rounds toward zero to a multiple of ten: 125 gives 120, -15 gives -10.
// Integer division in C++ already truncates toward zero, so the quotient
// never needs a correction for negative amounts.
constexpr Amount truncateToTens(Amount value) { return multiply(static_cast<Amount>(value / 10), 10); }

} // namespace amount
