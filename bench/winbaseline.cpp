// The bare Win32 window the Windows programs' start-up is measured against,
// as the Qt baseline is for Linux: the same sixteen controls at the same
// places (tests/layoutpixels.h) with the texts they start with, in a window
// titled "Banque TALVO" with the same manifest, but with the system's font,
// and no bitmaps, no icon, no accessibility annotations and no rules.

#include "layoutpixels.h"

#include <windows.h>

#include <string_view>

namespace {

// What each control shows at start.
const wchar_t *startText(std::string_view name)
{
    if (name == "BoutonRetrait")
        return L"Ok";
    if (name.starts_with("LabelPile"))
        return L"20";
    return name == "Label1" ? L"Combien voulez-vous rétirer?" : L"";
}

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
    RECT frame{0, 0, layoutpixels::clientWidth, layoutpixels::clientHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Baseline", L"Banque TALVO", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  instance, nullptr);
    static const wchar_t *const classes[] = {L"BUTTON", L"EDIT", L"STATIC", L"STATIC"};
    static const DWORD styles[] = {WS_TABSTOP | BS_PUSHBUTTON, WS_TABSTOP | ES_AUTOHSCROLL, SS_LEFT, SS_BITMAP};
    for (const layoutpixels::Place &place : layoutpixels::controls) {
        const auto kind = static_cast<int>(place.kind);
        const DWORD extended = place.kind == layoutpixels::Kind::Box ? WS_EX_CLIENTEDGE : 0;
        CreateWindowExW(extended, classes[kind], startText(place.till), WS_CHILD | WS_VISIBLE | styles[kind],
                        place.left, place.top, place.width, place.height, window, nullptr, instance, nullptr);
    }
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
