#pragma once

#include "breakdown.h"
#include "tillrule.h"

#include <array>
#include <string>
#include <string_view>

// What must hold after every input, whatever it is: the property tests and
// the fuzz target both check runs against these.
namespace invariants {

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
    std::array<int, 4> m_paidSoFar{};
};

// The breakdown of `text`: for an amount of 0 or more the counts make up the
// amount less a rest of 0 to 9; a negative amount splits into no notes.
std::string checkBreakdown(std::string_view text, const Breakdown &result);

} // namespace invariants
