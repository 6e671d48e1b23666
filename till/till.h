#pragma once

#include "notevalues.h"

#include <array>

// The notes left in the dispenser, one stock per note value. A stock only
// ever goes down, from the 20 it is filled with, one note at a time.
struct Till
{
    static constexpr Amount fullStock = 20;

    Amount Pile100 = 0;
    Amount Pile50 = 0;
    Amount Pile20 = 0;
    Amount Pile10 = 0;

    // The stocks in the order of noteValues, for code that walks the notes.
    static constexpr std::array<Amount Till::*, 4> piles{&Till::Pile100, &Till::Pile50, &Till::Pile20, &Till::Pile10};

    static Till full();
    Amount total() const;

    bool operator==(const Till &) const = default;
};
