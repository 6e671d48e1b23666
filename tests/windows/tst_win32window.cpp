// The Win32 windows from inside their own process, where a control's font
// can be read: the real editions' windows, built on the Win32 forms layer.

#include "casetable.h"
#include "formapplication.h"
#include "formwindow.h"
#include "notelayout.h"
#include "split/form1.h"
#include "testhooks.h"
#include "till/form1.h"
#include "wintest.h"

#include <oleacc.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct ExpectedFont
{
    const char *control;
    int points;
    int weight;
};

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// The font each control is drawn with, as GDI resolved it: the face it
// really took and the height of its characters, read off the control's own
// device context.
void checkFonts(const FormWindow &window, std::initializer_list<ExpectedFont> fonts)
{
    const int dpi = static_cast<int>(GetDpiForWindow(window.hwnd()));
    for (const ExpectedFont &expected : fonts) {
        HWND control = window.control(expected.control);
        auto *font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        if (!CHECK(font))
            continue;
        HDC dc = GetDC(control);
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics{};
        const bool measured = GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        if (!CHECK(measured))
            continue;
        // Above 96 dpi the bitmap font gives way to its TrueType twin. Wine
        // 8 and Debian 13's Wine 10 have no "MS Sans Serif" of their own and
        // draw it with the face of the same metrics that the Debian set-up
        // installs; unstable's Wine 10 carries one.
        const wchar_t *onWindows = dpi > 96 ? L"Microsoft Sans Serif" : L"MS Sans Serif";
        const std::wstring drawn(face);
        CHECK_IN(drawn == onWindows || (underWine() && drawn == L"Liberation Sans"),
                 std::string(expected.control) + " drawn with " + wintest::narrow(drawn));
        // Points at the window's DPI (8 pt is 11 pixels at 96 dpi and 16 at
        // 144), within the pixel that a scalable face's hinting may take.
        const long long pixels = (expected.points * dpi + 36) / 72;
        const long long height = metrics.tmHeight - metrics.tmInternalLeading;
        if (height != pixels)
            CHECK_EQ_IN(height, pixels - 1, expected.control);
        CHECK_EQ_IN(static_cast<long long>(metrics.tmWeight), static_cast<long long>(expected.weight),
                    expected.control);
        CHECK_EQ_IN(static_cast<long long>(metrics.tmCharSet), static_cast<long long>(ANSI_CHARSET), expected.control);
    }
}

RECT clientRect(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

void click(const FormWindow &window, const char *button) { SendMessageW(window.control(button), BM_CLICK, 0, 0); }

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Another program's window taking the activation, and giving it back.
void leaveAndComeBack(HWND window)
{
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    SetFocus(other);
    pump();
    CHECK(GetActiveWindow() == other);
    SetActiveWindow(window);
    pump();
    DestroyWindow(other);
    pump();
}

// Closes the first message box this process shows within five seconds,
// and gives its text.
std::wstring closeMessageBox()
{
    for (int tries = 0; tries < 100; ++tries) {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                wchar_t kind[16] = {};
                GetClassNameW(window, kind, 16);
                // A dialog window exists before its text does.
                if (std::wstring(kind) != L"#32770" || !IsWindowVisible(window) || !GetDlgItem(window, 0xFFFF))
                    return TRUE;
                *reinterpret_cast<HWND *>(data) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found) {
            wchar_t text[512] = {};
            GetDlgItemTextW(found, 0xFFFF, text, 512);
            PostMessageW(found, WM_COMMAND, IDOK, 0);
            return text;
        }
        Sleep(50);
    }
    return {};
}

// What the next message box says, once it has been closed. The box is
// modal: a timer of this thread closes it from inside its own loop.
const std::wstring &closeTheNextMessageBox()
{
    static std::wstring said;
    said.clear();
    SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        said = closeMessageBox();
    });
    return said;
}

// What Windows sends a window moved onto a screen of `dpi`, with the
// rectangle it suggests at `left`, `top`; gives that rectangle.
RECT moveToDpi(HWND window, UINT dpi, int left, int top)
{
    SIZE size{};
    SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size));
    RECT suggested{left, top, left + size.cx, top + size.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

// The 32-bit pixels of `width` × `height` drawn from `source` by `draw`.
template<typename Draw>
std::vector<unsigned> pixelsOf(int width, int height, Draw draw)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, target);
    draw(memory);
    GdiFlush();
    std::vector<unsigned> pixels(static_cast<const unsigned *>(bits),
                                 static_cast<const unsigned *>(bits) + width * height);
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A bitmap of this program's resources, drawn at `width` × `height`: one to
// one when the sizes agree, else scaled with halftone.
std::vector<unsigned> resourceAt(const wchar_t *name, int width, int height)
{
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    auto pixels = pixelsOf(width, height, [&](HDC memory) {
        HDC source = CreateCompatibleDC(memory);
        HGDIOBJ previous = SelectObject(source, bitmap);
        SetStretchBltMode(memory, HALFTONE);
        SetBrushOrgEx(memory, 0, 0, nullptr);
        StretchBlt(memory, 0, 0, width, height, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    });
    DeleteObject(bitmap);
    return pixels;
}

double meanDifference(const std::vector<unsigned> &a, const std::vector<unsigned> &b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff));
    return sum / (3.0 * static_cast<double>(a.size()));
}

long long gdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

void tillFonts()
{
    tilldesk::Form1 form;
    checkFonts(form.window(), {{"BoutonRetrait", 8, FW_NORMAL},
                               {"TextRetrait", 8, FW_NORMAL},
                               {"LabelMessage", 8, FW_NORMAL},
                               {"LabelPile10", 8, FW_NORMAL},
                               {"Label10", 24, FW_NORMAL},
                               {"Label100", 24, FW_NORMAL},
                               {"Label1", 12, FW_BOLD}});
}

void tillLaidOutAtScreenDpi()
{
    tilldesk::Form1 form;
    const UINT dpi = GetDpiForWindow(form.window().hwnd());
    std::printf("DPI %u\n", dpi);
    RECT client;
    GetClientRect(form.window().hwnd(), &client);
    const RECT box = clientRect(form.window().control("TextRetrait"));
    // 9390 × 4485 twips, and the amount box at 720, 960, 2415 × 615,
    // at 1440 twips an inch, each edge rounded to the nearest pixel.
    if (CHECK(dpi == 96 || dpi == 144)) {
        const bool at96 = dpi == 96;
        CHECK_EQ(static_cast<long long>(client.right), at96 ? 626LL : 939LL);
        CHECK_EQ(static_cast<long long>(client.bottom), at96 ? 299LL : 449LL);
        CHECK_EQ(static_cast<long long>(box.left), at96 ? 48LL : 72LL);
        CHECK_EQ(static_cast<long long>(box.top), at96 ? 64LL : 96LL);
        CHECK_EQ(static_cast<long long>(box.right), at96 ? 209LL : 314LL);
        CHECK_EQ(static_cast<long long>(box.bottom), at96 ? 105LL : 158LL);
    }
}

// The width of an icon's bitmap.
long long iconWidth(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return -1;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// Built as it will be shown: while the window is made, no control is moved,
// resized or restacked, and the window gets no icon before its first paint.
void tillBuiltInPlace()
{
    static int moved = 0;
    moved = 0;
    const HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto *message = reinterpret_cast<const CWPSTRUCT *>(lParam);
            if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGING
                && (GetWindowLongW(message->hwnd, GWL_STYLE) & WS_CHILD)) {
                const UINT flags = reinterpret_cast<const WINDOWPOS *>(message->lParam)->flags;
                if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || !(flags & SWP_NOZORDER))
                    ++moved;
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    tilldesk::Form1 form;
    UnhookWindowsHookEx(hook);
    std::printf("controls moved or restacked while the window was made: %d\n", moved);
    CHECK_EQ(static_cast<long long>(moved), 0LL);
    const HWND window = form.window().hwnd();
    CHECK(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) == 0);
    form.show();
    CHECK(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0);
    CHECK(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0);
}

void tillFixedSizeWindow()
{
    tilldesk::Form1 form;
    const HWND window = form.window().hwnd();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // Neither resized nor maximised; still minimised, moved and closed.
    CHECK_EQ(static_cast<long long>(style & WS_THICKFRAME), 0LL);
    CHECK_EQ(static_cast<long long>(style & WS_MAXIMIZEBOX), 0LL);
    CHECK(style & WS_MINIMIZEBOX);
    CHECK(style & WS_SYSMENU);
    CHECK(style & WS_CAPTION);
    CHECK(style & WS_CLIPCHILDREN);
    // Focus rectangles and underlines shown or hidden as in a dialog the
    // dialog manager makes at the same moment.
    struct
    {
        DLGTEMPLATE header{WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 100, 50};
        WORD menu = 0, windowClass = 0, title = 0;
    } dialog;
    const HWND reference = CreateDialogIndirectW(GetModuleHandleW(nullptr), &dialog.header, nullptr,
                                                 [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
    const auto cues = static_cast<long long>(SendMessageW(window, WM_QUERYUISTATE, 0, 0));
    const auto dialogCues = static_cast<long long>(SendMessageW(reference, WM_QUERYUISTATE, 0, 0));
    std::printf("UI state 0x%llx, a dialog's 0x%llx\n", cues, dialogCues);
    CHECK(reference != nullptr);
    CHECK_EQ(cues, dialogCues);
    DestroyWindow(reference);
}

void tillIconsForTheDpi()
{
    tilldesk::Form1 form;
    const HWND window = form.window().hwnd();
    // Given once the window is drawn.
    form.show();
    const UINT start = GetDpiForWindow(window);
    const auto iconOf = [window](WPARAM which) {
        return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    };
    CHECK_EQ(iconWidth(iconOf(ICON_SMALL)), static_cast<long long>(GetSystemMetricsForDpi(SM_CXSMICON, start)));
    CHECK_EQ(iconWidth(iconOf(ICON_BIG)), static_cast<long long>(GetSystemMetricsForDpi(SM_CXICON, start)));
    // On a screen of another density, icons drawn for it.
    const UINT other = start == 96 ? 144 : 96;
    moveToDpi(window, other, 0, 0);
    std::printf("icons at %u dpi: %lld and %lld px\n", other, iconWidth(iconOf(ICON_SMALL)),
                iconWidth(iconOf(ICON_BIG)));
    CHECK_EQ(iconWidth(iconOf(ICON_SMALL)), static_cast<long long>(GetSystemMetricsForDpi(SM_CXSMICON, other)));
    CHECK_EQ(iconWidth(iconOf(ICON_BIG)), static_cast<long long>(GetSystemMetricsForDpi(SM_CXICON, other)));
}

void tillAnnouncedTheWindows10Way()
{
    // The last announcement raised as a UI Automation notification, heard
    // through the window's test hook.
    static testhooks::Notification said;
    static bool raised;
    said = {};
    raised = false;
    testhooks::notified = [](const testhooks::Notification &notification) {
        said = notification;
        raised = true;
    };
    tilldesk::Form1 form;
    form.show();
    pump();
    form.setText("TextRetrait", "3610");
    click(form.window(), "BoutonRetrait");
    testhooks::notified = nullptr;
    std::printf("UiaRaiseNotificationEvent: raised %d, 0x%08lx\n", raised ? 1 : 0,
                static_cast<unsigned long>(said.result));
    // Windows 10 from 1709 has the call, and later Wine releases (not 8);
    // where the system has none, the live region alone speaks.
    const HMODULE automation = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const bool hasCall = automation && GetProcAddress(automation, "UiaRaiseNotificationEvent");
    std::printf("the system %s UiaRaiseNotificationEvent\n", hasCall ? "has" : "has no");
    if (!hasCall) {
        const char *what = "a result raised as a UI Automation notification";
        const char *why = "uiautomationcore has no UiaRaiseNotificationEvent; the live region alone speaks";
        underWine() ? wintest::skipUnderWine(what, why) : wintest::skip(what, why);
        return;
    }
    CHECK_EQ(raised, hasCall);
    if (hasCall) {
        CHECK_EQ(said.text, std::wstring(L"Pas assez d'argent en caisse : maximum 3600"));
        // Wine's uiautomationcore answers E_NOTIMPL where it has only a stub.
        CHECK_IN(SUCCEEDED(said.result) || (underWine() && said.result == E_NOTIMPL), std::to_string(said.result));
    }
}

void tillLoadBeforeFirstShow()
{
    tilldesk::Form1 form;
    CHECK_EQ(form.text("LabelPile100"), std::string());
    form.show();
    CHECK_EQ(form.text("LabelPile100"), std::string("20"));
    CHECK_EQ(form.text("Label1"), std::string("Combien voulez-vous rétirer?"));
    form.setText("TextRetrait", "125");
    click(form.window(), "BoutonRetrait");
    CHECK_EQ(form.text("LabelMessage"), std::string("Valeur arrondi à 120"));
    CHECK_EQ(form.text("Label100"), std::string("1"));
    CHECK_EQ(form.till().piles[0], static_cast<Amount>(19));
}

void splitFontsAndBeep()
{
    splitdesk::Form1 form;
    checkFonts(form.window(), {{"Command1", 8, FW_NORMAL}, {"Label2", 24, FW_NORMAL}, {"Label1", 12, FW_BOLD}});
    int beeps = 0;
    form.setBeep([&beeps] { ++beeps; });
    form.show();
    form.setText("Text1", "125");
    click(form.window(), "Command1");
    CHECK_EQ(form.text("Text1"), std::string("120"));
    CHECK_EQ(beeps, 0);
    form.setText("Text1", "cent vingt");
    click(form.window(), "Command1");
    CHECK_EQ(form.text("Label2"), std::string());
    CHECK_EQ(beeps, 1);
}

// The text of the window's live region, the STATIC control it never shows,
// which is what a screen reader reads when told that the region changed.
std::string liveRegionText(HWND window)
{
    HWND region = nullptr;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            if (std::wstring(kind) != L"Static" || IsWindowVisible(child))
                return TRUE;
            *reinterpret_cast<HWND *>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&region));
    if (!CHECK(region))
        return {};
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(region)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(region, text.data(), static_cast<int>(text.size()))));
    return wintest::narrow(text);
}

// The sentence also raised as a UI Automation notification, where the
// system raises them; heard through the window's test hook.
struct HeardNotification
{
    HeardNotification()
    {
        said = {};
        raised = false;
        testhooks::notified = [](const testhooks::Notification &notification) {
            said = notification.text;
            raised = true;
        };
    }
    ~HeardNotification() { testhooks::notified = nullptr; }
    HeardNotification(const HeardNotification &) = delete;
    HeardNotification &operator=(const HeardNotification &) = delete;

    static inline std::wstring said;
    static inline bool raised = false;
};

// Where the system raises no UI Automation notifications, the live region
// alone was heard.
void skipUnlessNotified(bool notified)
{
    if (!notified)
        wintest::skip("the sentences raised as UI Automation notifications",
                      "none was raised here (no UiaRaiseNotificationEvent); the live region's text was checked");
}

// The cases of tests/data/withdrawals.tsv, the table the Qt and web
// editions' tests read too, each in a window of its own from a full till.
void tillTableCases()
{
    const CaseTable table(CASES_DIR "/withdrawals.tsv", 6);
    if (!CHECK_IN(table.error().empty(), table.error()))
        return;
    bool notified = false;
    const char *const paidLabels[] = {"Label100", "Label50", "Label20", "Label10"};
    const char *const leftLabels[] = {"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"};
    for (const std::vector<std::string> &row : table.rows()) {
        const std::string &name = row[0];
        const std::vector<std::string> typed = CaseTable::split(row[1], '|');
        const std::vector<std::string> paid = CaseTable::split(row[2], ',');
        const std::vector<std::string> left = CaseTable::split(row[4], ',');
        if (!CHECK_IN(paid.size() == 4 && left.size() == 4, name + ": four notes in the table"))
            continue;
        const HeardNotification heard;
        tilldesk::Form1 form;
        form.show();
        pump();
        for (const std::string &text : typed) {
            form.setText("TextRetrait", text);
            click(form.window(), "BoutonRetrait");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            CHECK_EQ_IN(form.text(paidLabels[i]), paid[i], name + ": " + paidLabels[i]);
            CHECK_EQ_IN(form.text(leftLabels[i]), left[i], name + ": " + leftLabels[i]);
        }
        CHECK_EQ_IN(form.text("LabelMessage"), row[3], name + ": the message");
        CHECK_EQ_IN(form.text("TextRetrait"), typed.back(), name + ": the box keeps what was typed");
        CHECK_EQ_IN(liveRegionText(form.window().hwnd()), row[5], name + ": the live region");
        if (heard.raised)
            CHECK_EQ_IN(wintest::narrow(heard.said), row[5], name + ": the UI Automation notification");
        notified |= heard.raised;
    }
    skipUnlessNotified(notified);
}

// The cases of tests/data/breakdowns.tsv, each in a window of its own.
void splitTableCases()
{
    const CaseTable table(CASES_DIR "/breakdowns.tsv", 6);
    if (!CHECK_IN(table.error().empty(), table.error()))
        return;
    bool notified = false;
    const char *const countLabels[] = {"Label2", "Label3", "Label4", "Label5"};
    for (const std::vector<std::string> &row : table.rows()) {
        const std::string &name = row[0];
        const std::vector<std::string> counts = CaseTable::split(row[3], ',');
        if (!CHECK_IN(counts.size() == 4 && (row[5].empty() || row[5] == "beep"), name + ": a case the test reads"))
            continue;
        const HeardNotification heard;
        splitdesk::Form1 form;
        long long beeps = 0;
        form.setBeep([&beeps] { ++beeps; });
        form.show();
        pump();
        form.setText("Text1", row[1]);
        click(form.window(), "Command1");
        CHECK_EQ_IN(form.text("Text1"), row[2], name + ": the box after");
        for (std::size_t i = 0; i < 4; ++i)
            CHECK_EQ_IN(form.text(countLabels[i]), counts[i], name + ": " + countLabels[i]);
        CHECK_EQ_IN(beeps, row[5] == "beep" ? 1LL : 0LL, name + ": beeps");
        CHECK_EQ_IN(liveRegionText(form.window().hwnd()), row[4], name + ": the live region");
        if (heard.raised)
            CHECK_EQ_IN(wintest::narrow(heard.said), row[4], name + ": the UI Automation notification");
        notified |= heard.raised;
    }
    skipUnlessNotified(notified);
}

void tillFocusComesBack()
{
    tilldesk::Form1 form;
    form.show();
    pump();
    HWND box = form.window().control("TextRetrait");
    HWND ok = form.window().control("BoutonRetrait");
    CHECK(GetFocus() == box);
    leaveAndComeBack(form.window().hwnd());
    CHECK(GetFocus() == box);
    SetFocus(ok);
    leaveAndComeBack(form.window().hwnd());
    CHECK(GetFocus() == ok);
    ShowWindow(form.window().hwnd(), SW_MINIMIZE);
    pump();
    ShowWindow(form.window().hwnd(), SW_RESTORE);
    SetActiveWindow(form.window().hwnd());
    pump();
    CHECK(GetFocus() == ok);
}

void tillDpiChanges()
{
    tilldesk::Form1 form;
    HWND window = form.window().hwnd();
    form.show();
    pump();
    const UINT start = GetDpiForWindow(window);
    SIZE at144{};
    CHECK(SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&at144)) == TRUE);
    RECT expected{0, 0, 939, 449};
    AdjustWindowRectExForDpi(&expected, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), 144);
    CHECK_EQ(static_cast<long long>(at144.cx), static_cast<long long>(expected.right - expected.left));
    CHECK_EQ(static_cast<long long>(at144.cy), static_cast<long long>(expected.bottom - expected.top));

    // Wine counts no GDI objects (GetGuiResources gives 0 there); the
    // fonts themselves show it too: each control holds a live font after
    // every change, and the fonts of the change before are gone.
    const long long before = gdiObjects();
    std::printf("GDI objects before: %lld\n", before);
    const auto fontOf = [](HWND control) { return reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)); };
    HWND prompt = form.window().control("Label1");
    RECT suggested{};
    for (int change = 0; change < 50; ++change) {
        const UINT dpi = change % 2 == 0 ? 144 : start;
        const HGDIOBJ previous = fontOf(prompt);
        suggested = moveToDpi(window, dpi, 10 + change, 20 + change);
        for (const char *name : {"Label1", "TextRetrait", "BoutonRetrait", "Label100", "LabelPile100"})
            CHECK_EQ_IN(static_cast<long long>(GetObjectType(fontOf(form.window().control(name)))),
                        static_cast<long long>(OBJ_FONT), name);
        CHECK(fontOf(prompt) != previous);
        CHECK_EQ(static_cast<long long>(GetObjectType(previous)), 0LL);
    }
    pump();
    std::printf("GDI objects after 50 changes: %lld\n", gdiObjects());
    if (underWine() && before == 0)
        wintest::skipUnderWine("the GDI object count after 50 DPI changes",
                               "GetGuiResources counts none there; each old font is checked gone instead");
    else
        CHECK_EQ(gdiObjects(), before);
    RECT placed;
    GetWindowRect(window, &placed);
    CHECK_EQ(static_cast<long long>(placed.left), static_cast<long long>(suggested.left));
    CHECK_EQ(static_cast<long long>(placed.top), static_cast<long long>(suggested.top));
    CHECK_EQ(static_cast<long long>(placed.right), static_cast<long long>(suggested.right));
    RECT client;
    GetClientRect(window, &client);
    CHECK_EQ(static_cast<long long>(client.right), start == 96 ? 626LL : 939LL);
}

void tillAmountBoxNamed()
{
    // The annotations the system took and refused, heard through the
    // window's test hook once it has been shown.
    static testhooks::Annotations annotations;
    annotations = {};
    testhooks::annotated = [](const testhooks::Annotations &given) { annotations = given; };
    tilldesk::Form1 form;
    form.show();
    testhooks::annotated = nullptr;
    // Every annotation is given: the four pictures' names and roles, the
    // nine counts' and message's descriptions, and the live region; the
    // box needs none. Windows takes them all; Wine's service refuses
    // every one (it answers E_NOTIMPL).
    std::printf("annotations taken %d, refused %d\n", annotations.taken, annotations.refused);
    CHECK_EQ(static_cast<long long>(annotations.taken + annotations.refused), 18LL);
    // Wine's accessibility service refuses every annotation (E_NOTIMPL).
    if (underWine() && annotations.taken == 0)
        wintest::skipUnderWine("the annotations taken", "its accessibility service refuses every one (E_NOTIMPL)");
    else
        CHECK_EQ(static_cast<long long>(annotations.taken), 18LL);
    IAccessible *box = nullptr;
    if (!CHECK(SUCCEEDED(AccessibleObjectFromWindow(form.window().control("TextRetrait"), OBJID_CLIENT,
                                                    __uuidof(IAccessible), reinterpret_cast<void **>(&box)))))
        return;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT named = box->get_accName(self, &name);
    std::printf("get_accName: 0x%08lx \"%s\"\n", static_cast<unsigned long>(named),
                name ? wintest::narrow(name).c_str() : "");
    // Named by the system's own rule, from the label stacked just above
    // it, on Windows and Wine alike.
    CHECK_EQ(static_cast<long long>(named), static_cast<long long>(S_OK));
    CHECK_EQ(std::wstring(name ? name : L""), std::wstring(L"Combien voulez-vous rétirer?"));
    SysFreeString(name);
    box->Release();
}

void tillPicturesSharp()
{
    tilldesk::Form1 form;
    form.show();
    pump();
    const UINT dpi = GetDpiForWindow(form.window().hwnd());
    for (const auto &[control, picture] : {std::pair{"Image10", L"note10"}, std::pair{"Image100", L"note100"}}) {
        HWND box = form.window().control(control);
        RECT area;
        GetClientRect(box, &area);
        const int width = area.right;
        const int height = area.bottom;
        const auto shown = pixelsOf(width, height, [box, width, height](HDC memory) {
            HDC drawn = GetDC(box);
            BitBlt(memory, 0, 0, width, height, drawn, 0, 0, SRCCOPY);
            ReleaseDC(box, drawn);
        });
        const std::wstring twice = std::wstring(picture) + L"@2x";
        const double fromSingle = meanDifference(shown, resourceAt(picture, width, height));
        const double fromTwice = meanDifference(shown, resourceAt(twice.c_str(), width, height));
        std::printf("%s at %u dpi: %dx%d, %.2f from the 1x picture, %.2f from the 2x\n", control, dpi, width, height,
                    fromSingle, fromTwice);
        if (dpi == 96) {
            // The picture's own pixels, one to one.
            CHECK_IN(fromSingle == 0.0, control);
        } else {
            // From the picture at twice the size, never the small one
            // blown up.
            CHECK_IN(fromTwice < 1.0 && fromSingle > 2 * fromTwice, control);
        }
    }
}

void failingHandler()
{
    class Failing : public Form
    {
    public:
        Failing()
            : Form(noteLayout())
        {
            onClick("BoutonRetrait", [] { throw std::runtime_error("amount arithmetic left the 16-bit range"); });
        }
    };
    const std::wstring &said = closeTheNextMessageBox();
    HWND window = nullptr;
    char name[] = "tst_win32window";
    char *argv[] = {name, nullptr};
    // The click comes through the program's own event loop, once the window
    // is shown, as the user's would.
    const int status =
        FormApplication::run(1, argv, {"tilldesk", "1.00", "fr.banquetalvo.tilldesk", "A test."}, [&window] {
            auto form = std::make_unique<Failing>();
            window = form->window().hwnd();
            PostMessageW(form->window().control("BoutonRetrait"), BM_CLICK, 0, 0);
            return form;
        });
    CHECK_EQ(said, std::wstring(L"Le programme a rencontré une erreur et va se fermer.\n\n"
                                L"amount arithmetic left the 16-bit range"));
    CHECK(!IsWindow(window));
    CHECK_EQ(static_cast<long long>(status), 1LL);
}

// The top-level windows of this thread that are still there.
int windowsLeft()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t kind[32] = {};
            GetClassNameW(window, kind, 32);
            if (std::wstring(kind) == L"BanqueTalvoForm")
                ++*reinterpret_cast<int *>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The till's layout with one of its pictures, the last one or the one
// `fromLast` before it, renamed to one the program does not have: the
// window fails while it makes its controls.
FormDescription layoutWithAMissingPicture(int fromLast = 0)
{
    FormDescription description = noteLayout();
    for (auto it = description.controls.rbegin(); it != description.controls.rend(); ++it) {
        if (it->kind == ControlKind::Picture && fromLast-- == 0) {
            it->picture = "note15";
            break;
        }
    }
    return description;
}

// The bitmaps and fonts this program gets from the system while one is
// alive: its own import table's LoadImageW and CreateFontW go through a
// recorder. A handle destroyed since is no object any more, which Wine,
// that counts no GDI objects, reports too.
class GdiRecorder
{
public:
    GdiRecorder()
    {
        s_bitmaps.clear();
        s_fonts.clear();
        m_loadImage = patch("user32.dll", "LoadImageW", reinterpret_cast<void *>(&loadImage));
        m_createFont = patch("gdi32.dll", "CreateFontW", reinterpret_cast<void *>(&createFont));
        s_realLoadImage = reinterpret_cast<decltype(&LoadImageW)>(m_loadImage.second);
        s_realCreateFont = reinterpret_cast<decltype(&CreateFontW)>(m_createFont.second);
    }
    ~GdiRecorder()
    {
        restore(m_loadImage);
        restore(m_createFont);
    }
    GdiRecorder(const GdiRecorder &) = delete;
    GdiRecorder &operator=(const GdiRecorder &) = delete;

    bool recording() const { return m_loadImage.first && m_createFont.first; }
    const std::vector<HGDIOBJ> &bitmaps() const { return s_bitmaps; }
    const std::vector<HGDIOBJ> &fonts() const { return s_fonts; }

private:
    using Slot = std::pair<void **, void *>; // the import's place, and what was there

    static HANDLE WINAPI loadImage(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags)
    {
        const HANDLE image = s_realLoadImage(instance, name, type, width, height, flags);
        if (image && type == IMAGE_BITMAP)
            s_bitmaps.push_back(image);
        return image;
    }
    static HFONT WINAPI createFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                   DWORD underline, DWORD strikeOut, DWORD charSet, DWORD precision, DWORD clip,
                                   DWORD quality, DWORD pitch, LPCWSTR face)
    {
        const HFONT font = s_realCreateFont(height, width, escapement, orientation, weight, italic, underline,
                                            strikeOut, charSet, precision, clip, quality, pitch, face);
        if (font)
            s_fonts.push_back(font);
        return font;
    }

    // The slot of this program's import table that holds `function` of
    // `library`, set to `replacement`.
    static Slot patch(const char *library, const char *function, void *replacement)
    {
        auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
        const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS *>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER *>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY &imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        const auto real = reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleA(library), function));
        for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); entry->Name;
             ++entry) {
            if (lstrcmpiA(reinterpret_cast<const char *>(base + entry->Name), library) != 0)
                continue;
            const auto *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(
                base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
            auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
            for (; slots->u1.Function; ++names, ++slots) {
                const bool named =
                    entry->OriginalFirstThunk && !IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)
                    && std::string_view(reinterpret_cast<const char *>(
                           reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData)->Name))
                           == function;
                if (!named && slots->u1.Function != real)
                    continue;
                auto **slot = reinterpret_cast<void **>(&slots->u1.Function);
                Slot found{slot, *slot};
                write(slot, replacement);
                return found;
            }
        }
        return {nullptr, nullptr};
    }
    static void write(void **slot, void *value)
    {
        DWORD previous = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
        *slot = value;
        VirtualProtect(slot, sizeof *slot, previous, &previous);
    }
    static void restore(const Slot &slot)
    {
        if (slot.first)
            write(slot.first, slot.second);
    }

    static inline std::vector<HGDIOBJ> s_bitmaps;
    static inline std::vector<HGDIOBJ> s_fonts;
    static inline decltype(&LoadImageW) s_realLoadImage = nullptr;
    static inline decltype(&CreateFontW) s_realCreateFont = nullptr;
    Slot m_loadImage;
    Slot m_createFont;
};

// Every handle recorded is no GDI object any more.
void checkAllGone(const std::vector<HGDIOBJ> &handles, const char *what)
{
    for (const HGDIOBJ handle : handles)
        CHECK_EQ_IN(static_cast<long long>(GetObjectType(handle)), 0LL, what);
}

// A form that fails once its window is made, with its fonts: a handler
// for a button it has not.
class FailingOnceBuilt : public Form
{
public:
    FailingOnceBuilt()
        : Form(noteLayout())
    {
        onClick("BoutonAnnuler", [] {});
    }
};

void windowThatCannotBeBuilt()
{
    // Each of the four pictures missing in turn: whatever order the window
    // makes them in, the others it made first are gone with it.
    static const FormDescription descriptions[] = {layoutWithAMissingPicture(0), layoutWithAMissingPicture(1),
                                                   layoutWithAMissingPicture(2), layoutWithAMissingPicture(3)};
    const long long before = gdiObjects();
    long long made = 0;
    for (const FormDescription &description : descriptions) {
        GdiRecorder recorder;
        if (!CHECK(recorder.recording()))
            return;
        std::string what;
        try {
            Form form(description);
        } catch (const std::runtime_error &error) {
            what = error.what();
        }
        CHECK_EQ(what, std::string("missing picture note15"));
        CHECK_EQ(static_cast<long long>(windowsLeft()), 0LL);
        made += static_cast<long long>(recorder.bitmaps().size());
        checkAllGone(recorder.bitmaps(), "a picture of the window that failed");
    }
    // None, one, two and three pictures made before the missing one.
    CHECK_EQ(made, 6LL);
    {
        GdiRecorder recorder;
        std::string what;
        try {
            FailingOnceBuilt form;
        } catch (const std::invalid_argument &error) {
            what = error.what();
        }
        CHECK_EQ(what, std::string("no button named BoutonAnnuler"));
        CHECK_EQ(static_cast<long long>(windowsLeft()), 0LL);
        // The four pictures, and the three fonts the layout names.
        CHECK_EQ(static_cast<long long>(recorder.bitmaps().size()), 4LL);
        CHECK_EQ(static_cast<long long>(recorder.fonts().size()), 3LL);
        checkAllGone(recorder.bitmaps(), "a picture of the form that failed");
        checkAllGone(recorder.fonts(), "a font of the form that failed");
    }
    if (underWine() && before == 0)
        wintest::skipUnderWine("the GDI object count after a failed build",
                               "GetGuiResources counts none there; the handles are checked gone instead");
    else
        CHECK_EQ(gdiObjects(), before);
}

void runTellsWhatEscapes()
{
    const std::wstring &said = closeTheNextMessageBox();
    static const FormDescription description = layoutWithAMissingPicture();
    char name[] = "tst_win32window";
    char *argv[] = {name, nullptr};
    const int status = FormApplication::run(1, argv, {"tilldesk", "1.00", "fr.banquetalvo.tilldesk", "A test."},
                                            [] { return std::make_unique<Form>(description); });
    CHECK_EQ(static_cast<long long>(status), 1LL);
    CHECK_EQ(said, std::wstring(L"Le programme a rencontré une erreur et va se fermer.\n\nmissing picture note15"));
    CHECK_EQ(static_cast<long long>(windowsLeft()), 0LL);
}

} // namespace

int main()
{
    const std::pair<const char *, void (*)()> tests[] = {
        {"tilldesk window: fonts", tillFonts},
        {"tilldesk window: laid out at the screen's DPI", tillLaidOutAtScreenDpi},
        {"tilldesk window: the size of its layout, with focus cues as a dialog's", tillFixedSizeWindow},
        {"tilldesk window: built in place, its icons given after the first paint", tillBuiltInPlace},
        {"tilldesk window: icons drawn for the screen's DPI, and again when it changes", tillIconsForTheDpi},
        {"tilldesk window: each result raised as a UI Automation notification", tillAnnouncedTheWindows10Way},
        {"tilldesk window: Load before the first show, texts through UTF-16", tillLoadBeforeFirstShow},
        {"splitdesk window: fonts, and the beep for text that is not an amount", splitFontsAndBeep},
        {"tilldesk window: each case of tests/data/withdrawals.tsv", tillTableCases},
        {"splitdesk window: each case of tests/data/breakdowns.tsv", splitTableCases},
        {"tilldesk window: the focus comes back where it was, after another window and after minimising",
         tillFocusComesBack},
        {"tilldesk window: DPI changes in the suggested rectangle, with no GDI object left behind", tillDpiChanges},
        {"tilldesk window: the amount box named by its prompt", tillAmountBoxNamed},
        {"tilldesk window: the note pictures sharp at the screen's DPI", tillPicturesSharp},
        {"a handler that fails: a message box naming it, and the program ends with status 1", failingHandler},
        {"a window that cannot be built: nothing left behind", windowThatCannotBeBuilt},
        {"what escapes while the program starts: a message box, and status 1", runTellsWhatEscapes},
    };
    for (const auto &[name, test] : tests)
        wintest::section(name, test);
    std::printf("%d failure(s)\n", wintest::failureCount);
    return wintest::failureCount == 0 ? 0 : 1;
}
