#pragma once

#include "formdescription.h"

#include <cstddef>
#include <span>

// How every platform's window makes its controls (platformcontract.h): its
// constructor hands itself to makeControls, which asks it for one control
// of a kind at a time, by the control's place in the description, and
// refuses a picture the platform does not have. A platform never switches
// over ControlKind to make its controls.

// Throws what a window that cannot be built throws for a picture the
// platform has none of: "missing picture " and its name.
[[noreturn]] void refuseMissingPicture(const ControlDescription &control);

// Asks `window` for the control at `index` of its kind.
template<typename Window>
void makeControl(Window &window, std::size_t index, const ControlDescription &control)
{
    switch (control.kind) {
    case ControlKind::CommandButton:
        window.makeButton(index, control);
        return;
    case ControlKind::TextBox:
        window.makeTextBox(index, control);
        return;
    case ControlKind::Label:
        window.makeLabel(index, control);
        return;
    case ControlKind::Picture:
        if (!window.makePicture(index, control))
            refuseMissingPicture(control);
        return;
    }
}

// Every control of `description`, in stored order.
template<typename Window>
void makeControls(Window &window, const FormDescription &description)
{
    for (std::size_t index = 0; index < description.controls.size(); ++index)
        makeControl(window, index, description.controls[index]);
}

// Every control of `description`, in `order`, places in its controls that
// name each once: for a toolkit where the order they are made in matters
// (Win32 stacks a child window under those made before it).
template<typename Window>
void makeControls(Window &window, const FormDescription &description, std::span<const std::size_t> order)
{
    for (const std::size_t index : order)
        makeControl(window, index, description.controls[index]);
}
