#include "tillrule.h"

#include "amounttext.h"
#include "notetext.h"
#include "texts.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace tillrule {

namespace {

NoteTexts leftCaptions(const Till &till)
{
    NoteTexts captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = amount::toText(till.piles[i]);
    return captions;
}

// The rests that the notes from a place in the table on cannot make up.
using Impossible = std::set<std::pair<std::size_t, Amount>>;

// Whether the notes from `note` on make up `rest` exactly, in `counts` with
// the most of each note in the table's order: the most of this note first,
// then one fewer while the notes after it cannot make up what is left. A
// rest found impossible from one place on is never tried again, so that
// the search takes some thousands of steps, not every combination of the
// till's notes. The counts of this note and the ones after it are 0 at
// every call: each try that fails ends with a count of 0 for every note it
// tried.
bool pay(std::size_t note, Amount rest, const Till &till, NoteCounts &counts, Impossible &impossible)
{
    if (rest == 0)
        return true;
    if (note == notes.size() || impossible.contains({note, rest}))
        return false;
    const Amount value = noteValues[note];
    for (auto count = std::min(till.piles[note], static_cast<Amount>(rest / value)); count >= 0; --count) {
        counts[note] = count;
        if (pay(note + 1, amount::subtract(rest, amount::multiply(value, count)), till, counts, impossible))
            return true;
    }
    impossible.insert({note, rest});
    return false;
}

// The exact payout of `wanted` (0 or more) that takes the most notes of 100,
// then of 50, then of 20, and so on down the table.
std::optional<NoteCounts> exactPayout(Amount wanted, const Till &till)
{
    NoteCounts counts{};
    Impossible impossible;
    if (!pay(0, wanted, till, counts, impossible))
        return std::nullopt;
    return counts;
}

} // namespace

Withdrawal fill()
{
    const Till till = Till::full();
    return {till, {{}, {}, leftCaptions(till), {}}};
}

Withdrawal withdraw(const Till &till, std::string_view amountText)
{
    // A refusal leaves the till and its notes-left captions as they were,
    // with nothing shown as paid.
    const auto refuse = [&till](std::string message) {
        return Withdrawal{till, {{}, message, leftCaptions(till), message}};
    };

    const std::optional<amount::TypedAmount> typed = amount::fromText(amountText);
    if (!typed)
        return refuse(std::string(texts::invalidAmount));

    std::string message;
    Amount wanted = typed->whole;
    if (typed->isRounded()) {
        wanted = amount::truncateToTens(wanted);
        message = std::string(texts::rounded) + amount::toText(wanted);
    }

    const Amount total = till.total();
    if (wanted > total)
        return refuse(std::string(texts::notEnough) + amount::toText(total));

    NoteCounts paid{};
    if (wanted > 0) {
        const std::optional<NoteCounts> payout = exactPayout(wanted, till);
        if (!payout)
            return refuse(std::string(texts::unavailable));
        paid = *payout;
    }

    Withdrawal result{till, {{}, message, {}, {}}};
    NoteCounts left{};
    for (std::size_t i = 0; i < paid.size(); ++i) {
        Amount &stock = result.till.piles[i];
        stock = amount::subtract(stock, paid[i]);
        left[i] = stock;
        result.captions.paid[i] = amount::toText(paid[i]);
    }
    result.captions.left = leftCaptions(result.till);
    // The message, the notes paid and the notes left, as one would read
    // them off the window.
    result.captions.announcement = (message.empty() ? "" : message + std::string(texts::messageEnd))
                                   + notetext::notesPaid(paid) + std::string(texts::notesLeft)
                                   + notetext::everyNote(left);
    return result;
}

} // namespace tillrule
