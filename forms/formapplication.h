#pragma once

#include "commandline.h"

#include <functional>
#include <memory>

class Form;

// The start of either program, the same on every platform: the command
// line and its answer, the platform opened, the window built and shown
// (Load first), the event loop that ends when the window is closed, and the
// exit status. What differs between platforms are the hooks of FormPlatform
// (forms/platformcontract.h).
class FormApplication
{
public:
    using WindowFactory = std::function<std::unique_ptr<Form>()>;

    // Reads the command line, opens the display, builds the window and runs
    // until it is closed. Returns the program's exit status: 1 when a
    // handler failed, or when the window could not be built, after a
    // message box that says why. Where the platform's event loop never
    // returns (the web), neither does this, once the window is shown: the
    // form lives on.
    static int run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow);

    template<typename Window>
    static int run(int argc, char **argv, const ProgramInfo &program)
    {
        return run(argc, argv, program, [] { return std::make_unique<Window>(); });
    }
};
