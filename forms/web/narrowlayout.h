#pragma once

#include "formdescription.h"

#include <vector>

// Where each control of a window goes on a page narrower than its layout,
// as a phone shows it: a grid of four columns, two notes a row, each note a
// count column and a picture column. Made from the layout's geometry, so
// that a window's description stays the one place its controls are laid
// out: each picture is a note, the label just left of it (its count paid)
// goes beside it and the label just under it (its count left) under it,
// notes in their order from left to right. The other controls keep their
// rows, top to bottom; on each, the controls that take the focus stay side
// by side and its labels follow on rows of their own (the prompt above the
// box, the message under the box and "Ok"). Only the places change: the
// document's order, and so the tab order, is the desktop layout's.

struct GridPlace
{
    int row = 1;
    int column = 1;
    int rowSpan = 1;
    int columnSpan = 1;
    // A note's picture or one of its counts.
    bool ofNote = false;

    friend constexpr bool operator==(const GridPlace &, const GridPlace &) = default;
};

inline constexpr int narrowColumns = 4;

// One place a control, in stored order.
std::vector<GridPlace> narrowPlaces(const FormDescription &description);
