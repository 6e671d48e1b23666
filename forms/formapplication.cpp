#include "formapplication.h"

#include "catching.h"
#include "commandline.h"
#include "form.h"
#include "formplatform.h"
#include "formwindow.h"
#include "platformcontract.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

static_assert(PlatformStart<FormPlatform>, "this platform's FormPlatform does not meet the platform contract "
                                           "(PlatformStart, forms/platformcontract.h)");

namespace {

// The start's optional hooks (platformcontract.h): the platform's own where
// it has one, what the contract says otherwise. Templates, so that the
// call to a hook the platform lacks is never compiled.

template<typename Platform = FormPlatform>
std::vector<std::string> typedArguments(int argc, char **argv)
{
    if constexpr (HasArguments<Platform>)
        return Platform::arguments(argc, argv);
    else
        return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

template<typename Platform = FormPlatform>
std::span<const std::string_view> passThroughOptions()
{
    if constexpr (HasPassThroughOptions<Platform>)
        return Platform::passThroughOptions();
    else
        return {};
}

template<typename Platform = FormPlatform>
int answer(const ProgramInfo &program, const CommandLine &line)
{
    if constexpr (HasWriteAnswer<Platform>)
        return Platform::writeAnswer(program, line);
    else
        return writeAnswer(program, line);
}

template<typename Platform>
void showFailure(Platform &platform, const ProgramInfo &program, const std::string &message)
{
    if constexpr (HasShowFailure<Platform>) {
        platform.showFailure(program, message);
    } else {
        std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
        std::fflush(stderr);
    }
}

} // namespace

int FormApplication::run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow)
{
    const std::vector<std::string> typed = typedArguments(argc, argv);
    const std::vector<std::string_view> arguments(typed.begin(), typed.end());
    const CommandLine commandLine = readCommandLine(program, arguments, passThroughOptions());
    if (!commandLine.run)
        return answer(program, commandLine);

    FormPlatform platform(argc, argv, program);
    // The form is held here, not on this frame: an exec that never returns
    // (the web) leaves run() without unwinding it, and the page goes on
    // calling the window, however the toolkit leaves the frames. When exec
    // returns, the form goes before the platform, whose display its window
    // needs. What escapes the handlers' own guard (a window that cannot be
    // built) is told the same way, and nothing of the window is left
    // behind: it is let go before the message, since on the web an
    // exception runs no destructor in the frames it leaves but the catching
    // one's (catching.h).
    static std::unique_ptr<Form> form;
    int status = 1;
    talvo_run_catching(
        [&] {
            form = makeWindow();
            // Load runs first; a Load that failed leaves the window unshown.
            form->show();
            status = form->failed() ? 1 : platform.exec(*form);
            // A failed handler ends the program with status 1, however the
            // platform's loop ended.
            if (form->failed())
                status = 1;
        },
        [&] {
            form.reset();
            status = 1;
            showFailure(platform, program, Form::failureMessage());
        });
    form.reset();
    return status;
}
