#include "formplatform.h"

#include "form.h"
#include "formwindow.h"
#include "wintext.h"

#include <cstdio>
#include <string>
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

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console is written in UTF-16, whatever its code page.
void writeToConsole(HANDLE console, const std::string &text)
{
    const std::wstring wide = wintext::widen(text);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// The C run time's own split of the UTF-16 command line, which main's
// narrow arguments are made from; taken from it here rather than from
// shell32's CommandLineToArgvW, whose library the programs need not load.
extern "C" int __wgetmainargs(int *argc, wchar_t ***argv, wchar_t ***environment, int expandWildcards, int *startInfo);

} // namespace

FormPlatform::FormPlatform(int &, char **, const ProgramInfo &) {}

// The arguments as typed, read in UTF-16 (main's are in the ANSI code page,
// which mangles what it cannot spell), in UTF-8; "/?", the Windows way to
// ask for help, is --help.
std::vector<std::string> FormPlatform::arguments(int, char **)
{
    int count = 0;
    wchar_t **wide = nullptr;
    wchar_t **environment = nullptr;
    int startInfo = 0;
    std::vector<std::string> arguments;
    if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) != 0 || !wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(std::wstring_view(wide[i]) == L"/?" ? "--help" : wintext::narrow(wide[i]));
    return arguments;
}

// A GUI program has no console of its own: --help, --version and a refusal
// go where its standard output already leads (UTF-8 into a pipe or a file,
// UTF-16 into a console), else into the console it was started from, else
// into a message box with the same text.
int FormPlatform::writeAnswer(const ProgramInfo &program, const CommandLine &line)
{
    if (hasStandardOutput() && !isConsole(GetStdHandle(STD_OUTPUT_HANDLE)))
        return ::writeAnswer(program, line);
    if (hasStandardOutput() || AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            writeToConsole(console, line.standardOutput + line.standardError);
            CloseHandle(console);
            return line.exitStatus;
        }
    }
    const std::wstring text = wintext::widen(line.standardOutput + line.standardError);
    MessageBoxW(nullptr, text.c_str(), wintext::widen(program.name).c_str(),
                MB_OK | (line.exitStatus == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    return line.exitStatus;
}

int FormPlatform::exec(Form &form)
{
    const HWND window = form.window().hwnd();
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // The dialog manager gives Tab, Shift+Tab, Space and Enter their
        // usual meaning between the controls.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // -1: the loop itself failed, and the window cannot go on.
    return got < 0 ? 1 : static_cast<int>(message.wParam);
}

void FormPlatform::showFailure(const ProgramInfo &program, const std::string &message)
{
    FormWindow::failureBox(nullptr, wintext::widen(program.name), message);
}
