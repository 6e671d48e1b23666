#pragma once

#include "formspec.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The Win32 window behind a Form: the platform's own BUTTON, EDIT and STATIC
// controls, one per stored control, created in stored order and stacked in
// the order of their tab indexes, so that the dialog manager's Tab and
// Shift+Tab follow them. Positions and fonts are worked out from twips at
// the window's own DPI, and again whenever it moves to a screen of another
// density. Like the dialog manager, it gives the focus back to the control
// that had it when the window is activated again. It knows the layout and when to call the handlers; what they do
// is the edition's.
class FormWindow
{
public:
    explicit FormWindow(const FormSpec &spec);
    ~FormWindow();
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    HWND hwnd() const { return m_hwnd; }
    // The control of that stored name, or null.
    HWND control(std::string_view name) const;

    void onLoad(std::function<void()> handler);
    void onClick(std::string_view button, std::function<void()> handler);
    // Runs Load the first time, then shows the window with the focus on
    // tab index 0.
    void show();
    void announce(const std::wstring &text);

    // How many screen-reader annotations the system took and refused, once
    // the window has been shown.
    struct Annotations
    {
        int taken = 0;
        int refused = 0;
    };
    Annotations annotations() const { return m_annotations; }

private:
    struct Control
    {
        ControlSpec spec;
        HWND hwnd = nullptr;
        HBITMAP bitmap = nullptr;   // the picture at its own size
        HBITMAP bitmap2x = nullptr; // and at twice that
        std::function<void()> click;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(const FormSpec &form);
    void stackInTabOrder();
    void describeForScreenReaders();
    // Places every control and sizes the client area for `dpi`.
    void applyDpi(UINT dpi);
    // Places every control and gives it its font at `dpi`.
    void layOut(UINT dpi);
    // The window's outer size at `dpi`.
    SIZE frameSize(UINT dpi) const;
    // Gives the focus back to the control that had it, or to the first.
    void restoreFocus();
    void drawPicture(Control &control, const DRAWITEMSTRUCT &item);
    // Tells the user that a handler failed, with what it said, and closes
    // the window: the program ends with status 1.
    void fail(const std::string &what);
    Control *controlById(int id);
    // The control's place in m_controls; its size when there is none.
    std::size_t indexOf(std::string_view name) const;

    SIZE m_clientTwips;
    std::vector<Control> m_controls;
    HWND m_hwnd = nullptr;
    HWND m_announcer = nullptr;
    // The control that had the focus when the window was last left.
    HWND m_focus = nullptr;
    bool m_failed = false;
    bool m_described = false;
    Annotations m_annotations;
    HRESULT m_com = E_FAIL; // COM, for the screen-reader annotations
    std::array<HFONT, 3> m_fonts{};
    std::function<void()> m_load;
    bool m_loaded = false;
};
