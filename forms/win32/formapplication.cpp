#include "formapplication.h"

#include "commandline.h"
#include "form.h"
#include "formwindow.h"

#include <objbase.h>

#include <string_view>
#include <vector>

int FormApplication::run(int argc, char **argv, const ProgramInfo &program, const WindowFactory &makeWindow)
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status = answerCommandLine(program, arguments, {}))
        return *status;

    // The screen-reader annotations are a COM service of the system.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    {
        const std::unique_ptr<Form> form = makeWindow();
        FormWindow &window = form->window();
        window.show();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // The dialog manager gives Tab, Shift+Tab, Space and Enter their
            // usual meaning between the controls.
            if (!IsDialogMessageW(window.hwnd(), &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        status = static_cast<int>(message.wParam);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}
