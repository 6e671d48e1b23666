#pragma once

#include <array>

// Where the windows' controls must come out on a screen of 96 dpi, in client
// pixels: worked out by hand from the twips of the stored layout at 15 twips
// a pixel (each row's comment), never by the code under test. The window
// tests, the installed programs' test, the web pages' test (one row a
// line, as written here) and the start-up baselines read it.
namespace layoutpixels {

enum class Kind { Button, Box, Label, Picture };

struct Place
{
    const char *till;  // the till window's control
    const char *split; // the breakdown window's counterpart, or null
    Kind kind;
    int left;
    int top;
    int width;
    int height;
};

// 9390 × 4485 twips.
inline constexpr int clientWidth = 626;
inline constexpr int clientHeight = 299;

// In stored order.
inline constexpr std::array<Place, 16> controls{{
    {"BoutonRetrait", "Command1", Kind::Button, 224, 64, 57, 41}, // 3360, 960, 855 × 615
    {"TextRetrait", "Text1", Kind::Box, 48, 64, 161, 41},         // 720, 960, 2415 × 615
    {"LabelPile10", nullptr, Kind::Label, 560, 280, 25, 17},      // 8400, 4200, 375 × 255
    {"LabelPile20", nullptr, Kind::Label, 416, 280, 25, 17},      // 6240, 4200, 375 × 255
    {"LabelPile50", nullptr, Kind::Label, 264, 280, 25, 17},      // 3960, 4200, 375 × 255
    {"LabelPile100", nullptr, Kind::Label, 112, 280, 25, 17},     // 1680, 4200, 375 × 255
    {"LabelMessage", nullptr, Kind::Label, 296, 64, 305, 41},     // 4440, 960, 4575 × 615
    {"Label10", "Label5", Kind::Label, 480, 192, 57, 49},         // 7200, 2880, 855 × 735
    {"Label20", "Label4", Kind::Label, 328, 192, 57, 49},         // 4920, 2880, 855 × 735
    {"Label50", "Label3", Kind::Label, 176, 192, 57, 49},         // 2640, 2880, 855 × 735
    {"Label100", "Label2", Kind::Label, 24, 192, 57, 49},         // 360, 2880, 855 × 735
    {"Image10", "Image4", Kind::Picture, 536, 152, 63, 120},      // 8040, 2280, 945 × 1800
    {"Image20", "Image3", Kind::Picture, 392, 152, 65, 120},      // 5880, 2280, 975 × 1800
    {"Image50", "Image2", Kind::Picture, 240, 152, 66, 120},      // 3600, 2280, 990 × 1800
    {"Image100", "Image1", Kind::Picture, 88, 152, 67, 120},      // 1320, 2280, 1005 × 1800
    {"Label1", "Label1", Kind::Label, 48, 16, 161, 41},           // 720, 240, 2415 × 615
}};

} // namespace layoutpixels
