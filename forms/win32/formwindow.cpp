#include "formwindow.h"

#include "wintext.h"

#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t windowClass[] = L"BanqueTalvoForm";
// The dialog manager turns Enter and Esc into commands 1 and 2 (IDOK and
// IDCANCEL): no control may carry those ids.
constexpr int firstControlId = 100;

// UI Automation's live-region setting, given to a control through the
// accessibility annotations; 2 is "assertive".
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID liveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// "MS Sans Serif" is a bitmap font, exact at 96 dpi only; above, its
// scalable TrueType twin of the same design.
HFONT createFont(FontRole role, UINT dpi)
{
    int points = 8;
    int weight = FW_NORMAL;
    if (role == FontRole::Count)
        points = 24;
    if (role == FontRole::Prompt) {
        points = 12;
        weight = FW_BOLD;
    }
    return CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       dpi > 96 ? L"Microsoft Sans Serif" : L"MS Sans Serif");
}

// A note's bitmap among the resources: "note10", or "note10x2" for the
// picture at twice the size.
std::wstring bitmapName(std::string_view picture, bool twice)
{
    return wintext::widen(picture) + (twice ? L"x2" : L"");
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
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, 32, 32, 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, 16, 16, 0));
    if (!RegisterClassExW(&wc))
        throw std::runtime_error("cannot register the window class");
    registered = true;
}

} // namespace

FormWindow::FormWindow(const FormSpec &spec)
    : m_clientTwips{spec.clientWidth, spec.clientHeight}
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, windowProc);
    // WS_EX_CONTROLPARENT lets the dialog manager walk the controls with Tab.
    m_hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass, wintext::widen(spec.caption).c_str(),
                             WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                             nullptr, instance, this);
    if (!m_hwnd)
        throw std::runtime_error("cannot create the window");
    createControls(spec);
    stackInTabOrder();
    applyDpi(GetDpiForWindow(m_hwnd));
}

FormWindow::~FormWindow()
{
    if (IsWindow(m_hwnd)) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    for (HFONT font : m_fonts)
        DeleteObject(font);
    for (const Control &control : m_controls) {
        DeleteObject(control.bitmap);
        DeleteObject(control.bitmap2x);
    }
    if (SUCCEEDED(m_com))
        CoUninitialize();
}

void FormWindow::createControls(const FormSpec &form)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    m_controls.reserve(form.controls.size());
    for (const ControlSpec &spec : form.controls) {
        const wchar_t *kind = L"STATIC";
        // Clipped by their siblings, so that where two overlap the one above
        // is drawn, whatever order they are painted in.
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD extended = 0;
        switch (spec.kind) {
        case ControlKind::CommandButton:
            // A plain push button, never the default one.
            kind = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case ControlKind::TextBox:
            kind = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
            extended = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::Label:
            // Left-aligned and wrapping; captions are shown as typed, an "&"
            // included.
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::Picture:
            // Drawn by the window itself (WM_DRAWITEM), from the bitmap that
            // suits the density.
            style |= SS_OWNERDRAW;
            break;
        }
        const int id = firstControlId + static_cast<int>(m_controls.size());
        Control control{spec, nullptr, nullptr, nullptr, {}};
        control.hwnd = CreateWindowExW(extended, kind, wintext::widen(spec.caption).c_str(), style, 0, 0, 0, 0, m_hwnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!control.hwnd)
            throw std::runtime_error("cannot create control " + std::string(spec.name));
        if (spec.kind == ControlKind::TextBox)
            SendMessageW(control.hwnd, EM_SETLIMITTEXT, 0, 0); // as long as the system allows
        if (spec.kind == ControlKind::Picture) {
            // The picture at twice the size waits until a screen asks for it.
            control.bitmap = static_cast<HBITMAP>(LoadImageW(instance, bitmapName(spec.picture, false).c_str(),
                                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (!control.bitmap || !FindResourceW(instance, bitmapName(spec.picture, true).c_str(), RT_BITMAP))
                throw std::runtime_error("missing picture " + std::string(spec.picture));
        }
        m_controls.push_back(std::move(control));
    }
    // Announcements go through a control of their own that is never shown.
    m_announcer = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, m_hwnd, nullptr,
                                  instance, nullptr);
}

void FormWindow::stackInTabOrder()
{
    // The dialog manager tabs through the controls that take the focus in
    // their stacking order, top first: those go on top, by tab index. Under
    // them the others keep the order they were created in, a later one
    // above an earlier one, as in the stored layout where a count label's
    // last pixel column lies under its note's picture.
    std::vector<const Control *> order;
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        order.push_back(&*it);
    const auto tabStop = [](const Control *control) {
        return control->spec.tabIndex != noTabIndex
               && (control->spec.kind == ControlKind::CommandButton || control->spec.kind == ControlKind::TextBox);
    };
    std::stable_sort(order.begin(), order.end(), [&tabStop](const Control *a, const Control *b) {
        if (tabStop(a) != tabStop(b))
            return tabStop(a);
        return tabStop(a) && a->spec.tabIndex < b->spec.tabIndex;
    });
    HWND after = HWND_TOP;
    for (const Control *control : order) {
        SetWindowPos(control->hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = control->hwnd;
    }
}

void FormWindow::describeForScreenReaders()
{
    // Standard controls name themselves from their text; the amount box,
    // the pictures and the numbers under them need words of their own. The
    // annotations are a COM service of the system, started here, after the
    // first paint, and ended with the window. Where the system has no such
    // annotations, the window works the same without them.
    m_com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void **>(&services))))
        return;
    m_annotations = {0, 0};
    const auto count = [this](HRESULT result) { ++(SUCCEEDED(result) ? m_annotations.taken : m_annotations.refused); };
    for (const Control &control : m_controls) {
        if (!control.spec.accessibleName.empty())
            count(services->SetHwndPropStr(control.hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                           wintext::widen(control.spec.accessibleName).c_str()));
        // A label names the control it is the buddy of: the tab-order
        // stacking puts the amount box above every label, where the system
        // would look for the label before it.
        if (const HWND buddy = this->control(control.spec.buddy); buddy && !control.spec.buddy.empty())
            count(services->SetHwndPropStr(buddy, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                           wintext::widen(control.spec.caption).c_str()));
        if (!control.spec.accessibleDescription.empty())
            count(services->SetHwndPropStr(control.hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                           wintext::widen(control.spec.accessibleDescription).c_str()));
        // An owner-drawn picture is still a picture to a screen reader.
        if (control.spec.kind == ControlKind::Picture) {
            VARIANT graphic;
            VariantInit(&graphic);
            graphic.vt = VT_I4;
            graphic.lVal = ROLE_SYSTEM_GRAPHIC;
            count(services->SetHwndProp(control.hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, graphic));
        }
    }
    VARIANT assertive;
    VariantInit(&assertive);
    assertive.vt = VT_I4;
    assertive.lVal = 2;
    count(services->SetHwndProp(m_announcer, OBJID_CLIENT, CHILDID_SELF, liveSettingProperty, assertive));
    services->Release();
}

void FormWindow::applyDpi(UINT dpi)
{
    layOut(dpi);
    const SIZE frame = frameSize(dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::layOut(UINT dpi)
{
    // The controls get the new fonts before the old ones go: a control
    // must never hold a font that no longer exists.
    std::array<HFONT, 3> fonts{};
    for (std::size_t role = 0; role < fonts.size(); ++role)
        fonts[role] = createFont(static_cast<FontRole>(role), dpi);
    for (const Control &control : m_controls) {
        const PixelRect place = pixelRect(control.spec, static_cast<int>(dpi));
        SetWindowPos(control.hwnd, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[static_cast<std::size_t>(control.spec.font)]),
                     TRUE);
    }
    for (HFONT old : m_fonts)
        DeleteObject(old);
    m_fonts = fonts;
}

SIZE FormWindow::frameSize(UINT dpi) const
{
    const auto atDpi = static_cast<int>(dpi);
    RECT frame{0, 0, twipsToPixels(m_clientTwips.cx, atDpi), twipsToPixels(m_clientTwips.cy, atDpi)};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, extended, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

std::size_t FormWindow::indexOf(std::string_view name) const
{
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [name](const Control &control) { return control.spec.name == name; });
    return static_cast<std::size_t>(it - m_controls.begin());
}

HWND FormWindow::control(std::string_view name) const
{
    const std::size_t index = indexOf(name);
    return index < m_controls.size() ? m_controls[index].hwnd : nullptr;
}

FormWindow::Control *FormWindow::controlById(int id)
{
    const int index = id - firstControlId;
    if (index < 0 || index >= static_cast<int>(m_controls.size()))
        return nullptr;
    return &m_controls[static_cast<std::size_t>(index)];
}

void FormWindow::onLoad(std::function<void()> handler) { m_load = std::move(handler); }

void FormWindow::onClick(std::string_view button, std::function<void()> handler)
{
    const std::size_t index = indexOf(button);
    if (index == m_controls.size() || m_controls[index].spec.kind != ControlKind::CommandButton)
        throw std::invalid_argument("no button named " + std::string(button));
    m_controls[index].click = std::move(handler);
}

void FormWindow::show()
{
    if (!m_loaded) {
        m_loaded = true;
        if (m_load)
            m_load();
    }
    ShowWindow(m_hwnd, SW_SHOWDEFAULT);
    UpdateWindow(m_hwnd);
    // No control has had the focus yet: the first in tab order takes it.
    restoreFocus();
    // The annotations load the system's accessibility service: they follow
    // the first paint, before any message a screen reader sends is read.
    if (!m_described) {
        m_described = true;
        describeForScreenReaders();
    }
}

void FormWindow::drawPicture(Control &control, const DRAWITEMSTRUCT &item)
{
    // At 96 dpi the picture's own pixels, one to one. Above, the picture at
    // twice the size: one to one at 192 dpi, scaled down with halftone in
    // between; never the small one blown up.
    const UINT dpi = GetDpiForWindow(m_hwnd);
    if (dpi > 96 && !control.bitmap2x)
        control.bitmap2x = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                           bitmapName(control.spec.picture, true).c_str(), IMAGE_BITMAP,
                                                           0, 0, LR_CREATEDIBSECTION));
    const HBITMAP source = dpi > 96 && control.bitmap2x ? control.bitmap2x : control.bitmap;
    BITMAP size{};
    GetObjectW(source, sizeof size, &size);
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    HDC pixels = CreateCompatibleDC(item.hDC);
    const HGDIOBJ previous = SelectObject(pixels, source);
    if (size.bmWidth == width && size.bmHeight == height) {
        BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, pixels, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(item.hDC, HALFTONE);
        SetBrushOrgEx(item.hDC, 0, 0, nullptr);
        StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, pixels, 0, 0, size.bmWidth,
                   size.bmHeight, SRCCOPY);
    }
    SelectObject(pixels, previous);
    DeleteDC(pixels);
}

void FormWindow::fail(const std::string &what)
{
    if (m_failed)
        return;
    m_failed = true;
    const std::wstring text = L"Le programme a rencontré une erreur et va se fermer.\n\n" + wintext::widen(what);
    wchar_t caption[256] = {};
    GetWindowTextW(m_hwnd, caption, 256);
    MessageBoxW(m_hwnd, text.c_str(), caption, MB_OK | MB_ICONERROR);
    DestroyWindow(m_hwnd);
}

void FormWindow::restoreFocus()
{
    if (m_focus && IsWindow(m_focus) && IsChild(m_hwnd, m_focus))
        SetFocus(m_focus);
    else if (const HWND first = GetNextDlgTabItem(m_hwnd, nullptr, FALSE))
        SetFocus(first);
}

void FormWindow::announce(const std::wstring &text)
{
    SetWindowTextW(m_announcer, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_announcer, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK FormWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || self->m_hwnd != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Nothing may unwind through the system's frames: a handler's failure
    // is told to the user, and the program ends cleanly, with status 1.
    try {
        return self->handle(message, wParam, lParam);
    } catch (const std::exception &error) {
        self->fail(error.what());
    } catch (...) {
        self->fail("unknown error");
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
            for (const Control &control : m_controls) {
                if (control.hwnd == focus && control.click)
                    control.click();
            }
            return 0;
        }
        Control *control = controlById(id);
        if (control && HIWORD(wParam) == BN_CLICKED && control->click)
            control->click();
        return 0;
    }
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (Control *control = controlById(static_cast<int>(item->CtlID)); control && control->bitmap) {
            drawPicture(*control, *item);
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
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ACTIVATE:
        // As the dialog manager does: the control that had the focus when
        // the window was left gets it back when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(m_hwnd, focus))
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
        PostQuitMessage(m_failed ? 1 : 0);
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}
