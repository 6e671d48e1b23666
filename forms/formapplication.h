#pragma once

#include <functional>
#include <memory>

class Form;

// What a program tells the desktop, and its user, about itself.
struct ProgramInfo
{
    const char *name;    // "tilldesk"; also the WM_CLASS its desktop entry names
    const char *version; // "1.00"
    const char *appId;   // the reverse-DNS id its desktop entry is named after
    const char *summary; // one line for --help
};

// The start of either program: the command line, the platform's
// application, the window icon, and the event loop that ends when the
// window is closed.
class FormApplication
{
public:
    using WindowFactory = std::function<std::unique_ptr<Form>()>;

    // Reads the command line, opens the display, builds the window and runs
    // until it is closed. Returns the program's exit status.
    static int run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow);

    template<typename Window>
    static int run(int argc, char **argv, const ProgramInfo &program)
    {
        return run(argc, argv, program, [] { return std::make_unique<Window>(); });
    }
};
