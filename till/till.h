#pragma once

#include "notevalues.h"

#include <array>

// The notes left in the dispenser, one stock per note value, in the order
// of noteValues. A stock only ever goes down, from the 20 it is filled
// with, one note at a time.
struct Till
{
    static constexpr Amount fullStock = 20;

    NoteCounts piles{};

    static Till full();
    Amount total() const;

    bool operator==(const Till &) const = default;
};
