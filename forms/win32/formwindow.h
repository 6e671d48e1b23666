#pragma once

#include "formspec.h"
#include "winhandle.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Form;

// The Win32 window behind a Form: the platform's own BUTTON, EDIT and STATIC
// controls, one per stored control, created in stored order and stacked in
// tab order, so that the dialog manager's Tab and Shift+Tab follow them.
// Positions and fonts are worked out from twips at the window's own DPI,
// and again whenever it moves to a screen of another density. Like the
// dialog manager, it gives the focus back to the control that had it when
// the window is activated again. It tells its Form when it is about to be
// shown and when a button is pressed; what the handlers do is the edition's.
// The window, its fonts and its bitmaps are owned by handles: a failure
// while the window is being built leaves nothing behind.
class FormWindow
{
public:
    FormWindow(const FormSpec &spec, Form &form);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;
    ~FormWindow();

    HWND hwnd() const { return m_window.get(); }
    // The control of that stored name, or null.
    HWND control(std::string_view name) const;

    // What Form asks of the platform, by the control's place in the
    // description.
    std::string text(std::size_t control) const;
    void setText(std::size_t control, std::string_view text);
    void announce(std::string_view text);
    void beep();
    // Tells the user in a message box, then closes the window, which ends
    // the event loop.
    void fail(const std::string &message);

    // Shows the window, once its Form lets it (Load runs first), with the
    // focus on the first control in tab order.
    void show();

    // The error box, with or without a window to stand over.
    static void showFailure(HWND parent, const std::wstring &title, const std::string &message);

    // How many screen-reader annotations the system took and refused, once
    // the window has been shown.
    struct Annotations
    {
        int taken = 0;
        int refused = 0;
    };
    Annotations annotations() const { return m_annotations; }

    // The last announcement raised as a UI Automation notification, and
    // what the system answered; `raised` stays false where Windows has no
    // such notifications (before Windows 10 1709).
    struct Notification
    {
        bool raised = false;
        std::wstring text;
        HRESULT result = E_FAIL;
    };
    Notification lastNotification() const { return m_notification; }

private:
    struct Control
    {
        const ControlSpec *spec;
        HWND hwnd = nullptr;
        winhandle::Bitmap bitmap;   // the picture at its own size
        winhandle::Bitmap bitmap2x; // and at twice that
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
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
    // Gives the window its small and large icons, drawn for `dpi`.
    void giveIcons(UINT dpi);
    // Raises the announcement as a UI Automation notification, where the
    // system has them.
    void notify(const std::wstring &text);
    void drawPicture(Control &control, const DRAWITEMSTRUCT &item);
    // The control's place in the description, or null.
    Control *controlById(int id);

    const FormSpec &m_spec;
    Form &m_form;
    const std::vector<std::size_t> m_tabOrder; // the controls that take the focus, in order
    // The fonts the controls have, one for each font the description names;
    // they outlive the controls, which are destroyed with the window below.
    std::vector<std::pair<FontSpec, winhandle::Font>> m_fonts;
    std::vector<Control> m_controls;
    // The title bar's and the task switcher's icons, for the window's DPI.
    winhandle::Icon m_smallIcon;
    winhandle::Icon m_largeIcon;
    // uiautomationcore.dll, once an announcement has looked for it.
    winhandle::Module m_automation;
    bool m_automationLooked = false;
    Notification m_notification;
    HRESULT m_com = E_FAIL; // COM, for the screen-reader annotations
    winhandle::Window m_window;
    HWND m_announcer = nullptr;
    // The control that had the focus when the window was last left.
    HWND m_focus = nullptr;
    bool m_described = false;
    Annotations m_annotations;
};
