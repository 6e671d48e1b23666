#include "formwindow.h"

#include "formevents.h"
#include "makecontrols.h"
#include "wintext.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr wchar_t windowClass[] = L"BanqueTalvoForm";
// The dialog manager turns Enter and Esc into commands 1 and 2 (IDOK and
// IDCANCEL): no control may carry those ids.
constexpr int firstControlId = 100;

// A minimisable, movable, closable window that is exactly the size of its
// layout: no sizing border and no maximise box. Its controls are clipped
// out of what it paints itself.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets the dialog manager walk the controls with Tab.
constexpr DWORD windowExtendedStyle = WS_EX_CONTROLPARENT;

// The window's outer size for its client area at `dpi`.
SIZE outerSize(const FormDescription &layout, UINT dpi, DWORD style, DWORD extended)
{
    const auto atDpi = static_cast<int>(dpi);
    RECT frame{0, 0, twipsToPixels(layout.clientWidth, atDpi), twipsToPixels(layout.clientHeight, atDpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, extended, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void registerClass(HINSTANCE instance, WNDPROC procedure)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = windowClass;
    // The icons are each window's own, for its DPI (giveIcons).
    if (!RegisterClassExW(&wc))
        throw std::runtime_error("cannot register the window class");
    registered = true;
}

} // namespace

FormWindow::FormWindow(const FormDescription &description, FormEvents &events)
    : m_description(description)
    , m_events(events)
    , m_tabOrder(tabOrder(description))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, windowProc);
    // Made at its size for the system's DPI, which is the window's unless
    // it opens on a screen of another density: then it is sized again
    // below, once its DPI is known. A resize before the first show costs
    // the display server a round of its own.
    const UINT systemDpi = GetDpiForSystem();
    const SIZE made = outerSize(description, systemDpi, windowStyle, windowExtendedStyle);
    m_window.reset(CreateWindowExW(windowExtendedStyle, windowClass, wintext::widen(description.caption).c_str(),
                                   windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, made.cx, made.cy, nullptr, nullptr,
                                   instance, this));
    if (!m_window)
        throw std::runtime_error("cannot create the window");
    // Each control is made at its place for the window's DPI, in the order
    // they are stacked: nothing is moved or restacked before the window is
    // shown. The icons wait for the first paint (show).
    const UINT dpi = GetDpiForWindow(hwnd());
    createControls(dpi);
    // As the dialog manager does: focus rectangles and keyboard cues show
    // or hide as the user's last input was the keyboard or the mouse.
    SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
    const SIZE frame = frameSize(dpi);
    RECT now{};
    GetWindowRect(hwnd(), &now);
    if (now.right - now.left != frame.cx || now.bottom - now.top != frame.cy)
        SetWindowPos(hwnd(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

FormWindow::~FormWindow()
{
    // The window and its controls go before COM, which their annotations
    // were made with; the fonts and bitmaps after them.
    m_window.reset();
}

void FormWindow::createControls(UINT dpi)
{
    m_controls.resize(m_description.controls.size());
    // A child window goes under the ones made before it.
    makeControls(*this, m_description, stackingOrder(m_description));
    // The window is not shown yet: its first paint draws every control
    // with its font, and no control need be invalidated for it.
    giveFonts(dpi, false);
    // Announcements go through a control of their own that is never shown.
    m_announcer.emplace(hwnd());
}

FormWindow::Control &FormWindow::createControl(std::size_t index, const ControlDescription &description,
                                               const wchar_t *kind, DWORD style, DWORD extended)
{
    // Clipped by their siblings, so that where two overlap the one above
    // is drawn, whatever order they are painted in.
    style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (std::find(m_tabOrder.begin(), m_tabOrder.end(), index) != m_tabOrder.end())
        style |= WS_TABSTOP;
    const int id = firstControlId + static_cast<int>(index);
    const PixelRect place = pixelRect(description, static_cast<int>(GetDpiForWindow(hwnd())));
    Control &control = m_controls[index];
    control.description = &description;
    control.hwnd = CreateWindowExW(
        extended, kind, wintext::widen(description.caption).c_str(), style, place.left, place.top, place.width,
        place.height, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!control.hwnd)
        throw std::runtime_error("cannot create control " + std::string(description.name));
    return control;
}

void FormWindow::makeButton(std::size_t index, const ControlDescription &description)
{
    // A plain push button, never the default one.
    createControl(index, description, L"BUTTON", BS_PUSHBUTTON);
}

void FormWindow::makeTextBox(std::size_t index, const ControlDescription &description)
{
    const Control &box = createControl(index, description, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    SendMessageW(box.hwnd, EM_SETLIMITTEXT, 0, 0); // as long as the system allows
}

void FormWindow::makeLabel(std::size_t index, const ControlDescription &description)
{
    // Left-aligned and wrapping; captions are shown as typed, an "&"
    // included.
    createControl(index, description, L"STATIC", SS_LEFT | SS_NOPREFIX);
}

bool FormWindow::makePicture(std::size_t index, const ControlDescription &description)
{
    PictureBox picture(description.picture);
    if (picture.isNull())
        return false;
    // Drawn by the window itself (WM_DRAWITEM), from the bitmap that suits
    // the density.
    createControl(index, description, L"STATIC", SS_OWNERDRAW).picture = std::move(picture);
    return true;
}

void FormWindow::layOut(UINT dpi)
{
    for (const Control &control : m_controls) {
        const PixelRect place = pixelRect(*control.description, static_cast<int>(dpi));
        SetWindowPos(control.hwnd, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    giveFonts(dpi, true);
}

void FormWindow::giveFonts(UINT dpi, bool redraw)
{
    // The controls get the new fonts before the old ones go: a control
    // must never hold a font that no longer exists.
    FormFonts fonts(dpi);
    for (const Control &control : m_controls)
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.font(control.description->font)), redraw);
    m_fonts = std::move(fonts);
}

SIZE FormWindow::frameSize(UINT dpi) const
{
    // The styles as the system keeps them, which it may have added to.
    return outerSize(m_description, dpi, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE)));
}

HWND FormWindow::control(std::string_view name) const
{
    const std::size_t index = controlIndex(m_description, name);
    return index < m_controls.size() ? m_controls[index].hwnd : nullptr;
}

FormWindow::Control *FormWindow::controlById(int id)
{
    const int index = id - firstControlId;
    if (index < 0 || index >= static_cast<int>(m_controls.size()))
        return nullptr;
    return &m_controls[static_cast<std::size_t>(index)];
}

std::string FormWindow::text(std::size_t index) const
{
    const HWND control = m_controls.at(index).hwnd;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return wintext::narrow(text);
}

void FormWindow::setText(std::size_t index, std::string_view text)
{
    SetWindowTextW(m_controls.at(index).hwnd, wintext::widen(text).c_str());
}

void FormWindow::beep() { MessageBeep(MB_OK); }

void FormWindow::show()
{
    ShowWindow(hwnd(), SW_SHOWDEFAULT);
    UpdateWindow(hwnd());
    // The icons are read from the resources once the window is drawn, as
    // the Qt edition gives its own after the first frame.
    if (!m_iconsGiven) {
        m_iconsGiven = true;
        m_icons.give(hwnd(), GetDpiForWindow(hwnd()));
    }
    // No control has had the focus yet: the first in tab order takes it.
    restoreFocus();
    // The annotations load the system's accessibility service: they follow
    // the first paint, before any message a screen reader sends is read.
    if (!m_described) {
        m_described = true;
        std::vector<HWND> controls;
        for (const Control &control : m_controls)
            controls.push_back(control.hwnd);
        m_accessibility.describe(m_description, controls, m_announcer->region());
    }
}

void FormWindow::failureBox(HWND parent, const std::wstring &title, const std::string &message)
{
    MessageBoxW(parent, wintext::widen(message).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void FormWindow::showFailure(const std::string &message)
{
    failureBox(IsWindowVisible(hwnd()) ? hwnd() : nullptr, wintext::widen(m_description.caption), message);
}

void FormWindow::closeOnFailure()
{
    // WM_DESTROY ends the loop.
    DestroyWindow(hwnd());
}

void FormWindow::restoreFocus()
{
    if (m_focus && IsWindow(m_focus) && IsChild(hwnd(), m_focus)) {
        SetFocus(m_focus);
    } else if (const std::size_t first = firstFocus(m_description); first < m_controls.size()) {
        SetFocus(m_controls[first].hwnd);
    }
}

void FormWindow::announce(std::string_view utf8) { m_announcer->say(wintext::widen(utf8)); }

LRESULT CALLBACK FormWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Until CreateWindowExW returns, hwnd() is null: what the system sends
    // while it makes the window (WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE and
    // the rest) gets the default handling, never handle(). A case for
    // WM_CREATE there would never run: such work goes in the constructor,
    // after the call. This also keeps a window whose creation fails from
    // reaching an object that is not made yet.
    if (!self || self->hwnd() != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The handlers are guarded by the form; this is for the window's own
    // work (its layout, its pictures), since nothing may unwind through the
    // system's frames either.
    try {
        return self->handle(message, wParam, lParam);
    } catch (...) {
        self->m_events.fail();
    }
    return 0;
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Enter reaches the window as IDOK: it presses the button that has
        // the focus, and nothing when the focus is in the amount box.
        if (id == IDOK) {
            const HWND focus = GetFocus();
            for (std::size_t index = 0; index < m_controls.size(); ++index) {
                if (m_controls[index].hwnd == focus
                    && m_controls[index].description->kind == ControlKind::CommandButton)
                    m_events.clicked(index);
            }
            return 0;
        }
        if (controlById(id) && HIWORD(wParam) == BN_CLICKED)
            m_events.clicked(static_cast<std::size_t>(id - firstControlId));
        return 0;
    }
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (Control *control = controlById(static_cast<int>(item->CtlID)); control && control->picture) {
            control->picture->draw(*item, GetDpiForWindow(hwnd()));
            return TRUE;
        }
        return FALSE;
    }
    case WM_GETDPISCALEDSIZE: {
        // The size the window will have at the new DPI, so that the system
        // suggests that very rectangle in WM_DPICHANGED.
        *reinterpret_cast<SIZE *>(lParam) = frameSize(static_cast<UINT>(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: {
        // Laid out at the new density, in the rectangle the system suggests,
        // which keeps the window under the pointer as it crosses screens.
        layOut(HIWORD(wParam));
        m_icons.give(hwnd(), HIWORD(wParam));
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ACTIVATE:
        // As the dialog manager does: the control that had the focus when
        // the window was left gets it back when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(hwnd(), focus))
                m_focus = focus;
        } else if (!HIWORD(wParam)) {
            restoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        // The window itself gets the focus when it is restored from
        // minimised: it hands it on.
        restoreFocus();
        return 0;
    case WM_DESTROY:
        // The start gives status 1 when the form has failed.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd(), message, wParam, lParam);
    }
}
