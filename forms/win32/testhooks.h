#pragma once

#include <windows.h>

#include <string>

// What the Windows window tests observe that the programs never ask for:
// each hook is null unless a test sets it, before it builds a window, to
// hear what the window did.
namespace testhooks {

// How many screen-reader annotations the system took and refused, once the
// window had been shown.
struct Annotations
{
    int taken = 0;
    int refused = 0;
};
inline void (*annotated)(const Annotations &) = nullptr;

// An announcement raised as a UI Automation notification, and what the
// system answered; never told where Windows has no such notifications
// (before Windows 10 1709).
struct Notification
{
    std::wstring text;
    HRESULT result = E_FAIL;
};
inline void (*notified)(const Notification &) = nullptr;

} // namespace testhooks
