#include "formapplication.h"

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
    // is told the same way, and nothing of the window is left behind.
    try {
        const std::unique_ptr<Form> form = makeWindow();
        // Load runs first; a Load that failed leaves the window unshown.
        form->window().show();
        const int status = form->failed() ? 1 : platform.exec(*form);
        // A failed handler ends the program with status 1, however the
        // platform's loop ended.
        return form->failed() ? 1 : status;
    } catch (...) {
        platform.showFailure(program, Form::failureMessage());
    }
    return 1;
}
