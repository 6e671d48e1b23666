#include "formapplication.h"

#include "catching.h"
#include "commandline.h"
#include "form.h"
#include "formplatform.h"
#include "formwindow.h"
#include "platformcontract.h"

#include <string>
#include <string_view>
#include <vector>

static_assert(PlatformStart<FormPlatform>, "this platform's FormPlatform does not meet the platform contract "
                                           "(PlatformStart, forms/platformcontract.h)");

int FormApplication::run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow)
{
    const std::vector<std::string> typed = FormPlatform::arguments(argc, argv);
    const std::vector<std::string_view> arguments(typed.begin(), typed.end());
    const CommandLine commandLine = readCommandLine(program, arguments, FormPlatform::passThroughOptions());
    if (!commandLine.run)
        return FormPlatform::writeAnswer(program, commandLine);

    FormPlatform platform(argc, argv, program);
    // What escapes the handlers' own guard (a window that cannot be built)
    // is told the same way, and nothing of the window is left behind: it is
    // held here and let go before the message, since on the web an
    // exception runs no destructor in the frames it leaves but the catching
    // one's (catching.h).
    std::unique_ptr<Form> form;
    int status = 1;
    talvo_run_catching(
        [&] {
            form = makeWindow();
            // Load runs first; a Load that failed leaves the window unshown.
            form->window().show();
            status = form->failed() ? 1 : platform.exec(*form);
            // A failed handler ends the program with status 1, however the
            // platform's loop ended.
            if (form->failed())
                status = 1;
        },
        [&] {
            form.reset();
            status = 1;
            platform.showFailure(program, Form::failureMessage());
        });
    return status;
}
