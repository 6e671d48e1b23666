#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// A window's stored description: plain data, read once by the platform's
// window to build its controls. Positions and sizes are in twips, 1440 to an
// inch; at 96 dots per inch that is fifteen to a pixel, and every stored
// value falls on a whole pixel.

enum class ControlKind { CommandButton, TextBox, Label, Picture };

// A control's font: the face the layout was drawn with, its size in points
// and its weight on the usual 100 to 900 scale (400 regular, 700 bold).
// Each platform finds the nearest face it has.
struct FontDescription
{
    std::string_view face = "MS Sans Serif";
    int points = 8;
    int weight = 400;

    friend constexpr bool operator==(const FontDescription &, const FontDescription &) = default;
};

// The faces every platform draws a control's font with where the layout's
// own is not installed, in order, before the system's sans-serif: Liberation
// Sans has the metrics the layout was drawn with.
inline constexpr std::array<std::string_view, 3> fallbackFaces{"Liberation Sans", "Arial", "Helvetica"};

inline constexpr int twipsPerInch = 1440;
inline constexpr int noTabIndex = -1;

// One edge (a left or top, or a left plus a width) in pixels at `dpi`,
// rounded to the nearest pixel; stored twips are never negative.
constexpr int twipsToPixels(int twips, int dpi = 96)
{
    return static_cast<int>((static_cast<long long>(twips) * dpi + twipsPerInch / 2) / twipsPerInch);
}

struct ControlDescription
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
    // each platform finds among its embedded pictures, with the picture at
    // twice the size named after it (twiceSizeSuffix).
    std::string_view picture = {};
    FontDescription font = {};
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    // The control a label names for assistive technology.
    std::string_view buddy = {};
};

// What names a picture at twice the size after its picture, "note10@2x", in
// every platform's embedded pictures, as the files in pictures/ are named.
inline constexpr std::string_view twiceSizeSuffix = "@2x";

// A control's place in pixels at `dpi`. Its size is the difference of its
// rounded edges, so neighbours that touch in twips still touch in pixels.
struct PixelRect
{
    int left;
    int top;
    int width;
    int height;
};

PixelRect pixelRect(const ControlDescription &control, int dpi);

struct FormDescription
{
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    std::vector<ControlDescription> controls;
};

// The place of the control of that name in `form.controls`, or the number
// of controls when there is none.
std::size_t controlIndex(const FormDescription &form, std::string_view name);

// Whether a control of that kind can take the keyboard focus: buttons and
// text boxes do; labels and pictures never do, whatever their tab index.
constexpr bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::CommandButton || kind == ControlKind::TextBox;
}

// The controls that Tab walks through, as places in `form.controls`, in
// the order of their tab indexes; the first of them has the focus when the
// window opens.
std::vector<std::size_t> tabOrder(const FormDescription &form);

// The control that has the focus when the window opens, the first in tab
// order; the number of controls when none takes the focus.
std::size_t firstFocus(const FormDescription &form);

// Every control, as places in `form.controls`, in the order the web
// page's document holds them: those with a tab index in its order, a label
// that names a control just before it, so that reading in order meets the
// prompt before its box; then the others (the pictures) in stored order.
std::vector<std::size_t> documentOrder(const FormDescription &form);

// Every control, as places in `form.controls`, in the order Win32's
// window is stacked, top first. Its dialog manager tabs through the
// controls that take the focus in their stacking order: those go on top,
// in tab order, each right under the label that names it, since the system
// names a box from the label just above it. Under them the others are
// stacked a later one above an earlier one, as in the stored layout where a
// count label's last pixel column lies under its note's picture.
std::vector<std::size_t> stackingOrder(const FormDescription &form);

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
FormDescription deriveForm(const FormDescription &base, std::span<const Counterpart> controls);
