#include "breakdown.h"

#include "amounttext.h"
#include "notetext.h"
#include "texts.h"

namespace breakdown {

Breakdown split(std::string_view amountText)
{
    const std::optional<amount::TypedAmount> typed = amount::fromText(amountText);
    if (!typed)
        return {};

    Breakdown result{true, std::nullopt, {}, {}};
    if (typed->isRounded())
        result.boxText = amount::toText(amount::truncateToTens(typed->whole));

    // Taking a note while the rest is at least its value, over and over,
    // takes rest / value of them: one division does all the subtractions.
    Amount rest = typed->whole;
    NoteCounts counts{};
    for (std::size_t i = 0; i < noteValues.size(); ++i) {
        const Amount value = noteValues[i];
        counts[i] = static_cast<Amount>(rest >= value ? rest / value : 0);
        rest = amount::subtract(rest, amount::multiply(counts[i], value));
        result.counts[i] = amount::toText(counts[i]);
    }
    result.announcement = std::string(texts::amountSaid) + amount::toText(amount::truncateToTens(typed->whole))
                          + std::string(texts::amountNotes) + notetext::notesPaid(counts);
    return result;
}

} // namespace breakdown
