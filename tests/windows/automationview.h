#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a UI Automation client sees of another program's window, as
// Narrator and NVDA ask for it: each control's name, control type and
// bounding rectangle, and where the focus goes. Built over CUIAutomation8
// where the toolchain's headers declare it; elsewhere, and where the
// system cannot make one, it says so in one SKIP line and checks nothing.
namespace automationview {

// One control to read, with what it must give.
struct Expected
{
    const char *what;
    HWND control;
    std::string name;
    RECT rect;       // in the window's client pixels
    int controlType; // UIA_ButtonControlTypeId and the others
};

// Everything it needs of one running program.
struct Program
{
    const char *name;
    HWND window;
    HWND box;
    HWND ok;
    HWND announcer;
    std::vector<Expected> controls;
    // Clicks "Ok" as a user does, with the mouse.
    std::function<void()> clickOk;
    // The sentence the live region carried for the last click.
    std::function<std::string()> heardLast;
    // Presses Shift+Tab on the keyboard.
    std::function<void()> shiftTab;
};

// Makes the client once for the run; false, after one line
// `SKIP UI Automation: <why>`, where it cannot be made.
bool start();

// The checks, through the client `start` made.
void check(const Program &program);

// Lets go of the client.
void stop();

} // namespace automationview
