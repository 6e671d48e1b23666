#pragma once

// What Win32 gives of the platform contract (platformcontract.h):
// - The screen reader: a live region, a STATIC control never shown, and
//   UI Automation notifications where the system has them (Announcer); the
//   controls name themselves from their text and the label above them, the
//   rest comes through the accessibility annotations (FormAccessibility).
// - The beep: MessageBeep(MB_OK).
// - The failure box: MessageBoxW with the error icon, over the window when
//   it is shown; the window is then destroyed, which ends the loop.
// - Fonts: CreateFontW for the layout's face at the window's DPI, "Microsoft
//   Sans Serif" for "MS Sans Serif" above 96 dpi (FormFonts).
// - Pictures: PictureBox draws the note at twice the size above 96 dpi,
//   and everything is laid out again on WM_DPICHANGED (per-monitor DPI).
// - Keyboard: the controls made in tab order, with the dialog manager's
//   Tab, Shift+Tab, Space and Enter; Enter presses only a focused button.
// - First focus: the first control in tab order when shown, and the one
//   that had it when the window is active again.
// - exec: a GetMessageW loop through IsDialogMessageW until WM_QUIT.
// Cannot: annotate where the system refuses it (Wine), nor notify before
// Windows 10 1709 or under Wine; the live region still speaks there.

#include "announcer.h"
#include "formaccessibility.h"
#include "formdescription.h"
#include "formfonts.h"
#include "formicons.h"
#include "picturebox.h"
#include "winhandle.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FormEvents;

// The Win32 window behind a Form: the platform's own BUTTON, EDIT and STATIC
// controls, one per stored control, created in the order they are stacked:
// in tab order, so that the dialog manager's Tab and Shift+Tab follow them,
// each under the label that names it, so that the system names it from
// that label; each made at its place, so that none is moved before the
// window is shown.
// Positions and fonts are worked out from twips at the window's own DPI,
// and again whenever it moves to a screen of another density. Like the
// dialog manager, it gives the focus back to the control that had it when
// the window is activated again. It tells its Form's events when a button
// is pressed; what the handlers do is the edition's.
// The window, its fonts and its bitmaps are owned by handles: a failure
// while the window is being built leaves nothing behind. Its fonts and
// icons (FormFonts, FormIcons), its pictures (PictureBox), what it tells
// screen readers (FormAccessibility, Announcer) are each a class of their
// own; this one makes the controls and dispatches the messages.
class FormWindow
{
public:
    FormWindow(const FormDescription &description, FormEvents &events);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;
    ~FormWindow();

    HWND hwnd() const { return m_window.get(); }
    // The control of that stored name, or null.
    HWND control(std::string_view name) const;

    // What the shared code asks of the platform, by the control's place in
    // the description (platformcontract.h). The controls are made in
    // stacking order, from the constructor.
    void makeButton(std::size_t control, const ControlDescription &description);
    void makeTextBox(std::size_t control, const ControlDescription &description);
    void makeLabel(std::size_t control, const ControlDescription &description);
    bool makePicture(std::size_t control, const ControlDescription &description);
    std::string text(std::size_t control) const;
    void setText(std::size_t control, std::string_view text);
    void announce(std::string_view text);
    void beep();
    // Shows the window with the focus on the first control in tab order;
    // Form::show() calls it once Load has run.
    void show();
    void showFailure(const std::string &message);
    // Destroys the window, which ends the event loop.
    void closeOnFailure();

    // The error box, with or without a window to stand over.
    static void failureBox(HWND parent, const std::wstring &title, const std::string &message);

private:
    struct Control
    {
        const ControlDescription *description;
        HWND hwnd = nullptr;
        std::optional<PictureBox> picture;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Makes every control at its place for `dpi`, with its font, in
    // stacking order.
    void createControls(UINT dpi);
    // Makes one control of the system's class `kind` at its place for the
    // window's DPI, with its id and the style its kind adds.
    Control &createControl(std::size_t control, const ControlDescription &description, const wchar_t *kind, DWORD style,
                           DWORD extended = 0);
    // Places every control and gives it its font at `dpi`.
    void layOut(UINT dpi);
    // Gives every control its font at `dpi`; `redraw` when the window may
    // already be on the screen.
    void giveFonts(UINT dpi, bool redraw);
    // The window's outer size at `dpi`.
    SIZE frameSize(UINT dpi) const;
    // Gives the focus back to the control that had it, or to the first.
    void restoreFocus();
    // The control's place in the description, or null.
    Control *controlById(int id);

    const FormDescription &m_description;
    FormEvents &m_events;
    const std::vector<std::size_t> m_tabOrder; // the controls that take the focus, in order
    // The fonts the controls have, one for each font the description names;
    // they outlive the controls, which are destroyed with the window below.
    FormFonts m_fonts;
    std::vector<Control> m_controls;
    FormIcons m_icons;
    // COM ends after the window, whose controls were annotated with it.
    FormAccessibility m_accessibility;
    winhandle::Window m_window;
    std::optional<Announcer> m_announcer;
    // The control that had the focus when the window was last left.
    HWND m_focus = nullptr;
    bool m_described = false;
    bool m_iconsGiven = false;
};
