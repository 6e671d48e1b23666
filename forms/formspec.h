#pragma once

#include <span>
#include <string_view>
#include <vector>

// A window's stored description: plain data, read once by Form to build the
// widgets. Positions and sizes are in twips, fifteen to a device-independent
// pixel, so every stored value falls on a whole pixel.

enum class ControlKind { CommandButton, TextBox, Label, Picture };

// The fonts a control can ask for; Default is the window's own.
enum class FontRole { Default, Count, Prompt };

inline constexpr int twipsPerPixel = 15;
inline constexpr int noTabIndex = -1;

constexpr int twipsToPixels(int twips) { return twips / twipsPerPixel; }

struct ControlSpec
{
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    // A label's or button's caption; for a picture, the resource it shows.
    std::string_view caption;
    FontRole font = FontRole::Default;
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    // The control a label names for assistive technology.
    std::string_view buddy = {};
};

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
