/*
 * Works out positions, orders and derived forms from a description alone, without a window.
 * Controls are passed around as places in form.controls, and the number of controls stands for
 * "none", so a result of controlIndex or firstFocus must be tested before it is used as an index.
 * firstFocus and stackingOrder both start from tabOrder, which keeps the opening focus and the
 * stack in agreement.
 */
#include "formdescription.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

PixelRect pixelRect(const ControlDescription &control, int dpi)
{
    const int left = twipsToPixels(control.left, dpi);
    const int top = twipsToPixels(control.top, dpi);
    // Width and height come from rounded edges, not from rounding the size itself. At 120 dpi,
    // left 15 and width 15 give edges 1 and 3, so the width is 2; rounding 15 twips alone would
    // give 1 and leave a gap before a neighbour starting at 30.
    return {left, top, twipsToPixels(control.left + control.width, dpi) - left,
            twipsToPixels(control.top + control.height, dpi) - top};
}

std::size_t controlIndex(const FormDescription &form, std::string_view name)
{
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

std::size_t firstFocus(const FormDescription &form)
{
    const std::vector<std::size_t> order = tabOrder(form);
    return order.empty() ? form.controls.size() : order.front();
}

std::vector<std::size_t> documentOrder(const FormDescription &form)
{
    const auto &controls = form.controls;
    // A label that names a control with a tab index goes just before it:
    // even keys for such labels, odd ones for the controls themselves.
    auto key = [&controls](std::size_t index) {
        const ControlDescription &control = controls[index];
        // With tab index 3 a box gets key 7 and the label naming it key 6. A label whose buddy is
        // missing, or has no tab index, falls back to its own tab index below.
        if (!control.buddy.empty()) {
            const auto named = std::find_if(controls.begin(), controls.end(),
                                            [&control](const auto &other) { return other.name == control.buddy; });
            if (named != controls.end() && named->tabIndex != noTabIndex)
                return 2 * named->tabIndex;
        }
        return control.tabIndex == noTabIndex ? noTabIndex : 2 * control.tabIndex + 1;
    };
    std::vector<std::size_t> order(controls.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) {
        const int first = key(a);
        const int second = key(b);
        // noTabIndex is -1 and would sort first by value, so controls without a key are sent to
        // the end here; the stable sort keeps them in stored order.
        if ((first == noTabIndex) != (second == noTabIndex))
            return second == noTabIndex;
        return first < second;
    });
    return order;
}

std::vector<std::size_t> stackingOrder(const FormDescription &form)
{
    // Labels take no tab stop: Tab still goes from box to button.
    std::vector<std::size_t> order;
    std::vector<bool> stacked(form.controls.size(), false);
    const auto push = [&](std::size_t index) {
        order.push_back(index);
        stacked[index] = true;
    };
    for (const std::size_t index : tabOrder(form)) {
        // Several labels may name one control; they all go above it, in stored order. For a label,
        // a picture, the box it names and a second picture, the result is 0, 2, 3, 1.
        for (std::size_t label = 0; label < form.controls.size(); ++label) {
            const std::string_view buddy = form.controls[label].buddy;
            if (!buddy.empty() && controlIndex(form, buddy) == index && !stacked[label])
                push(label);
        }
        push(index);
    }
    // The test comes before the decrement, so the unsigned index stops after place 0 and an empty
    // form is skipped.
    for (std::size_t index = form.controls.size(); index-- > 0;) {
        if (!stacked[index])
            push(index);
    }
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
        // A buddy left out of the derived form becomes an empty name, so its label names nothing
        // rather than a control that is not there.
        return it == controls.end() ? std::string_view{} : it->name;
    };

    // Names and captions stay views: the storage behind both `base` and `controls` must outlive
    // the result.
    FormDescription derived{base.caption, base.clientWidth, base.clientHeight, {}};
    derived.controls.reserve(controls.size());
    for (const Counterpart &entry : controls) {
        ControlDescription control = findBase(entry.counterpart);
        control.name = entry.name;
        if (!entry.accessibleDescription.empty())
            control.accessibleDescription = entry.accessibleDescription;
        if (!control.buddy.empty())
            control.buddy = renamed(control.buddy);
        derived.controls.push_back(control);
    }
    return derived;
}
