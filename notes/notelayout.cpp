#include "notelayout.h"

#include "notevalues.h"
#include "texts.h"

const FormDescription &noteLayout()
{
    using enum ControlKind;
    // The prompt and the counts stand out from the window's 8-point text.
    constexpr FontDescription countFont{.points = 24};
    constexpr FontDescription promptFont{.points = 12, .weight = 700};
    // One control a line, as a form designer stores them.
    // clang-format off
    static const FormDescription layout{
        .caption = texts::windowCaption,
        .clientWidth = 9390,
        .clientHeight = 4485,
        .controls = {
            {.name = "BoutonRetrait", .kind = CommandButton, .left = 3360, .top = 960, .width = 855, .height = 615,
             .tabIndex = 2, .caption = texts::okButton},
            {.name = "TextRetrait", .kind = TextBox, .left = 720, .top = 960, .width = 2415, .height = 615,
             .tabIndex = 0},
            {.name = "LabelPile10", .kind = Label, .left = 8400, .top = 4200, .width = 375, .height = 255,
             .tabIndex = 11, .accessibleDescription = texts::left10},
            {.name = "LabelPile20", .kind = Label, .left = 6240, .top = 4200, .width = 375, .height = 255,
             .tabIndex = 10, .accessibleDescription = texts::left20},
            {.name = "LabelPile50", .kind = Label, .left = 3960, .top = 4200, .width = 375, .height = 255,
             .tabIndex = 9, .accessibleDescription = texts::left50},
            {.name = "LabelPile100", .kind = Label, .left = 1680, .top = 4200, .width = 375, .height = 255,
             .tabIndex = 8, .accessibleDescription = texts::left100},
            {.name = "LabelMessage", .kind = Label, .left = 4440, .top = 960, .width = 4575, .height = 615,
             .tabIndex = 7, .accessibleDescription = texts::messageLabel},
            {.name = "Label10", .kind = Label, .left = 7200, .top = 2880, .width = 855, .height = 735,
             .tabIndex = 6, .font = countFont, .accessibleDescription = texts::paid10},
            {.name = "Label20", .kind = Label, .left = 4920, .top = 2880, .width = 855, .height = 735,
             .tabIndex = 5, .font = countFont, .accessibleDescription = texts::paid20},
            {.name = "Label50", .kind = Label, .left = 2640, .top = 2880, .width = 855, .height = 735,
             .tabIndex = 4, .font = countFont, .accessibleDescription = texts::paid50},
            {.name = "Label100", .kind = Label, .left = 360, .top = 2880, .width = 855, .height = 735,
             .tabIndex = 3, .font = countFont, .accessibleDescription = texts::paid100},
            {.name = "Image10", .kind = Picture, .left = 8040, .top = 2280, .width = 945, .height = 1800,
             .picture = notePicture(10), .accessibleName = texts::picture10},
            {.name = "Image20", .kind = Picture, .left = 5880, .top = 2280, .width = 975, .height = 1800,
             .picture = notePicture(20), .accessibleName = texts::picture20},
            {.name = "Image50", .kind = Picture, .left = 3600, .top = 2280, .width = 990, .height = 1800,
             .picture = notePicture(50), .accessibleName = texts::picture50},
            {.name = "Image100", .kind = Picture, .left = 1320, .top = 2280, .width = 1005, .height = 1800,
             .picture = notePicture(100), .accessibleName = texts::picture100},
            {.name = "Label1", .kind = Label, .left = 720, .top = 240, .width = 2415, .height = 615,
             .tabIndex = 1, .caption = texts::prompt, .font = promptFont, .buddy = "TextRetrait"},
        }};
    // clang-format on
    return layout;
}
