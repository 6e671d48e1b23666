#pragma once

#include "breakdown.h"
#include "tillrule.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What must hold after every input, whatever it is: the property tests and
// the fuzz target both check runs against these. The answers they compare
// with are worked out here on their own, from the rules as a cashier states
// them, never with the code's own conversions or rounding.
namespace invariants {

// A count of each note, in the order of the note table.
using Counts = std::array<int, notes.size()>;

// An amount text as a cashier reads it: blanks (space, tab, line ends) at
// either end, a sign, digits, and a decimal part after "," or "."; the whole
// part toward zero, between -32768 and 32767, and whether a decimal digit
// other than 0 follows. Nothing for any other text.
struct Reading
{
    int whole = 0;
    bool fraction = false;
};
std::optional<Reading> read(std::string_view text);

// The amount the rules go by: the whole part less its last digit, toward
// zero (125 is 120, -25 is -20); and whether that is not what was typed.
int rounded(const Reading &reading);
bool corrected(const Reading &reading);

// Of every set of notes within `stock` that makes up `wanted` exactly, the
// one with the most notes of 100, then 50, then 20, and so on down the
// note table.
std::optional<Counts> bestExactPayout(int wanted, const Counts &stock);

// Notes paid largest first: no set of smaller notes among `counts` makes up
// a larger note, when one of that larger note could be given (`spare`, the
// larger notes still at hand; none for no limit). Describes the first such
// set, or gives an empty string.
std::string largestFirst(const Counts &counts, const std::optional<Counts> &spare);

// Follows one run of withdrawals from a full till and keeps count of every
// note that left it. Each step returns a description of the first broken
// invariant, or an empty string.
class TillRun
{
public:
    TillRun();

    const Withdrawal &state() const { return m_state; }

    std::string withdraw(std::string_view text);

private:
    Withdrawal m_state;
    Counts m_paidSoFar{};
};

// The breakdown of `text`: for an amount of 0 or more the counts make up the
// amount less its last digit, largest first; a negative amount splits into
// no notes.
std::string checkBreakdown(std::string_view text, const Breakdown &result);

} // namespace invariants
