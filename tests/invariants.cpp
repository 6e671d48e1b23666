/*
 * Works out from the typed text what the till or the breakdown must show, and describes the first
 * difference found. read() turns the text into a Reading, rounded() and corrected() derive the
 * amount and whether a correction is due, and everySet() searches combinations of notes for both
 * bestExactPayout() and largestFirst(). TillRun carries the till and the notes paid from one
 * withdrawal to the next, while checkBreakdown() keeps nothing between calls.
 */
#include "invariants.h"

#include <charconv>
#include <optional>

namespace invariants {

namespace {

// The notes, largest first, as the cashier counts them: the values the
// note table lists, and nothing else of the code under test.
constexpr Counts values = [] {
    Counts made{};
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = noteValues[i];
    return made;
}();

constexpr std::string_view digits = "0123456789";

// A count as the window shows it: plain decimal digits, nothing more.
std::optional<int> number(const std::string &caption)
{
    int value = 0;
    const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
    // The end check refuses "12a", and turning the value back into text refuses "007", which
    // from_chars reads as 7. An empty caption already fails with an error.
    if (error != std::errc() || end != caption.data() + caption.size() || std::to_string(value) != caption)
        return std::nullopt;
    return value;
}

bool allEmpty(const std::array<std::string, notes.size()> &captions)
{
    for (const std::string &caption : captions)
        if (!caption.empty())
            return false;
    return true;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text.substr(0, 40)) + "\""; }

// "1 billet de 100 euros, 2 billets de 20 euros", zeros left out unless
// asked for; "Aucun billet" for none at all.
std::string sentence(const Counts &counts, bool withZeros)
{
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0 && !withZeros)
            continue;
        // The plural starts at 2, so a zero that was asked for reads "0 billet de 50 euros".
        text += (text.empty() ? "" : ", ") + std::to_string(counts[i]) + (counts[i] >= 2 ? " billets" : " billet")
                + " de " + std::to_string(values[i]) + " euros";
    }
    return text.empty() ? "Aucun billet" : text;
}

int worth(const Counts &counts)
{
    int sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        sum += counts[i] * values[i];
    return sum;
}

Counts stocks(const Till &till)
{
    Counts counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = till.piles[i];
    return counts;
}

// Every set of counts of the notes from `note` on, each within `limit`, from
// the most of the first of them down; stops at the first for which `found`
// is true and leaves it in `counts`.
template<typename Limit, typename Found>
bool everySet(std::size_t note, Counts &counts, const Limit &limit, const Found &found)
{
    if (note == counts.size())
        return found(counts);
    // The limit is worked out from the counts already chosen for the notes before this one. A
    // limit of 0 still gives one pass, without this note.
    for (counts[note] = limit(note, counts); counts[note] >= 0; --counts[note])
        if (everySet(note + 1, counts, limit, found))
            return true;
    // The loop ends at -1. The count must go back to 0 because the limit in bestExactPayout() adds
    // up the whole array, and a leftover -1 would lower that sum on the next try.
    counts[note] = 0;
    return false;
}

} // namespace

std::optional<Reading> read(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string_view body = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Cuts at the first separator, so the second comma of "1,2,3" lands in the fraction and fails
    // the digit check. ",5" and "5," both pass, but a lone sign or separator has no digit on
    // either side and is refused.
    const std::size_t separator = body.find_first_of(",.");
    std::string_view whole = body.substr(0, separator);
    const std::string_view fraction = separator == std::string_view::npos ? "" : body.substr(separator + 1);
    if (whole.find_first_not_of(digits) != std::string_view::npos
        || fraction.find_first_not_of(digits) != std::string_view::npos || (whole.empty() && fraction.empty()))
        return std::nullopt;
    // Leading zeros go before the length is checked, so "0000012" still reads as 12. For "000" the
    // search gives npos, min() cuts that to the length, and from_chars leaves the magnitude at 0
    // on the empty rest.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    // Seven digits that do not begin with 0 are out of range anyway, so stopping here refuses no
    // valid amount and keeps the conversion from overflowing.
    if (whole.size() > 6)
        return std::nullopt;
    long long magnitude = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), magnitude);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return Reading{int(value), fraction.find_first_not_of('0') != std::string_view::npos};
}

// The remainder takes the sign of the amount: -25 % 10 is -5, and taking that away gives -20.
int rounded(const Reading &reading) { return reading.whole - reading.whole % 10; }

// "120,5" counts as corrected although its whole part is already a multiple of ten; "120,00" does
// not.
bool corrected(const Reading &reading) { return rounded(reading) != reading.whole || reading.fraction; }

std::optional<Counts> bestExactPayout(int wanted, const Counts &stock)
{
    // Every combination, from the most notes of 100, then of 50, then of
    // 20, down: the first that makes up the amount is the best one.
    Counts counts{};
    const auto limit = [&](std::size_t i, const Counts &so) {
        // For 60 with one 50 and three 20s in stock, the 50 is tried first and leaves 10, which no
        // note can make; the search then drops to no 50 and finds three 20s.
        return std::min(stock[i], std::max(0, wanted - worth(so)) / values[i]);
    };
    if (everySet(0, counts, limit, [&](const Counts &so) { return worth(so) == wanted; }))
        return counts;
    return std::nullopt;
}

std::string largestFirst(const Counts &counts, const std::optional<Counts> &spare)
{
    // The smallest note is left out, having nothing smaller to replace it.
    for (std::size_t larger = 0; larger + 1 < values.size(); ++larger) {
        if (spare && (*spare)[larger] == 0)
            continue;
        // Every set of the smaller notes paid, up to one larger note's worth.
        Counts taken{};
        const auto limit = [&](std::size_t i, const Counts &) {
            // Two 20s and one 10 paid: against 50 the limits are 2 and 1, and 40 + 10 makes up the
            // 50, so the set is reported.
            return i <= larger ? 0 : std::min(counts[i], values[larger] / values[i]);
        };
        if (everySet(0, taken, limit, [&](const Counts &so) { return worth(so) == values[larger]; })) {
            std::string sets;
            for (std::size_t i = 1; i < values.size(); ++i) {
                if (i > 1)
                    sets += i + 1 == values.size() ? " and " : ", ";
                sets += std::to_string(taken[i]) + " × " + std::to_string(values[i]);
            }
            return sets + " paid where one note of " + std::to_string(values[larger]) + " would do";
        }
    }
    return {};
}

TillRun::TillRun()
    : m_state(tillrule::fill())
{
}

std::string TillRun::withdraw(std::string_view text)
{
    // A copy, since m_state is overwritten next and the checks below compare the two states.
    const Withdrawal before = m_state;
    m_state = tillrule::withdraw(before.till, text);
    const Withdrawal &after = m_state;
    const Counts stock = stocks(before.till);
    const Counts left = stocks(after.till);

    for (std::size_t i = 0; i < values.size(); ++i) {
        if (left[i] < 0 || left[i] > 20)
            return "stock of " + std::to_string(values[i]) + " out of 0..20 after " + quoted(text);
        if (after.captions.left[i] != std::to_string(left[i]))
            return "notes-left caption does not tell the till after " + quoted(text);
    }

    // What a cashier would do: refuse, or pay the best exact payout.
    const std::optional<Reading> reading = read(text);
    std::string refusal;
    std::string message;
    std::optional<Counts> payout;
    if (!reading) {
        refusal = "Montant invalide";
    } else if (rounded(*reading) > worth(stock)) {
        // Tested before the search, because an amount above the till's worth has no exact payout
        // either and would get the other refusal. A negative amount passes here and is then
        // searched as 0, which pays no notes.
        refusal = "Pas assez d'argent en caisse : maximum " + std::to_string(worth(stock));
    } else if (payout = bestExactPayout(std::max(0, rounded(*reading)), stock); !payout) {
        refusal = "Montant non disponible avec les billets en caisse";
    } else if (corrected(*reading)) {
        message = "Valeur arrondi à " + std::to_string(rounded(*reading));
    }

    if (!refusal.empty()) {
        if (!allEmpty(after.captions.paid))
            return "notes paid where " + quoted(refusal) + " was due after " + quoted(text);
        if (after.till != before.till || after.captions.left != before.captions.left)
            return "a refusal changed the till after " + quoted(text);
        if (after.captions.message != refusal || after.captions.announcement != refusal)
            return "refused with " + quoted(after.captions.message) + " for " + quoted(refusal) + " after "
                   + quoted(text);
        return {};
    }

    Counts paid{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<int> count = number(after.captions.paid[i]);
        if (!count)
            return "a count that is not a number after " + quoted(text);
        paid[i] = *count;
        if (stock[i] - paid[i] != left[i])
            return "the till did not lose exactly the notes shown as paid after " + quoted(text);
        // The total runs over the whole series of withdrawals, so a note lost or gained in an
        // earlier step shows up here too.
        m_paidSoFar[i] += paid[i];
        if (m_paidSoFar[i] + left[i] != 20)
            return "notes paid and notes left do not add up to 20 after " + quoted(text);
    }
    // The payout is set here: each way of leaving it empty also sets a refusal, and those have
    // returned above.
    if (paid != *payout)
        return "paid " + sentence(paid, false) + " where " + sentence(*payout, false) + " was due after "
               + quoted(text);
    // Judged by the notes left after the payout: a larger note that has run out could not have
    // been given.
    if (const std::string larger = largestFirst(paid, left); !larger.empty())
        return larger + " after " + quoted(text);
    if (after.captions.message != message)
        return "message " + quoted(after.captions.message) + " for " + quoted(message) + " after " + quoted(text);
    // For "125" on a full till this begins "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet
    // de 20 euros. Restent 19 billets de 100 euros".
    const std::string said =
        (message.empty() ? "" : message + ". ") + sentence(paid, false) + ". Restent " + sentence(left, true);
    if (after.captions.announcement != said)
        return "said " + quoted(after.captions.announcement) + " after " + quoted(text);
    return {};
}

std::string checkBreakdown(std::string_view text, const Breakdown &result)
{
    const std::optional<Reading> reading = read(text);
    if (result.converted != reading.has_value())
        return "converted does not match the reading of " + quoted(text);
    if (!reading)
        return allEmpty(result.counts) && !result.boxText && result.announcement == "Montant invalide"
                   ? std::string()
                   : "text not split left something shown for " + quoted(text);

    if (corrected(*reading) != result.boxText.has_value())
        return "box corrected when it should not be, or the other way, for " + quoted(text);
    if (result.boxText && *result.boxText != std::to_string(rounded(*reading)))
        return "box corrected to the wrong amount for " + quoted(text);

    Counts counts{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<int> count = number(result.counts[i]);
        if (!count)
            return "a count that is not a number for " + quoted(text);
        counts[i] = *count;
    }
    // Zero is due for a negative amount, so each count must then be 0 and not empty.
    const int due = std::max(0, rounded(*reading));
    if (worth(counts) != due)
        return "counts make " + std::to_string(worth(counts)) + " of " + std::to_string(due) + " for " + quoted(text);
    if (const std::string larger = largestFirst(counts, std::nullopt); !larger.empty())
        return larger + " for " + quoted(text);
    // The amount said keeps its sign, unlike the amount due: "-25" gives "Montant -20 : Aucun
    // billet".
    if (result.announcement != "Montant " + std::to_string(rounded(*reading)) + " : " + sentence(counts, false))
        return "said " + quoted(result.announcement) + " for " + quoted(text);
    return {};
}

} // namespace invariants
