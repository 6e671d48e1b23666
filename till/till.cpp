/*
 * Builds a full till and adds up what a till holds.
 */
#include "till.h"

Till Till::full()
{
    Till till;
    till.piles.fill(fullStock);
    return till;
}

Amount Till::total() const
{
    Amount sum = 0;
    // Twenty notes of 100 add 2000.
    for (std::size_t i = 0; i < piles.size(); ++i)
        sum = amount::add(sum, amount::multiply(noteValues[i], piles[i]));
    return sum;
}
