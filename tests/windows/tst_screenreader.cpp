// What a Windows screen reader gets from the real programs, read by an
// accessibility client of our own from outside their process: through MSAA
// (AccessibleObjectFromWindow) the window's, the prompt's, the box's and
// "Ok"'s names and the announcer's state; through an out-of-context
// WinEvent hook, the live-region event that each press of "Ok" raises and
// the sentence it carries at that moment; through UI Automation, where the
// system can make a client, names, rectangles and the focus.
//   tst_screenreader [--runs N] TILLDESK.EXE SPLITDESK.EXE

#include "automationview.h"
#include "casetable.h"
#include "layoutpixels.h"
#include "shownwindow.h"
#include "startedprogram.h"
#include "wintest.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One press of "Ok" after typing, and the one sentence a screen reader
// must then be told. The same sentences as the desktop editions' tests.
struct Row
{
    std::string typed;
    std::string sentence;
};

struct Case
{
    const char *program;
    std::vector<Row> rows;
};

// splitdesk's rows are followed by the cases of the table that the window
// tests of every platform read (tests/data/breakdowns.tsv): a breakdown
// keeps nothing from one press to the next, so they follow one another in
// the one program started. tilldesk's rows are all its own: each case of
// its table starts from a full till, and here the till pays out of what
// the rows above left.
std::string tableError;

std::vector<Case> withTheTable(std::vector<Case> cases)
{
    const CaseTable breakdowns(CASES_DIR "/breakdowns.tsv", 6);
    tableError = breakdowns.error();
    for (Case &wanted : cases) {
        if (std::string(wanted.program) == "splitdesk") {
            for (const std::vector<std::string> &row : breakdowns.rows())
                wanted.rows.push_back({row[1], row[4]});
        }
    }
    return cases;
}

// In order, from a freshly started program: each row follows the ones
// above it (the till pays out of what is left).
const std::vector<Case> cases = withTheTable({
    {"tilldesk",
     {
         {"125", "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 19 billets de 100 euros, "
                 "20 billets de 50 euros, 19 billets de 20 euros, 20 billets de 10 euros"},
         {"125", "Valeur arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 18 billets de 100 euros, "
                 "20 billets de 50 euros, 18 billets de 20 euros, 20 billets de 10 euros"},
         {"5000", "Pas assez d'argent en caisse : maximum 3360"},
         {"cent", "Montant invalide"},
         {"1000", "10 billets de 100 euros. Restent 8 billets de 100 euros, 20 billets de 50 euros, 18 billets de 20 "
                  "euros, 20 billets de 10 euros"},
     }},
    {"splitdesk",
     {
         {"125", "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"},
         {"125", "Montant 120 : 1 billet de 100 euros, 1 billet de 20 euros"},
         {"5000", "Montant 5000 : 50 billets de 100 euros"},
         {"-15", "Montant -10 : Aucun billet"},
         {"cent", "Montant invalide"},
     }},
});

// The controls a screen reader names, in client pixels at 96 and 144 dpi:
// 1440 twips an inch, each edge rounded to the nearest pixel. Both windows
// have them at the same places. At 96 dpi they are the window tests' own
// table's (layoutpixels.h), found by the till window's names.
struct Place
{
    const char *what;
    RECT at96;
    RECT at144;
};

consteval RECT placeAt96(std::string_view till)
{
    for (const layoutpixels::Place &place : layoutpixels::controls) {
        if (place.till == till)
            return {place.left, place.top, place.left + place.width, place.top + place.height};
    }
    throw "no control of that name in the layout's table";
}

const Place promptPlace{"the prompt", placeAt96("Label1"), {72, 24, 314, 86}};
const Place boxPlace{"the amount box", placeAt96("TextRetrait"), {72, 96, 314, 158}};
const Place okPlace{"\"Ok\"", placeAt96("BoutonRetrait"), {336, 96, 422, 158}};
const char prompt[] = "Combien voulez-vous rétirer?";

// A live-region event as the hook saw it.
struct Heard
{
    HWND hwnd;
    LARGE_INTEGER at;
    std::string name;
};
std::vector<Heard> heard;
DWORD listenedTo = 0; // the process whose events count

// Every run of the table: the delays, row by row, and the sentences heard.
struct Heards
{
    std::vector<double> delays;
    std::vector<std::string> sentences;
};
std::vector<std::vector<Heards>> table(cases.size());

LARGE_INTEGER now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter;
}

double millisecondsBetween(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

std::string read(BSTR text)
{
    std::string out = text ? wintest::narrow(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

// Out of context, the hook runs in this thread while it pumps messages;
// what the element is named is asked at that very moment.
void CALLBACK onLiveRegion(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != listenedTo)
        return;
    Heard event{hwnd, now(), {}};
    IAccessible *accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, object, child, &accessible, &which)) && accessible) {
        BSTR name = nullptr;
        if (accessible->get_accName(which, &name) == S_OK)
            event.name = read(name);
        accessible->Release();
    }
    heard.push_back(event);
}

void pumpFor(DWORD milliseconds)
{
    const ULONGLONG until = GetTickCount64() + milliseconds;
    for (ULONGLONG left = milliseconds; left > 0;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const ULONGLONG time = GetTickCount64();
        left = time < until ? until - time : 0;
    }
}

void send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

INPUT keyInput(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

void shiftTab()
{
    send({keyInput(VK_SHIFT, 0), keyInput(VK_TAB, 0), keyInput(VK_TAB, KEYEVENTF_KEYUP),
          keyInput(VK_SHIFT, KEYEVENTF_KEYUP)});
    pumpFor(300);
}

void enter() { send({keyInput(VK_RETURN, 0), keyInput(VK_RETURN, KEYEVENTF_KEYUP)}); }

// A left click in the middle of a control, with the mouse.
void click(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send({down, up});
}

// A path as Wine's Z: drive has it, for a program given by its Unix path.
std::wstring windowsPath(const std::wstring &path)
{
    if (path.empty() || path[0] != L'/')
        return path;
    std::wstring out = L"Z:" + path;
    std::replace(out.begin(), out.end(), L'/', L'\\');
    return out;
}

// A program started for the run, closed as the user closes it.
class Started : public StartedProgram
{
public:
    using StartedProgram::StartedProgram;
    ~Started() { close(10000); }
};

// The window's children as Win32 knows them.
struct Children
{
    HWND prompt = nullptr;
    HWND box = nullptr;
    HWND ok = nullptr;
    HWND announcer = nullptr;
    std::vector<HWND> pictures; // left to right
};

Children childrenOf(HWND window)
{
    std::vector<HWND> all;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    Children found;
    for (const HWND child : all) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        const std::wstring className = kind;
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if (className == L"Edit")
            found.box = child;
        else if (className == L"Button" && std::wstring(text) == L"Ok")
            found.ok = child;
        else if (className == L"Static" && !IsWindowVisible(child))
            found.announcer = child;
        else if (className == L"Static" && wintest::narrow(text) == prompt)
            found.prompt = child;
        else if (className == L"Static" && (style & SS_TYPEMASK) == SS_OWNERDRAW)
            found.pictures.push_back(child);
    }
    std::sort(found.pictures.begin(), found.pictures.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return found;
}

// What MSAA gives for a window's client object.
struct Read
{
    bool found = false;
    std::string name;
    std::string description;
    long role = 0;
    long state = 0;
};

std::string roleText(long role)
{
    wchar_t text[64] = {};
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return wintest::narrow(text);
}

Read readThroughMsaa(HWND hwnd)
{
    Read read;
    IAccessible *accessible = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void **>(&accessible));
    if (FAILED(got) || !accessible) {
        std::printf("AccessibleObjectFromWindow(%p) gives 0x%08lx\n", static_cast<void *>(hwnd),
                    static_cast<long>(got));
        return read;
    }
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (accessible->get_accName(self, &text) == S_OK)
        read.name = ::read(text);
    text = nullptr;
    if (accessible->get_accDescription(self, &text) == S_OK)
        read.description = ::read(text);
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
        read.role = value.lVal;
    VariantClear(&value);
    if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4)
        read.state = value.lVal;
    VariantClear(&value);
    accessible->Release();
    return read;
}

void print(const std::string &program, const char *what, const Read &read)
{
    std::printf("%s MSAA %s: name \"%s\", role %ld (%s), state 0x%lx%s%s\n", program.c_str(), what, read.name.c_str(),
                read.role, roleText(read.role).c_str(), read.state,
                read.state & STATE_SYSTEM_INVISIBLE ? " (invisible)" : "",
                read.state & STATE_SYSTEM_FOCUSABLE ? " (focusable)" : "");
    std::fflush(stdout);
}

// What the user types, as a screen reader's user would have it typed: the
// box's value set through MSAA, read back the same way.
bool type(HWND box, const char *typed)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&accessible)))
        || !accessible)
        return false;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const std::string utf8 = typed;
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()));
    BSTR value = SysAllocString(wide.c_str());
    const HRESULT put = accessible->put_accValue(self, value);
    SysFreeString(value);
    BSTR back = nullptr;
    const bool same = SUCCEEDED(put) && accessible->get_accValue(self, &back) == S_OK && read(back) == utf8;
    accessible->Release();
    return same;
}

// Wine's MSAA gives every control but an edit box the role of a client
// window: a dialog made by the dialog manager gets the same.
void checkRole(const std::string &program, const char *what, long role, long wanted, const char *wantedText)
{
    if (role == ROLE_SYSTEM_CLIENT && role != wanted && wintest::underWine())
        wintest::skipUnderWine(program + ": " + what + " as " + wantedText, "Wine's MSAA gives it the role client");
    else
        CHECK_EQ_IN(role, wanted, program + ", " + what);
}

// The names and states every Wine gives: the window, the prompt, the box,
// "Ok" and the announcer.
void checkNames(const std::string &program, HWND window, const Children &children)
{
    const Read windowRead = readThroughMsaa(window);
    print(program, "the window", windowRead);
    CHECK_EQ_IN(windowRead.name, std::string("Banque TALVO"), program);

    const Read promptRead = readThroughMsaa(children.prompt);
    print(program, "the prompt", promptRead);
    CHECK_EQ_IN(promptRead.name, std::string(prompt), program + ", the prompt");
    checkRole(program, "the prompt", promptRead.role, ROLE_SYSTEM_STATICTEXT, "static text");

    // Named by the system's own rule, from the label stacked just above it.
    const Read boxRead = readThroughMsaa(children.box);
    print(program, "the amount box", boxRead);
    CHECK_EQ_IN(boxRead.name, std::string(prompt), program + ", the amount box");
    CHECK_EQ_IN(boxRead.role, static_cast<long>(ROLE_SYSTEM_TEXT), program + ", the amount box");
    CHECK_IN(boxRead.state & STATE_SYSTEM_FOCUSABLE, program + ", the amount box takes the focus");

    const Read okRead = readThroughMsaa(children.ok);
    print(program, "\"Ok\"", okRead);
    CHECK_EQ_IN(okRead.name, std::string("Ok"), program + ", the button");
    CHECK_IN(okRead.state & STATE_SYSTEM_FOCUSABLE, program + ", \"Ok\" takes the focus");
    checkRole(program, "\"Ok\"", okRead.role, ROLE_SYSTEM_PUSHBUTTON, "push button");

    const Read announcerRead = readThroughMsaa(children.announcer);
    print(program, "the announcer", announcerRead);
    CHECK_IN(announcerRead.found && (announcerRead.state & STATE_SYSTEM_INVISIBLE),
             program + ": the announcer is there and invisible");

    // The pictures are named and made graphics by annotations.
    static const char *const pictureNames[] = {"Billet de 100 euros", "Billet de 50 euros", "Billet de 20 euros",
                                               "Billet de 10 euros"};
    if (!CHECK_EQ_IN(static_cast<long long>(children.pictures.size()), 4LL, program + ": pictures"))
        return;
    bool annotated = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const Read picture = readThroughMsaa(children.pictures[i]);
        print(program, pictureNames[i], picture);
        annotated &= picture.name == pictureNames[i] && picture.role == ROLE_SYSTEM_GRAPHIC;
    }
    if (!annotated && wintest::underWine())
        wintest::skipUnderWine(program + ": the pictures as graphics named \"Billet de N euros\"",
                               "Wine takes no accessibility annotations");
    else
        CHECK_IN(annotated, program + ": the pictures are graphics named \"Billet de N euros\"");
}

// Each row: one live-region event from the announcer within 500 ms, whose
// name at that moment is the row's sentence; then Enter in the box, which
// presses nothing and must raise nothing.
void checkSentences(std::size_t which, HWND window, const Children &children, int run)
{
    const Case &wanted = cases[which];
    table[which].resize(wanted.rows.size());
    std::size_t row = 0;
    SetForegroundWindow(window);
    pumpFor(200);
    for (const Row &step : wanted.rows) {
        const std::string context = wanted.program + std::string(" after ") + step.typed;
        CHECK_IN(type(children.box, step.typed.c_str()), context + ": the box takes the text through MSAA");
        heard.clear();
        const LARGE_INTEGER clicked = now();
        click(children.ok);
        pumpFor(500);
        const double delay = heard.empty() ? -1 : millisecondsBetween(clicked, heard.front().at);
        std::printf("run %d: %s \"%s\": %zu event(s), %.1f ms: \"%s\"\n", run, wanted.program, step.typed.c_str(),
                    heard.size(), delay, heard.empty() ? "" : heard.front().name.c_str());
        if (!heard.empty()) {
            table[which][row].delays.push_back(delay);
            table[which][row].sentences.push_back(heard.front().name);
        }
        ++row;
        std::fflush(stdout);
        if (CHECK_EQ_IN(static_cast<long long>(heard.size()), 1LL, context + ": live-region events within 500 ms")) {
            CHECK_IN(heard.front().hwnd == children.announcer, context + ": raised by the announcer");
            CHECK_EQ_IN(heard.front().name, std::string(step.sentence), context);
        }
        // Back into the box, as the user would, to type the next amount.
        shiftTab();
    }
    CHECK_IN(type(children.box, "180"), std::string(wanted.program) + ": the box takes 180");
    heard.clear();
    enter();
    pumpFor(500);
    CHECK_EQ_IN(static_cast<long long>(heard.size()), 0LL,
                std::string(wanted.program) + ": Enter in the box presses nothing and raises nothing");
}

void checkAutomation(const Case &wanted, HWND window, const Children &children)
{
    const bool at96 = GetDpiForWindow(window) == 96;
    const auto place = [at96](const Place &where) { return at96 ? where.at96 : where.at144; };
    automationview::Program program{
        wanted.program,
        window,
        children.box,
        children.ok,
        children.announcer,
        // Text, Edit and Button: UIA_TextControlTypeId and the others.
        {{promptPlace.what, children.prompt, prompt, place(promptPlace), 50020},
         {boxPlace.what, children.box, prompt, place(boxPlace), 50004},
         {okPlace.what, children.ok, "Ok", place(okPlace), 50000}},
        [&children] {
            heard.clear();
            click(children.ok);
        },
        [] { return heard.empty() ? std::string() : heard.front().name; },
        [] { shiftTab(); },
    };
    automationview::check(program);
}

void checkProgram(std::size_t which, const std::wstring &path, int run, bool automation)
{
    const Case &wanted = cases[which];
    Started program(path);
    if (!program.window())
        return;
    const Children children = childrenOf(program.window());
    if (!CHECK(children.prompt && children.box && children.ok && children.announcer))
        return;
    // Wine 8 delivers nothing to a hook given the process: the events are
    // sorted in the callback.
    listenedTo = program.pid();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                               onLiveRegion, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    CHECK(hook != nullptr);
    if (run == 1)
        checkNames(wanted.program, program.window(), children);
    checkSentences(which, program.window(), children, run);
    if (run == 1 && automation)
        checkAutomation(wanted, program.window(), children);
    UnhookWinEvent(hook);
}

// What each row gave over every run: the sentences heard and the delays.
void summarise(int runs)
{
    for (std::size_t which = 0; which < cases.size(); ++which) {
        for (std::size_t row = 0; row < cases[which].rows.size(); ++row) {
            Heards heards = row < table[which].size() ? table[which][row] : Heards{};
            std::sort(heards.delays.begin(), heards.delays.end());
            const auto expected = cases[which].rows[row].sentence;
            const auto right = std::count(heards.sentences.begin(), heards.sentences.end(), std::string(expected));
            std::printf("%s row %zu \"%s\": the sentence %lld time(s) in %d run(s), delay ms min %.1f median %.1f "
                        "max %.1f\n",
                        cases[which].program, row + 1, cases[which].rows[row].typed.c_str(),
                        static_cast<long long>(right), runs, heards.delays.empty() ? -1.0 : heards.delays.front(),
                        heards.delays.empty() ? -1.0 : heards.delays[heards.delays.size() / 2],
                        heards.delays.empty() ? -1.0 : heards.delays.back());
        }
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    int runs = 1;
    std::vector<std::wstring> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--runs" && i + 1 < argc)
            runs = std::max(1, _wtoi(argv[++i]));
        else
            paths.push_back(windowsPath(argv[i]));
    }
    if (paths.size() != cases.size()) {
        std::printf("usage: tst_screenreader [--runs N] TILLDESK.EXE SPLITDESK.EXE\n");
        return 2;
    }
    wintest::section("the table of cases read", [] { CHECK_IN(tableError.empty(), tableError); });
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool automation = automationview::start();
    for (std::size_t which = 0; which < cases.size(); ++which) {
        for (int run = 1; run <= runs; ++run) {
            const std::string name =
                std::string(cases[which].program) + ": what a screen reader gets, run " + std::to_string(run);
            wintest::section(name.c_str(), [&] { checkProgram(which, paths[which], run, automation); });
        }
    }
    summarise(runs);
    automationview::stop();
    CoUninitialize();
    std::printf("%d failure(s)\n", wintest::failureCount);
    return wintest::failureCount == 0 ? 0 : 1;
}
