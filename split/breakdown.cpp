#include "breakdown.h"

#include "amounttext.h"

namespace breakdown {

Breakdown split(std::string_view amountText)
{
    const std::optional<amount::TypedAmount> typed = amount::fromText(amountText);
    if (!typed)
        return {};

    Breakdown result{true, std::nullopt, {}};
    if (typed->whole % 10 != 0 || typed->hasFraction)
        result.boxText = amount::toText(amount::truncateToTens(typed->whole));

    // Taking a note while the rest is at least its value, over and over,
    // takes rest / value of them: one division does all the subtractions.
    Amount rest = typed->whole;
    for (std::size_t i = 0; i < noteValues.size(); ++i) {
        const Amount value = noteValues[i];
        const auto count = static_cast<Amount>(rest >= value ? rest / value : 0);
        rest = amount::subtract(rest, amount::multiply(count, value));
        result.counts[i] = amount::toText(count);
    }
    return result;
}

} // namespace breakdown
