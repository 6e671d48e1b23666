/*
 * Fills the till and works out its worth.
 */
#include "till.h"

Till Till::full() { return Till{fullStock, fullStock, fullStock, fullStock}; }

Amount Till::total() const
{
    Amount sum = 0;
    // Index i must mean the same note in both arrays; a full till totals 3600.
    for (std::size_t i = 0; i < piles.size(); ++i)
        sum = amount::add(sum, amount::multiply(noteValues[i], this->*piles[i]));
    return sum;
}
