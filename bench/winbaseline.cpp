// The bare Win32 window the Windows programs' start-up is measured against,
// as the Qt baseline is for Linux: the same sixteen controls at the same
// places with the texts they start with, in a window titled "Banque TALVO"
// with the same manifest, but with the system's font, and no bitmaps, no
// icon, no accessibility annotations and no rules.

#include <windows.h>

namespace {

struct Control
{
    const wchar_t *kind;
    DWORD style;
    RECT place; // left, top, width, height at 96 dpi
    const wchar_t *text;
};

const Control controls[] = {
    {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, {224, 64, 57, 41}, L"Ok"},
    {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, {48, 64, 161, 41}, L""},
    {L"STATIC", SS_LEFT, {560, 280, 25, 17}, L"20"},
    {L"STATIC", SS_LEFT, {416, 280, 25, 17}, L"20"},
    {L"STATIC", SS_LEFT, {264, 280, 25, 17}, L"20"},
    {L"STATIC", SS_LEFT, {112, 280, 25, 17}, L"20"},
    {L"STATIC", SS_LEFT, {296, 64, 305, 41}, L""},
    {L"STATIC", SS_LEFT, {480, 192, 57, 49}, L""},
    {L"STATIC", SS_LEFT, {328, 192, 57, 49}, L""},
    {L"STATIC", SS_LEFT, {176, 192, 57, 49}, L""},
    {L"STATIC", SS_LEFT, {24, 192, 57, 49}, L""},
    {L"STATIC", SS_BITMAP, {536, 152, 63, 120}, L""},
    {L"STATIC", SS_BITMAP, {392, 152, 65, 120}, L""},
    {L"STATIC", SS_BITMAP, {240, 152, 66, 120}, L""},
    {L"STATIC", SS_BITMAP, {88, 152, 67, 120}, L""},
    {L"STATIC", SS_LEFT, {48, 16, 161, 41}, L"Combien voulez-vous rétirer?"},
};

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
    RECT frame{0, 0, 626, 299};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Baseline", L"Banque TALVO", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  instance, nullptr);
    for (const Control &control : controls) {
        const DWORD extended = control.style & ES_AUTOHSCROLL ? WS_EX_CLIENTEDGE : 0;
        CreateWindowExW(extended, control.kind, control.text, WS_CHILD | WS_VISIBLE | control.style, control.place.left,
                        control.place.top, control.place.right, control.place.bottom, window, nullptr, instance,
                        nullptr);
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
