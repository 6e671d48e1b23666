#include "tillrule.h"

#include "amounttext.h"
#include "notetext.h"
#include "texts.h"

#include <algorithm>
#include <optional>

namespace tillrule {

namespace {

using Counts = std::array<Amount, 4>;

std::array<std::string, 4> leftCaptions(const Till &till)
{
    std::array<std::string, 4> captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = amount::toText(till.*Till::piles[i]);
    return captions;
}

// Whether the notes of 20 and 10 in stock can make up `rest`, a multiple of
// ten, and if so with how many notes of 20 at most. With k tens to make, c
// notes of 20 leave k - 2c notes of 10, which must be in stock.
std::optional<Amount> mostTwenties(Amount rest, const Till &till)
{
    const auto tens = static_cast<Amount>(rest / 10);
    const Amount most = std::min(till.Pile20, static_cast<Amount>(tens / 2));
    const Amount short10 = amount::subtract(tens, till.Pile10);
    const Amount fewest = std::max<Amount>(0, static_cast<Amount>(amount::add(short10, 1) / 2));
    if (fewest > most)
        return std::nullopt;
    return most;
}

// The exact payout of `wanted` (a multiple of ten, 0 or more) that takes the
// most notes of 100, then of 50, then of 20: the largest counts are tried
// first and backed off only while the rest cannot be made up.
std::optional<Counts> exactPayout(Amount wanted, const Till &till)
{
    for (auto n100 = std::min(till.Pile100, static_cast<Amount>(wanted / 100)); n100 >= 0; --n100) {
        const Amount after100 = amount::subtract(wanted, amount::multiply(100, n100));
        for (auto n50 = std::min(till.Pile50, static_cast<Amount>(after100 / 50)); n50 >= 0; --n50) {
            const Amount after50 = amount::subtract(after100, amount::multiply(50, n50));
            if (const auto n20 = mostTwenties(after50, till)) {
                const auto n10 = static_cast<Amount>(amount::subtract(after50, amount::multiply(20, *n20)) / 10);
                return Counts{n100, n50, *n20, n10};
            }
        }
    }
    return std::nullopt;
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

    Counts paid{};
    if (wanted > 0) {
        const std::optional<Counts> payout = exactPayout(wanted, till);
        if (!payout)
            return refuse(std::string(texts::unavailable));
        paid = *payout;
    }

    Withdrawal result{till, {{}, message, {}, {}}};
    Counts left{};
    for (std::size_t i = 0; i < paid.size(); ++i) {
        Amount &stock = result.till.*Till::piles[i];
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
