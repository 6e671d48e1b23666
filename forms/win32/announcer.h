#pragma once

#include "winhandle.h"

#include <string>

// How the window speaks to a screen reader: through a live region, a STATIC
// control of its own that is never shown, and, where the system has them
// (Windows 10 1709 on; Wine 8 has not), through UI Automation
// notifications, which Narrator and NVDA speak. uiautomationcore.dll, and
// oleaut32.dll for the notification's strings, are looked up in the system
// folder when the first announcement is made, so that a Windows without it
// still starts and the start loads neither.
class Announcer
{
public:
    // Makes the live region among the window's controls.
    explicit Announcer(HWND window);

    // The live region, which the screen-reader annotations mark assertive.
    HWND region() const { return m_region; }
    void say(const std::wstring &text);

private:
    void notify(const std::wstring &text);

    HWND m_window;
    HWND m_region;
    winhandle::Module m_automation;
    winhandle::Module m_strings;
    bool m_automationLooked = false;
};
