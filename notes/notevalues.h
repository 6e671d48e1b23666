#pragma once

#include "amount.h"

#include <array>

// The notes, largest first; both windows show them in this order, left to
// right, and every table of counts follows it.
inline constexpr std::array<Amount, 4> noteValues{100, 50, 20, 10};
