/*
 * Computes pixel places from twips and derives one window's controls from another's. deriveForm
 * copies each named control, then changes its name, description and buddy; caption and client size
 * stay the base's.
 */
#include "formspec.h"

#include <algorithm>
#include <stdexcept>
#include <string>

PixelRect pixelRect(const ControlSpec &control, int dpi)
{
    const int left = twipsToPixels(control.left, dpi);
    const int top = twipsToPixels(control.top, dpi);
    // At 120 dpi, a left and a width of 30 twips give edges at 3 and 5, hence a width of 2, not 3.
    return {left, top, twipsToPixels(control.left + control.width, dpi) - left,
            twipsToPixels(control.top + control.height, dpi) - top};
}

FormSpec deriveForm(const FormSpec &base, std::span<const Counterpart> controls)
{
    const auto findBase = [&base](std::string_view name) {
        const auto it = std::find_if(base.controls.begin(), base.controls.end(),
                                     [name](const ControlSpec &c) { return c.name == name; });
        // A misspelt counterpart throws here, so no partly derived form is returned.
        if (it == base.controls.end())
            throw std::invalid_argument("no control named " + std::string(name));
        return *it;
    };
    const auto renamed = [controls](std::string_view baseName) {
        const auto it = std::find_if(controls.begin(), controls.end(),
                                     [baseName](const Counterpart &c) { return c.counterpart == baseName; });
        return it == controls.end() ? std::string_view{} : it->name;
    };

    FormSpec derived{base.caption, base.clientWidth, base.clientHeight, {}};
    derived.controls.reserve(controls.size());
    for (const Counterpart &entry : controls) {
        ControlSpec control = findBase(entry.counterpart);
        control.name = entry.name;
        if (!entry.accessibleDescription.empty())
            control.accessibleDescription = entry.accessibleDescription;
        // The copied buddy is still a base name; if several entries share that counterpart, the
        // first one's name is used.
        if (!control.buddy.empty())
            control.buddy = renamed(control.buddy);
        derived.controls.push_back(control);
    }
    return derived;
}
