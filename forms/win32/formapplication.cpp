#include "formapplication.h"

#include "commandline.h"
#include "form.h"
#include "formwindow.h"
#include "wintext.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Whether the standard output the program was given leads somewhere: a
// pipe or a file it was started with.
bool hasStandardOutput()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN;
}

// A GUI program has no console of its own: --help, --version and a refusal
// go where its standard output already leads, else into the console it was
// started from, else into a message box with the same text.
std::optional<int> answer(const ProgramInfo &program, const std::vector<std::string_view> &arguments)
{
    const CommandLine line = readCommandLine(program, arguments, {});
    if (line.run)
        return std::nullopt;
    if (hasStandardOutput()
        || (AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout)
            && std::freopen("CONOUT$", "w", stderr)))
        return answerCommandLine(program, arguments, {});
    const std::wstring text = wintext::widen(line.standardOutput + line.standardError);
    MessageBoxW(nullptr, text.c_str(), wintext::widen(program.name).c_str(),
                MB_OK | (line.exitStatus == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    return line.exitStatus;
}

} // namespace

int FormApplication::run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow)
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status = answer(program, arguments))
        return *status;

    // What escapes the handlers' own guard (a window that cannot be built)
    // is told the same way, and nothing of the window is left behind.
    try {
        const std::unique_ptr<Form> form = makeWindow();
        FormWindow &window = form->window();
        window.show();
        MSG message;
        BOOL got;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
            // The dialog manager gives Tab, Shift+Tab, Space and Enter their
            // usual meaning between the controls.
            if (!IsDialogMessageW(window.hwnd(), &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        // -1: the loop itself failed, and the window cannot go on.
        if (got < 0 || form->failed())
            return 1;
        return static_cast<int>(message.wParam);
    } catch (const std::exception &error) {
        FormWindow::showFailure(nullptr, wintext::widen(program.name), Form::failureMessage(error.what()));
    } catch (...) {
        FormWindow::showFailure(nullptr, wintext::widen(program.name), Form::failureMessage("unknown error"));
    }
    return 1;
}
