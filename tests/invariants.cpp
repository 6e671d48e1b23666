#include "invariants.h"

#include "amounttext.h"

#include <charconv>
#include <optional>

namespace invariants {

namespace {

std::optional<int> number(const std::string &caption)
{
    int value = 0;
    const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
    if (error != std::errc() || end != caption.data() + caption.size())
        return std::nullopt;
    return value;
}

bool allEmpty(const std::array<std::string, 4> &captions)
{
    for (const std::string &caption : captions)
        if (!caption.empty())
            return false;
    return true;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text.substr(0, 40)) + "\""; }

} // namespace

TillRun::TillRun()
    : m_state(tillrule::fill())
{
}

std::string TillRun::withdraw(std::string_view text)
{
    const Withdrawal before = m_state;
    m_state = tillrule::withdraw(before.till, text);
    const Withdrawal &after = m_state;

    for (std::size_t i = 0; i < noteValues.size(); ++i) {
        const int stock = after.till.*Till::piles[i];
        if (stock < 0 || stock > Till::fullStock)
            return "stock of " + std::to_string(noteValues[i]) + " out of 0..20 after " + quoted(text);
        if (after.captions.left[i] != amount::toText(after.till.*Till::piles[i]))
            return "notes-left caption does not tell the till after " + quoted(text);
    }

    const bool refused = allEmpty(after.captions.paid);
    if (refused) {
        if (after.till != before.till || after.captions.left != before.captions.left)
            return "a refusal changed the till after " + quoted(text);
        if (after.captions.message.empty())
            return "a refusal without a message after " + quoted(text);
        return {};
    }

    const std::optional<amount::TypedAmount> typed = amount::fromText(text);
    if (!typed)
        return "text that is not an amount was paid: " + quoted(text);
    // Never more than was typed: the whole part, less its last digit.
    const int wanted = typed->whole < 0 ? 0 : amount::truncateToTens(typed->whole);

    int paidValue = 0;
    for (std::size_t i = 0; i < noteValues.size(); ++i) {
        const std::optional<int> count = number(after.captions.paid[i]);
        if (!count || *count < 0)
            return "a count that is not a number after " + quoted(text);
        if (before.till.*Till::piles[i] - *count != after.till.*Till::piles[i])
            return "the till did not lose exactly the notes shown as paid after " + quoted(text);
        m_paidSoFar[i] += *count;
        if (m_paidSoFar[i] + after.till.*Till::piles[i] != Till::fullStock)
            return "notes paid and notes left do not add up to 20 after " + quoted(text);
        paidValue += *count * noteValues[i];
    }
    if (paidValue != wanted)
        return "paid " + std::to_string(paidValue) + " for " + std::to_string(wanted) + " after " + quoted(text);
    return {};
}

std::string checkBreakdown(std::string_view text, const Breakdown &result)
{
    const std::optional<amount::TypedAmount> typed = amount::fromText(text);
    if (result.converted != typed.has_value())
        return "converted does not match the conversion for " + quoted(text);
    if (!typed)
        return allEmpty(result.counts) && !result.boxText ? std::string()
                                                          : "text not split left something shown for " + quoted(text);

    const bool corrected = typed->whole % 10 != 0 || typed->hasFraction;
    if (corrected != result.boxText.has_value())
        return "box corrected when it should not be, or the other way, for " + quoted(text);
    if (corrected && *result.boxText != amount::toText(amount::truncateToTens(typed->whole)))
        return "box corrected to the wrong amount for " + quoted(text);

    int made = 0;
    for (std::size_t i = 0; i < noteValues.size(); ++i) {
        const std::optional<int> count = number(result.counts[i]);
        if (!count || *count < 0)
            return "a count that is not a number for " + quoted(text);
        made += *count * noteValues[i];
    }
    const int rest = typed->whole - made;
    if (typed->whole >= 0 ? (rest < 0 || rest > 9) : made != 0)
        return "counts make " + std::to_string(made) + " for " + quoted(text);
    return {};
}

} // namespace invariants
