#pragma once

#include "winhandle.h"

// The window's title-bar and task-switcher icons, drawn for its DPI from
// the frame of the program's icon nearest above each size, scaled down,
// never up.
class FormIcons
{
public:
    // Gives `window` its icons for `dpi`; the new ones before the old go.
    void give(HWND window, UINT dpi);

private:
    winhandle::Icon m_small;
    winhandle::Icon m_large;
};
