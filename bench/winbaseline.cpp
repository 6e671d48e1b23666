// The bare Win32 window the Windows programs' start-up is measured against:
// the same sixteen controls (a button, a box, ten labels and four empty
// pictures) in a window titled "Banque TALVO", with the system's font and
// the same manifest, and no bitmaps, no icon, no accessibility annotations
// and no rules.

#include <windows.h>

namespace {

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"Baseline";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Baseline", L"Banque TALVO", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 642, 338, nullptr, nullptr, instance, nullptr);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    CreateWindowExW(0, L"BUTTON", L"Ok", child | WS_TABSTOP | BS_PUSHBUTTON, 224, 64, 57, 41, window, nullptr, instance,
                    nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", child | WS_TABSTOP | ES_AUTOHSCROLL, 48, 64, 161, 41, window,
                    nullptr, instance, nullptr);
    for (int label = 0; label < 10; ++label)
        CreateWindowExW(0, L"STATIC", L"", child | SS_LEFT, 24 + 60 * label, 200, 50, 40, window, nullptr, instance,
                        nullptr);
    for (int picture = 0; picture < 4; ++picture)
        CreateWindowExW(0, L"STATIC", L"", child | SS_BITMAP, 88 + 150 * picture, 152, 66, 120, window, nullptr,
                        instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
