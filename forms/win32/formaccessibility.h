#pragma once

#include "formdescription.h"
#include "winhandle.h"

#include <windows.h>

#include <span>

// Words for screen readers that the standard controls cannot give
// themselves (they name themselves from their text, and a box from the
// label stacked just above it): the pictures' names and role, the counts'
// descriptions and the live region's setting, given through the system's
// accessibility annotations, a COM service. The window starts it after its
// first paint and ends it once its controls are gone; ole32 is loaded only
// then, from the system folder, so that the start before the first paint
// maps none of COM. Where the system has no such annotations, the window
// works the same without them.
class FormAccessibility
{
public:
    FormAccessibility() = default;
    FormAccessibility(const FormAccessibility &) = delete;
    FormAccessibility &operator=(const FormAccessibility &) = delete;
    ~FormAccessibility();

    // `controls` are the windows of the description's controls, in stored
    // order; `liveRegion` is where announcements go.
    void describe(const FormDescription &description, std::span<const HWND> controls, HWND liveRegion);

private:
    using Uninitialize = void(WINAPI *)();

    // Declared first: it goes last, after COM has ended.
    winhandle::Module m_ole32;
    Uninitialize m_uninitialize = nullptr;
    HRESULT m_com = E_FAIL;
};
