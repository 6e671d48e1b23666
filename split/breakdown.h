#pragma once

#include "notevalues.h"
#include "texts.h"

#include <optional>
#include <string>
#include <string_view>

// What the breakdown window shows after "Ok", as plain strings: the corrected
// amount for the box, when the amount typed is not a multiple of ten, and the
// counts of each note, in the order of noteValues; and what a screen reader says of it.
struct Breakdown
{
    // False when the text is not an amount: nothing was split, the counts
    // are empty and the box keeps what the user typed.
    bool converted = false;
    std::optional<std::string> boxText;
    NoteTexts counts;
    std::string announcement = std::string(texts::invalidAmount);
};

namespace breakdown {

// Splits the amount typed into notes, largest first, with no limit on any
// note. A negative amount splits into no notes at all.
Breakdown split(std::string_view amountText);

} // namespace breakdown
