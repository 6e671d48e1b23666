/*
 * Replaces an event loop with a queue of button names that exec clicks in turn. The queue and the
 * failure messages are static, so they outlast each FormPlatform, and pressWhenRunning must be
 * called before exec.
 */
#include "formplatform.h"

#include "form.h"
#include "formwindow.h"

#include <cstdio>
#include <utility>

FormPlatform::FormPlatform(int &, char **, const ProgramInfo &) {}

int FormPlatform::exec(Form &form)
{
    // Emptied before the first click, so a click that throws leaves nothing for the next exec.
    const std::vector<std::string> buttons = std::exchange(presses(), {});
    for (const std::string &button : buttons)
        form.window().click(button);
    return 0;
}

void FormPlatform::showFailure(const ProgramInfo &program, const std::string &message)
{
    shown().push_back(message);
    std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
}

const std::vector<std::string> &FormPlatform::failuresShown() { return shown(); }

std::vector<std::string> &FormPlatform::shown()
{
    static std::vector<std::string> messages;
    return messages;
}

void FormPlatform::pressWhenRunning(std::vector<std::string> buttons) { presses() = std::move(buttons); }

std::vector<std::string> &FormPlatform::presses()
{
    static std::vector<std::string> buttons;
    return buttons;
}
