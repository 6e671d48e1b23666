/*
 * Works on window descriptions as plain data: places controls in pixels, finds them by name, lists
 * the Tab order and derives one window from another. Nothing here changes its input. The derived
 * description holds string views into the text of the base and the counterparts, so that text must
 * outlive it.
 */
#include "formdescription.h"

#include <algorithm>
#include <stdexcept>
#include <string>

PixelRect pixelRect(const ControlDescription &control, int dpi)
{
    const int left = twipsToPixels(control.left, dpi);
    const int top = twipsToPixels(control.top, dpi);
    // At 144 dpi, a left and a width of 15 twips give edges at 2 and 3, so the width is 1, though
    // 15 twips alone would round to 2.
    return {left, top, twipsToPixels(control.left + control.width, dpi) - left,
            twipsToPixels(control.top + control.height, dpi) - top};
}

std::size_t controlIndex(const FormDescription &form, std::string_view name)
{
    // With duplicate names the first in stored order wins.
    const auto it = std::find_if(form.controls.begin(), form.controls.end(),
                                 [name](const ControlDescription &c) { return c.name == name; });
    return static_cast<std::size_t>(it - form.controls.begin());
}

std::vector<std::size_t> tabOrder(const FormDescription &form)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        if (takesFocus(form.controls[i].kind) && form.controls[i].tabIndex != noTabIndex)
            order.push_back(i);
    }
    // Stable, so controls that share a tab index keep their stored order.
    std::stable_sort(order.begin(), order.end(), [&form](std::size_t a, std::size_t b) {
        return form.controls[a].tabIndex < form.controls[b].tabIndex;
    });
    return order;
}

FormDescription deriveForm(const FormDescription &base, std::span<const Counterpart> controls)
{
    const auto findBase = [&base](std::string_view name) {
        const std::size_t index = controlIndex(base, name);
        if (index == base.controls.size())
            throw std::invalid_argument("no control named " + std::string(name));
        return base.controls[index];
    };
    const auto renamed = [controls](std::string_view baseName) {
        const auto it = std::find_if(controls.begin(), controls.end(),
                                     [baseName](const Counterpart &c) { return c.counterpart == baseName; });
        // A buddy whose control was not carried over becomes empty instead of keeping a name the
        // new window lacks.
        return it == controls.end() ? std::string_view{} : it->name;
    };

    FormDescription derived{base.caption, base.clientWidth, base.clientHeight, {}};
    derived.controls.reserve(controls.size());
    for (const Counterpart &entry : controls) {
        ControlDescription control = findBase(entry.counterpart);
        control.name = entry.name;
        // An empty description means keep the base's, so an entry cannot clear it.
        if (!entry.accessibleDescription.empty())
            control.accessibleDescription = entry.accessibleDescription;
        if (!control.buddy.empty())
            control.buddy = renamed(control.buddy);
        derived.controls.push_back(control);
    }
    return derived;
}
