// The installed Windows programs, seen from outside as a user's tools see
// them: started from Program Files, their window found by its title, their
// controls read and pressed through the standard Win32 messages.
//   tst_installed TILLDESK.EXE SPLITDESK.EXE

#include "layoutpixels.h"
#include "shownwindow.h"
#include "startedprogram.h"
#include "wintest.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// Drives two installed programs from another process and compares what they show with expected
// values. wmain runs the till checks, then the breakdown checks, then the command line checks for
// both. The window checks start a program, match its controls to a table of places, and then read
// or press those controls by name. That matching has to come first, because lookups by name use
// the map it fills. Amounts go in through window messages, while the focus checks use real key
// input and the picture checks read the screen, so the window must be in front and uncovered for
// them.
struct Expected
{
    const char *name;
    const wchar_t *kind;
    RECT rect; // left, top, right, bottom in client pixels at 96 dpi
};

// The layout in pixels, from the table written by hand from the twips of
// the stored layout; the breakdown window has the controls with a
// counterpart there.
std::vector<Expected> layout(bool split)
{
    // Indexed by the numeric value of place.kind, so the entries must stay in the order of that
    // enumeration. Two kinds share the class Static; checkWindow tells them apart later by their
    // style.
    static const wchar_t *const classes[] = {L"Button", L"Edit", L"Static", L"Static"};
    std::vector<Expected> expected;
    for (const layoutpixels::Place &place : layoutpixels::controls) {
        // A null name means the control does not exist in the program asked for, and the place is
        // skipped. The stored width and height become right and bottom edges here, since
        // findControls compares whole rectangles.
        if (const char *name = split ? place.split : place.till)
            expected.push_back({name, classes[static_cast<int>(place.kind)],
                                RECT{place.left, place.top, place.left + place.width, place.top + place.height}});
    }
    return expected;
}
const std::vector<Expected> tillLayout = layout(false);
const std::vector<Expected> splitLayout = layout(true);

// Asks the control itself with WM_GETTEXT, because GetWindowTextW does not fetch the text of a
// control that belongs to another process.
std::string text(HWND control)
{
    // One character more than the reported length leaves room for the terminating null. The count
    // returned by WM_GETTEXT excludes that null, so the resize below cuts it off before the text
    // is converted.
    std::wstring buffer(static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    const LRESULT length = SendMessageW(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(length));
    return wintest::narrow(buffer);
}

// Converts in two passes, the first to learn the length and the second to fill the string. The
// source length is passed explicitly, so no terminating null is counted. For empty input both
// calls return 0 and the result is empty.
std::wstring widen(const std::string &utf8)
{
    std::wstring out(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), int(out.size()));
    return out;
}

// A running program and its window's controls, by their stored names.
class Program
{
public:
    explicit Program(const std::wstring &path)
        : m_started(path)
    {
    }

    HWND window() const { return m_started.window(); }
    DWORD thread() const { return m_started.thread(); }

    // Matches each visible control to its row of the layout by its place.
    bool findControls(const std::vector<Expected> &layout)
    {
        // The callback is a plain function pointer and cannot capture, so the vector travels
        // through the LPARAM. Returning TRUE keeps the enumeration going, and hidden children are
        // left out of both the count and the matching.
        std::vector<HWND> children;
        EnumChildWindows(
            window(),
            [](HWND child, LPARAM list) -> BOOL {
                if (IsWindowVisible(child))
                    reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&children));
        // A wrong count is recorded but does not stop the matching. It is what reveals a visible
        // control that has no row in the layout, since the loop below goes through the rows and
        // not the children.
        CHECK_EQ(static_cast<long long>(children.size()), static_cast<long long>(layout.size()));
        for (const Expected &expected : layout) {
            HWND found = nullptr;
            for (HWND child : children) {
                RECT rect;
                GetWindowRect(child, &rect);
                // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points
                // turns it into client coordinates of the program's window, which is how the
                // layout states its places; the comparison after it is exact, with no tolerance.
                MapWindowPoints(nullptr, window(), reinterpret_cast<POINT *>(&rect), 2);
                if (EqualRect(&rect, &expected.rect))
                    found = child;
            }
            if (!CHECK_EQ_IN(found != nullptr, true, std::string("a control at the place of ") + expected.name))
                return false;
            wchar_t kind[32] = {};
            GetClassNameW(found, kind, 32);
            CHECK_EQ_IN(std::wstring(kind), std::wstring(expected.kind), expected.name);
            // The control is stored even when its class was wrong, so later checks can still use
            // it. When a place has no control the method returns false, and the map then holds
            // just the rows matched before it.
            m_controls[expected.name] = found;
        }
        return true;
    }

    // at() throws std::out_of_range for a name that findControls has not stored, so that method
    // must have succeeded before any lookup by name.
    HWND operator[](const std::string &name) const { return m_controls.at(name); }
    std::string caption(const std::string &name) const { return text((*this)[name]); }

    // What a user does: the amount into the box, then a click on "Ok".
    void press(const std::string &box, const std::string &button, const std::string &typed) const
    {
        // SendMessageW returns after the other process has handled the message. The converted
        // string therefore lives long enough, and once the click returns the labels can be read
        // without a pause.
        SendMessageW((*this)[box], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(typed).c_str()));
        SendMessageW((*this)[button], BM_CLICK, 0, 0);
    }

    HWND focus() const
    {
        // GetFocus would see just the calling thread's own windows, so the focus is read from the
        // state of the program's window thread. cbSize must be set for the call to work; if the
        // call fails, hwndFocus stays null from the initialisation and matches no control.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread(), &info);
        return info.hwndFocus;
    }

    // Closing the window ends the program, successfully.
    void close() { CHECK_EQ(m_started.close(), 0LL); }

private:
    StartedProgram m_started;
    std::map<std::string, HWND> m_controls;
};

// Sends real key input, which goes to whichever window has the keyboard focus at that moment, so
// the program must already be in the foreground. With shift the sequence is Shift down, key down,
// key up, Shift up; releasing Shift last keeps it held for the whole stroke.
void key(WORD virtualKey, bool shift = false)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD vk, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(virtualKey, 0);
    add(virtualKey, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // SendInput returns once the events are queued, not once they are handled. The pause gives the
    // program time to react before the caller looks at the focus or a label.
    Sleep(300);
}

// Besides checking the frame and styles, this fills the program's map of controls through
// findControls. The caption, keyboard and picture checks that the callers run afterwards depend on
// it.
void checkWindow(Program &program, const std::vector<Expected> &layout, const char *button, const char *amountBox)
{
    RECT client;
    GetClientRect(program.window(), &client);
    // The left and top of a client rectangle are zero, so its right and bottom are the width and
    // height.
    CHECK_EQ(static_cast<long long>(client.right), static_cast<long long>(layoutpixels::clientWidth));
    CHECK_EQ(static_cast<long long>(client.bottom), static_cast<long long>(layoutpixels::clientHeight));
    // The size of its layout: no sizing border and no maximise box.
    const auto frame = static_cast<DWORD>(GetWindowLongW(program.window(), GWL_STYLE));
    CHECK_EQ(static_cast<long long>(frame & (WS_THICKFRAME | WS_MAXIMIZEBOX)), 0LL);
    CHECK_EQ(static_cast<long long>(frame & (WS_MINIMIZEBOX | WS_CLIPCHILDREN)),
             static_cast<long long>(WS_MINIMIZEBOX | WS_CLIPCHILDREN));
    if (!program.findControls(layout))
        return;

    const auto style = [&program](const char *name) { return GetWindowLongW(program[name], GWL_STYLE); };
    // A plain push button, not the default one, so Enter in the box does
    // not press it.
    CHECK_EQ(static_cast<long long>(style(button) & BS_TYPEMASK), static_cast<long long>(BS_PUSHBUTTON));
    CHECK(SendMessageW(program[button], WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    CHECK(SendMessageW(program[amountBox], EM_GETLIMITTEXT, 0, 0) >= 0x7ffffffe);
    for (const Expected &expected : layout) {
        if (std::wstring(expected.kind) != L"Static")
            continue;
        // The mask isolates the type from flag bits such as SS_NOPREFIX, which share the same
        // style word and would otherwise spoil the comparison.
        const LONG kind = style(expected.name) & SS_TYPEMASK;
        if (std::string(expected.name).starts_with("Image")) {
            // Drawn by the window from the bitmap that suits the density.
            CHECK_EQ_IN(static_cast<long long>(kind), static_cast<long long>(SS_OWNERDRAW), expected.name);
        } else {
            CHECK_EQ_IN(static_cast<long long>(kind), static_cast<long long>(SS_LEFT), expected.name);
            // Without SS_NOPREFIX a static control takes an ampersand in its text as an underline
            // mark instead of showing it.
            CHECK_EQ_IN((style(expected.name) & SS_NOPREFIX) != 0, true, expected.name);
        }
    }
    CHECK_EQ(program.caption("Label1"), std::string("Combien voulez-vous rétirer?"));
    CHECK_EQ(program.caption(button), std::string("Ok"));
    CHECK_EQ(program.caption(amountBox), std::string());
}

// Tab and Shift+Tab go between the box and "Ok"; Enter in the box presses
// nothing, Enter on "Ok" presses it.
void checkKeyboard(Program &program, const char *button, const char *amountBox, const char *countLabel)
{
    // The box must hold the focus from the start, before any key is sent. The steps below rely on
    // that: Tab goes to the button and, with two stops in the cycle, a second Tab comes back to
    // the box; Shift+Tab makes the same round trip.
    CHECK(program.focus() == program[amountBox]);
    SetForegroundWindow(program.window());
    Sleep(300);
    key(VK_TAB);
    CHECK(program.focus() == program[button]);
    key(VK_TAB);
    CHECK(program.focus() == program[amountBox]);
    key(VK_TAB, true);
    CHECK(program.focus() == program[button]);
    key(VK_TAB, true);
    CHECK(program.focus() == program[amountBox]);

    // 180 is 100 + 50 + 20 + 10, so one press puts "1" in the label of the hundreds. The label is
    // still empty after Enter in the box, which proves that nothing was pressed; Tab then moves to
    // the button, where Enter does press it.
    SendMessageW(program[amountBox], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"180"));
    key(VK_RETURN);
    CHECK_EQ(program.caption(countLabel), std::string());
    key(VK_TAB);
    key(VK_RETURN);
    CHECK_EQ(program.caption(countLabel), std::string("1"));
}

// The note pictures as they are on the screen, pixel for pixel, against the
// bitmaps built from the same committed JPEGs.
void checkPictures(Program &program, const std::vector<std::pair<const char *, const wchar_t *>> &pictures)
{
    // The device context of the whole screen is used, so the comparison sees what is really
    // displayed. Another window lying over a picture would show up as differing pixels.
    HDC screen = GetDC(nullptr);
    for (const auto &[name, resource] : pictures) {
        // The reference bitmap comes from this test's own resources, not from the program under
        // test. As a DIB section it keeps its stored colours instead of being converted to the
        // display's format.
        auto *bitmap = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        RECT rect;
        GetWindowRect(program[name], &rect);
        CHECK_EQ_IN(static_cast<long long>(rect.right - rect.left), static_cast<long long>(info.bmWidth), name);
        CHECK_EQ_IN(static_cast<long long>(rect.bottom - rect.top), static_cast<long long>(info.bmHeight), name);

        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = info.bmWidth;
        // A negative height asks for rows from the top down. Both images are read with this same
        // header, so one index means the same pixel in both buffers. At 32 bits a pixel fills one
        // DWORD and rows need no padding, which makes width times height the exact buffer size.
        format.bmiHeader.biHeight = -info.bmHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        const std::size_t count = static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight);
        std::vector<DWORD> expected(count), shown(count);
        HDC memory = CreateCompatibleDC(screen);
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(info.bmHeight), expected.data(), &format, DIB_RGB_COLORS);
        HBITMAP grab = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
        HGDIOBJ old = SelectObject(memory, grab);
        BitBlt(memory, 0, 0, info.bmWidth, info.bmHeight, screen, rect.left, rect.top, SRCCOPY);
        // GetDIBits requires that the bitmap is not selected into a device context, so the old one
        // is put back before the grabbed pixels are read. It also allows the bitmap to be deleted
        // below.
        SelectObject(memory, old);
        GetDIBits(memory, grab, 0, static_cast<UINT>(info.bmHeight), shown.data(), &format, DIB_RGB_COLORS);
        std::size_t differing = 0;
        // The top byte of a 32-bit BI_RGB pixel carries no colour and may differ between the two
        // sources, so just the lower three bytes are compared.
        for (std::size_t i = 0; i < count; ++i)
            differing += (expected[i] & 0xffffff) != (shown[i] & 0xffffff);
        CHECK_EQ_IN(static_cast<long long>(differing), 0LL, std::string("pixels that differ in ") + name);
        DeleteObject(grab);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
}

void checkFile(const std::wstring &path, const std::string &program)
{
    DWORD ignored = 0;
    // The size is 0 when the file has no version record. The buffer is then empty, the first check
    // below fails and the function returns without trying to read a record.
    std::vector<char> record(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    if (!CHECK(!record.empty()) || !CHECK(GetFileVersionInfoW(path.c_str(), 0, DWORD(record.size()), record.data())))
        return;
    const std::pair<const wchar_t *, std::string> strings[] = {
        {L"ProductName", program}, {L"InternalName", program},  {L"OriginalFilename", program + ".exe"},
        {L"FileVersion", "1.00"},  {L"ProductVersion", "1.00"},
    };
    for (const auto &[key, expected] : strings) {
        wchar_t *value = nullptr;
        UINT length = 0;
        // The strings of a version record are filed under a language and code page, here 040904B0.
        // A record stored under another pair would give "(none)" for each name in the table.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        // The pointer returned points into the record buffer, so it must not be freed and is valid
        // while that vector lives. It stays null when the string is missing.
        VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void **>(&value), &length);
        CHECK_EQ_IN(value ? wintest::narrow(value) : std::string("(none)"), expected, wintest::narrow(key));
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (CHECK(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &length))) {
        // The high word holds the major number and the low word the minor one: MAKELONG(0, 1) is
        // 0x00010000, version 1.0. The other half of the number must be zero.
        CHECK_EQ(static_cast<long long>(fixed->dwFileVersionMS), static_cast<long long>(MAKELONG(0, 1)));
        CHECK_EQ(static_cast<long long>(fixed->dwFileVersionLS), 0LL);
    }

    // The icon: one group with a frame for each size Windows draws it at,
    // from 100 % to 200 % (a 256 px frame has 0 for its size).
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC group = module ? FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14)) : nullptr; // RT_GROUP_ICON
    if (CHECK(group != nullptr)) {
        const auto *bytes = static_cast<const BYTE *>(LockResource(LoadResource(module, group)));
        // The group starts with three WORDs, the last being the number of frames, hence offset 4.
        // Entries of 14 bytes follow from offset 6, each beginning with its width: the third is at
        // 6 + 14 * 2 = 34 and must read 24. The order of the frames counts too, as the lists are
        // compared whole.
        const WORD count = *reinterpret_cast<const WORD *>(bytes + 4);
        std::vector<int> sizes;
        for (WORD i = 0; i < count; ++i)
            sizes.push_back(bytes[6 + 14 * i]);
        CHECK(sizes == std::vector<int>({16, 20, 24, 32, 40, 48, 64, 0}));
    }
    if (module)
        FreeLibrary(module);
}

void checkTill(const std::wstring &path)
{
    wintest::section("tilldesk: window, controls and keyboard", [&] {
        Program program(path);
        if (!program.window())
            return;
        checkWindow(program, tillLayout, "BoutonRetrait", "TextRetrait");
        // These start values hold only for a till that has paid nothing, so they are read before
        // checkKeyboard, which withdraws 180.
        for (const char *name : {"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"})
            CHECK_EQ_IN(program.caption(name), std::string("20"), name);
        for (const char *name : {"Label100", "Label50", "Label20", "Label10", "LabelMessage"})
            CHECK_EQ_IN(program.caption(name), std::string(), name);
        checkKeyboard(program, "BoutonRetrait", "TextRetrait", "Label100");
        checkPictures(
            program,
            {{"Image10", L"note10"}, {"Image20", L"note20"}, {"Image50", L"note50"}, {"Image100", L"note100"}});
        program.close();
    });

    wintest::section("tilldesk: withdrawals", [&] {
        // A second process is started so that the piles are full again, since the step table
        // counts down from 20 of each note.
        Program program(path);
        if (!program.window() || !program.findControls(tillLayout))
            return;
        struct Step
        {
            std::string typed;
            // Paid and left both run from the 100 note down to the 10 note, in the order of the
            // label arrays below. A refused amount leaves the paid labels empty, while an accepted
            // one shows "0" for a note that was not used.
            std::array<std::string, 4> paid;
            std::string message;
            std::array<std::string, 4> left;
        };
        // The rows form one sequence, and inserting or moving one changes the piles expected after
        // it. Three payments of 120 bring the 100 and 20 piles from 20 to 17. The till then holds
        // 1700 + 1000 + 340 + 200 = 3240, the maximum named when 3600 is refused.
        std::vector<Step> steps{
            {"125", {"1", "0", "1", "0"}, "Valeur arrondi à 120", {"19", "20", "19", "20"}},
            {"129,6", {"1", "0", "1", "0"}, "Valeur arrondi à 120", {"18", "20", "18", "20"}},
            {"120,0", {"1", "0", "1", "0"}, "", {"17", "20", "17", "20"}},
            {"  -15 ", {"0", "0", "0", "0"}, "Valeur arrondi à -10", {"17", "20", "17", "20"}},
            {"cent", {"", "", "", ""}, "Montant invalide", {"17", "20", "17", "20"}},
            {"99999", {"", "", "", ""}, "Montant invalide", {"17", "20", "17", "20"}},
            {"\xef\xbc\x91\xef\xbc\x92\xef\xbc\x90", {"", "", "", ""}, "Montant invalide", {"17", "20", "17", "20"}},
            {"3600", {"", "", "", ""}, "Pas assez d'argent en caisse : maximum 3240", {"17", "20", "17", "20"}},
        };
        // Twenty withdrawals of 10 empty the pile of tens, from 19 left after the first to 0 after
        // the last. The rows after this loop need that empty pile.
        for (int i = 1; i <= 20; ++i)
            steps.push_back({"10", {"0", "0", "0", "1"}, "", {"17", "20", "17", std::to_string(20 - i)}});
        // With no tens left, starting with a 50 would leave 10 that cannot be paid, so 60 must
        // come out as three 20 notes. The refused 30 then changes no pile, and 110 has to be paid
        // as 50 + 3 * 20 because 100 + 10 is impossible.
        steps.push_back({"60", {"0", "0", "3", "0"}, "", {"17", "20", "14", "0"}});
        steps.push_back(
            {"30", {"", "", "", ""}, "Montant non disponible avec les billets en caisse", {"17", "20", "14", "0"}});
        steps.push_back({"110", {"0", "1", "3", "0"}, "", {"17", "19", "11", "0"}});
        // Longer than an edit box takes unless its limit is lifted.
        steps.push_back(
            {std::string(39997, '0') + "125", {"1", "0", "1", "0"}, "Valeur arrondi à 120", {"16", "19", "10", "0"}});
        steps.push_back({std::string(40000, '9'), {"", "", "", ""}, "Montant invalide", {"16", "19", "10", "0"}});

        const std::array<const char *, 4> paid{"Label100", "Label50", "Label20", "Label10"};
        const std::array<const char *, 4> left{"LabelPile100", "LabelPile50", "LabelPile20", "LabelPile10"};
        for (const Step &step : steps) {
            program.press("TextRetrait", "BoutonRetrait", step.typed);
            // Just the first 20 characters go into the failure message, as some steps type 40000.
            const std::string context = "after " + step.typed.substr(0, 20);
            for (std::size_t i = 0; i < 4; ++i) {
                CHECK_EQ_IN(program.caption(paid[i]), step.paid[i], context + ", " + paid[i]);
                CHECK_EQ_IN(program.caption(left[i]), step.left[i], context + ", " + left[i]);
            }
            CHECK_EQ_IN(program.caption("LabelMessage"), step.message, context);
            // The box keeps what was typed.
            CHECK_EQ_IN(program.caption("TextRetrait").size(), step.typed.size(), context);
        }
        program.close();
    });
    wintest::section("tilldesk.exe: version record and icon", [&] { checkFile(path, "tilldesk"); });
}

void checkSplit(const std::wstring &path)
{
    wintest::section("splitdesk: window, controls and keyboard", [&] {
        Program program(path);
        if (!program.window())
            return;
        checkWindow(program, splitLayout, "Command1", "Text1");
        for (const char *name : {"Label2", "Label3", "Label4", "Label5"})
            CHECK_EQ_IN(program.caption(name), std::string(), name);
        checkKeyboard(program, "Command1", "Text1", "Label2");
        // The image numbers run against the note values here: Image1 is the 100 note and Image4
        // the 10 note.
        checkPictures(program,
                      {{"Image4", L"note10"}, {"Image3", L"note20"}, {"Image2", L"note50"}, {"Image1", L"note100"}});
        program.close();
    });

    wintest::section("splitdesk: breakdowns", [&] {
        Program program(path);
        if (!program.window() || !program.findControls(splitLayout))
            return;
        struct Step
        {
            std::string typed;
            // The text expected in the box after the press. Unlike the till, this program writes
            // the rounded amount back: "125" becomes "120", while "120,0" needs no rounding and
            // stays as typed, and so does an invalid entry.
            std::string box;
            std::array<const char *, 4> counts;
        };
        // Nothing is carried from one row to the next, so the counts follow from the amount alone.
        // For example 32767 is rounded to 32760, which is 327 * 100 + 50 + 10.
        const std::vector<Step> steps{
            {"125", "120", {"1", "0", "1", "0"}},
            {"180", "180", {"1", "1", "1", "1"}},
            {"32767", "32760", {"327", "1", "0", "1"}},
            {"-15", "-10", {"0", "0", "0", "0"}},
            {"129,6", "120", {"1", "0", "1", "0"}},
            {"120,0", "120,0", {"1", "0", "1", "0"}},
            {"9.5", "0", {"0", "0", "0", "0"}},
            {"cent", "cent", {"", "", "", ""}},
            {"7", "0", {"0", "0", "0", "0"}},
            {std::string(40000, '9'), std::string(40000, '9'), {"", "", "", ""}},
        };
        const std::array<const char *, 4> counts{"Label2", "Label3", "Label4", "Label5"};
        for (const Step &step : steps) {
            program.press("Text1", "Command1", step.typed);
            const std::string context = "after " + step.typed.substr(0, 20);
            CHECK_EQ_IN(program.caption("Text1"), step.box, context);
            for (std::size_t i = 0; i < 4; ++i)
                CHECK_EQ_IN(program.caption(counts[i]), std::string(step.counts[i]), context + ", " + counts[i]);
        }
        program.close();
    });
    wintest::section("splitdesk.exe: version record and icon", [&] { checkFile(path, "splitdesk"); });
}

// What a program started with `arguments` writes into the pipes it is
// given, and its exit status.
struct Answer
{
    // Remains -1 when the program could not be started. An exit code is an unsigned 32-bit value
    // widened to this type, so it can never be mistaken for that.
    long long status = -1;
    std::string output;
    std::string error;
};

std::string drain(HANDLE pipe)
{
    std::string text;
    char buffer[512];
    DWORD got = 0;
    // Reading ends when the last write handle of the pipe is closed and ReadFile fails. The caller
    // must therefore close its own copy of the write end first, or this loop would wait for ever.
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

Answer answerInPipes(const std::wstring &path, const std::wstring &arguments)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    // The pipes are created inheritable because the child needs the write ends. The read ends are
    // for this process alone and are taken out of the inheritance.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    // The quotes keep a path with spaces, such as one under Program Files, together as the first
    // argument. CreateProcessW may write into the command line, so it gets a modifiable string of
    // its own.
    std::wstring command = L"\"" + path + L"\" " + arguments;
    Answer answer;
    if (CHECK(CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                             &process))) {
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        answer.output = drain(outRead);
        answer.error = drain(errRead);
        // Both pipes are read to their end before this wait, since a child blocked on a full pipe
        // would never exit. The wait gives up after 20 seconds.
        WaitForSingleObject(process.hProcess, 20000);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        answer.status = status;
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        CloseHandle(outWrite);
        CloseHandle(errWrite);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return answer;
}

// The message box a program started with no standard output and no console
// shows instead: its text, once it is closed with OK.
std::string answerInMessageBox(const std::wstring &path, const std::wstring &arguments, long long &status)
{
    // No standard handles, and no console to attach to: this test lets go
    // of any it has (its own output goes to the pipes it was given).
    FreeConsole();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With this flag set and the handles left at zero, the child starts with null standard
    // handles. DETACHED_PROCESS below also keeps it from getting this process's console.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + path + L"\" " + arguments;
    if (!CHECK(CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                              &startup, &process)))
        return {};
    // A dialog window exists before its text does: the box counts once it
    // is shown.
    const auto isMessageBox = [](HWND window) {
        wchar_t kind[16] = {};
        GetClassNameW(window, kind, 16);
        // The class #32770 is shared by ordinary dialogs, so the window must also contain control
        // 0xFFFF, the one whose text is read below.
        return std::wstring(kind) == L"#32770" && IsWindowVisible(window) && GetDlgItem(window, 0xFFFF);
    };
    HWND box = nullptr;
    // Looks up to 200 times with 50 ms between, so it allows about 10 seconds for the box to
    // appear.
    for (int tries = 0; tries < 200 && !box; ++tries) {
        box = windowOf(process.dwProcessId, isMessageBox);
        if (!box)
            Sleep(50);
    }
    std::string text;
    if (CHECK(box)) {
        wchar_t said[512] = {};
        GetDlgItemTextW(box, 0xFFFF, said, 512);
        text = wintest::narrow(said);
        // Posted, not sent, so this process does not wait inside the box's closing; the wait on
        // the process below covers that.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    WaitForSingleObject(process.hProcess, 20000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    status = code;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return text;
}

void checkCommandLine(const std::wstring &path, const std::string &name)
{
    wintest::section((name + ".exe: the command line, into the output it was given").c_str(), [&] {
        const Answer version = answerInPipes(path, L"--version");
        CHECK_EQ(version.status, 0LL);
        // Text written on Windows ends its lines with CR LF.
        CHECK_EQ(version.output, name + " 1.00\r\n");
        const Answer help = answerInPipes(path, L"--help");
        CHECK_EQ(help.status, 0LL);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the help begins with the usage line, whatever follows it.
        CHECK(help.output.rfind("Usage: " + name + " [--help | --version]\r\n", 0) == 0);
        const Answer unknown = answerInPipes(path, L"foo");
        CHECK_EQ(unknown.status, 2LL);
        CHECK_EQ(unknown.output, std::string());
        CHECK_EQ(unknown.error,
                 name + ": unknown argument 'foo'\r\nTry '" + name + " --help' for more information.\r\n");
        // Read as typed, in UTF-16, and written back in UTF-8.
        const std::string hint = "\r\nTry '" + name + " --help' for more information.\r\n";
        CHECK_EQ(answerInPipes(path, L"--caf\u00e9").error, name + ": unknown argument '--caf\u00e9'" + hint);
        CHECK_EQ(answerInPipes(path, L"--\u041f\u0440\u0438\u0432\u0435\u0442").error,
                 name + ": unknown argument '--\u041f\u0440\u0438\u0432\u0435\u0442'" + hint);
        // The Windows way to ask for help.
        const Answer question = answerInPipes(path, L"/?");
        CHECK_EQ(question.status, 0LL);
        CHECK_EQ(question.output, help.output);
    });
    wintest::section((name + ".exe: the command line, with nowhere to write: a message box").c_str(), [&] {
        long long status = -1;
        const std::string said = answerInMessageBox(path, L"--version", status);
        // The message box text ends in a bare line feed, whereas the same answer through a pipe
        // ends in CR LF.
        CHECK_EQ(said, name + " 1.00\n");
        CHECK_EQ(status, 0LL);
    });
}

} // namespace

// Returns 2 for wrong arguments, 1 when a check failed and 0 otherwise, so a caller can tell a bad
// invocation from a failing program. The sections run one after another because the keyboard
// checks need the foreground for themselves.
int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::printf("usage: tst_installed TILLDESK.EXE SPLITDESK.EXE\n");
        return 2;
    }
    checkTill(argv[1]);
    checkSplit(argv[2]);
    checkCommandLine(argv[1], "tilldesk");
    checkCommandLine(argv[2], "splitdesk");
    std::printf("%d failure(s)\n", wintest::failureCount);
    return wintest::failureCount == 0 ? 0 : 1;
}
