#pragma once

#include <span>
#include <string_view>
#include <vector>

// A window's stored description: plain data, read once by the platform's
// window to build its controls. Positions and sizes are in twips, 1440 to an
// inch; at 96 dots per inch that is fifteen to a pixel, and every stored
// value falls on a whole pixel.

enum class ControlKind { CommandButton, TextBox, Label, Picture };

// The fonts a control can ask for; Default is the window's own.
enum class FontRole { Default, Count, Prompt };

inline constexpr int twipsPerInch = 1440;
inline constexpr int noTabIndex = -1;

// One edge (a left or top, or a left plus a width) in pixels at `dpi`,
// rounded to the nearest pixel; stored twips are never negative.
constexpr int twipsToPixels(int twips, int dpi = 96)
{
    return static_cast<int>((static_cast<long long>(twips) * dpi + twipsPerInch / 2) / twipsPerInch);
}

struct ControlSpec
{
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int tabIndex = noTabIndex;
    // What a label or button shows at start.
    std::string_view caption = {};
    // The picture a picture control shows: a name such as "note10", which
    // each platform finds among its embedded pictures.
    std::string_view picture = {};
    FontRole font = FontRole::Default;
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    // The control a label names for assistive technology.
    std::string_view buddy = {};
};

// A control's place in pixels at `dpi`. Its size is the difference of its
// rounded edges, so neighbours that touch in twips still touch in pixels.
struct PixelRect
{
    int left;
    int top;
    int width;
    int height;
};

PixelRect pixelRect(const ControlSpec &control, int dpi);

struct FormSpec
{
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    std::vector<ControlSpec> controls;
};

// A control of a derived window: it takes everything from the base window's
// control named by counterpart except its name and, when one is given, its
// accessible description.
struct Counterpart
{
    std::string_view name;
    std::string_view counterpart;
    std::string_view accessibleDescription = {};
};

// Builds a window from another one's controls, in the order of `controls`.
// Buddies are renamed along, so a label keeps naming the same control.
FormSpec deriveForm(const FormSpec &base, std::span<const Counterpart> controls);
