#pragma once

#include "amount.h"

#include <array>
#include <string_view>

// The notes, largest first; both windows show them in this order, left to
// right, and every table of counts follows it. Each has its picture, named
// here: pictures/<picture>.jpg at its own size and <picture>@2x.jpg at twice
// it. The build reads this table for the pictures to embed
// (pictures/CMakeLists.txt), so a note is added here and nowhere else, with
// its picture drawn.
struct Note
{
    Amount value;
    std::string_view picture;
};
inline constexpr std::array<Note, 4> notes{{
    {100, "note100"},
    {50, "note50"},
    {20, "note20"},
    {10, "note10"},
}};

inline constexpr std::array<Amount, notes.size()> noteValues = [] {
    std::array<Amount, notes.size()> values{};
    for (std::size_t i = 0; i < notes.size(); ++i)
        values[i] = notes[i].value;
    return values;
}();

// The picture of the note of that value, looked up as the program is
// compiled: a window cannot show a note that is not in the table.
consteval std::string_view notePicture(Amount value)
{
    for (const Note &note : notes) {
        if (note.value == value)
            return note.picture;
    }
    throw "no note of that value";
}
