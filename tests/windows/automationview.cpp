#include "automationview.h"

#include "wintest.h"

#include <initguid.h>
#include <uiautomation.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace automationview {

namespace {

IUIAutomation *automation = nullptr;

// UI Automation's live setting for "assertive", and its property.
constexpr int assertive = 2;

std::string read(BSTR text)
{
    std::string out = text ? wintest::narrow(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

// What COM asks of an event handler that UI Automation holds: its one
// interface and a count of references, which may be taken and dropped on
// UI Automation's own threads. Made with new, it deletes itself.
template<typename Interface>
class EventHandler : public Interface
{
public:
    virtual ~EventHandler() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(Interface)) {
            *object = static_cast<Interface *>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_references{1};
};

// The control that has had the focus last, as the focus-changed events
// tell it; they come on a thread of UI Automation's own. Wine 10's
// elements for the events carry no window handle, and compare equal to no
// element of ElementFromHandle: each is known by its bounding rectangle,
// which no two of the controls share.
class FocusWatch : public EventHandler<IUIAutomationFocusChangedEventHandler>
{
public:
    explicit FocusWatch(std::vector<std::pair<HWND, RECT>> watched)
        : m_watched(std::move(watched))
    {
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        ++m_events;
        HWND focus = nullptr;
        RECT bounds{};
        if (sender && SUCCEEDED(sender->get_CurrentBoundingRectangle(&bounds))) {
            for (const auto &[control, rect] : m_watched) {
                if (EqualRect(&bounds, &rect))
                    focus = control;
            }
        }
        m_focus = focus;
        return S_OK;
    }

    HWND focus() const { return m_focus; }
    int events() const { return m_events; }

private:
    const std::vector<std::pair<HWND, RECT>> m_watched;
    std::atomic<HWND> m_focus{nullptr};
    std::atomic<int> m_events{0};
};

// The notifications raised in the window (Windows 10 1709 on), as
// Narrator hears them: the last one's text, which comes on a thread of UI
// Automation's own.
class NotificationWatch : public EventHandler<IUIAutomationNotificationEventHandler>
{
public:
    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement *, NotificationKind, NotificationProcessing,
                                                      BSTR text, BSTR) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_said = text ? wintest::narrow(std::wstring(text, SysStringLen(text))) : std::string();
        ++m_count;
        return S_OK;
    }

    int count() const { return m_count; }
    std::string said()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_said;
    }

private:
    std::atomic<int> m_count{0};
    std::mutex m_mutex;
    std::string m_said;
};

// Waits up to two seconds for the focus to be on `wanted`, pumping this
// thread's messages meanwhile.
bool focusLands(const FocusWatch &watch, HWND wanted)
{
    for (int tries = 0; tries < 40 && watch.focus() != wanted; ++tries) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(50);
    }
    return watch.focus() == wanted;
}

} // namespace

bool start()
{
    const HRESULT made = CoCreateInstance(CLSID_CUIAutomation8, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                          reinterpret_cast<void **>(&automation));
    if (FAILED(made) || !automation) {
        char why[160];
        std::snprintf(why, sizeof why, "CoCreateInstance(CUIAutomation8) gives 0x%08lx%s", static_cast<long>(made),
                      made == REGDB_E_CLASSNOTREG ? " (REGDB_E_CLASSNOTREG: this system has no client)" : "");
        wintest::skip("UI Automation", why);
        automation = nullptr;
        return false;
    }
    return true;
}

void stop()
{
    if (automation)
        automation->Release();
    automation = nullptr;
}

void check(const Program &program)
{
    if (!automation)
        return;
    const std::string prefix = std::string(program.name) + " UI Automation: ";
    POINT origin{0, 0};
    ClientToScreen(program.window, &origin);

    IUIAutomationElement *window = nullptr;
    if (CHECK(SUCCEEDED(automation->ElementFromHandle(program.window, &window)) && window)) {
        BSTR name = nullptr;
        window->get_CurrentName(&name);
        CHECK_EQ_IN(read(name), std::string("Banque TALVO"), prefix + "the window");
        window->Release();
    }
    for (const Expected &expected : program.controls) {
        const std::string context = prefix + expected.what;
        IUIAutomationElement *element = nullptr;
        if (!CHECK_IN(SUCCEEDED(automation->ElementFromHandle(expected.control, &element)) && element, context))
            continue;
        BSTR name = nullptr;
        element->get_CurrentName(&name);
        const std::string said = read(name);
        CONTROLTYPEID type = 0;
        element->get_CurrentControlType(&type);
        BOOL focusable = FALSE;
        element->get_CurrentIsKeyboardFocusable(&focusable);
        RECT bounds{};
        element->get_CurrentBoundingRectangle(&bounds);
        OffsetRect(&bounds, -origin.x, -origin.y);
        std::printf("%s: name \"%s\", control type %d, %sfocusable, at %ld,%ld to %ld,%ld\n", context.c_str(),
                    said.c_str(), static_cast<int>(type), focusable ? "" : "not ", bounds.left, bounds.top,
                    bounds.right, bounds.bottom);
        CHECK_EQ_IN(said, expected.name, context);
        // Wine 10 makes a button or a label a pane.
        if (type == UIA_PaneControlTypeId && type != expected.controlType && wintest::underWine())
            wintest::skipUnderWine(context + ": its control type", "Wine's client gives it the type pane");
        else
            CHECK_EQ_IN(static_cast<long long>(type), static_cast<long long>(expected.controlType), context);
        CHECK_IN(EqualRect(&bounds, &expected.rect), context + ": its bounding rectangle is the layout's");
        element->Release();
    }

    // The announcer's live setting is an annotation, which Wine does not
    // take.
    IUIAutomationElement *announcer = nullptr;
    if (SUCCEEDED(automation->ElementFromHandle(program.announcer, &announcer)) && announcer) {
        VARIANT setting;
        VariantInit(&setting);
        announcer->GetCurrentPropertyValue(UIA_LiveSettingPropertyId, &setting);
        const bool isAssertive = setting.vt == VT_I4 && setting.lVal == assertive;
        if (!isAssertive && wintest::underWine())
            wintest::skipUnderWine(prefix + "the announcer's assertive live setting",
                                   "Wine takes no accessibility annotations");
        else
            CHECK_IN(isAssertive, prefix + "the announcer is an assertive live region");
        VariantClear(&setting);
        announcer->Release();
    }

    // Where the focus goes, as the focus-changed events tell it.
    // UI Automation may hold the handler past its removal: it is freed
    // with its last reference.
    std::vector<std::pair<HWND, RECT>> watched;
    for (const HWND control : {program.ok, program.box}) {
        RECT rect;
        GetWindowRect(control, &rect);
        watched.emplace_back(control, rect);
    }
    auto *watch = new FocusWatch(std::move(watched));
    // The result told as a notification too, the same sentence as the
    // live region's, where the client has notifications.
    IUIAutomation5 *notifying = nullptr;
    IUIAutomationElement *windowElement = nullptr;
    auto *notifications = new NotificationWatch;
    if (SUCCEEDED(automation->QueryInterface(__uuidof(IUIAutomation5), reinterpret_cast<void **>(&notifying)))
        && SUCCEEDED(automation->ElementFromHandle(program.window, &windowElement))) {
        if (FAILED(notifying->AddNotificationEventHandler(windowElement, TreeScope_Subtree, nullptr, notifications))) {
            notifying->Release();
            notifying = nullptr;
        }
    }
    if (CHECK(SUCCEEDED(automation->AddFocusChangedEventHandler(nullptr, watch)))) {
        program.clickOk();
        CHECK_IN(focusLands(*watch, program.ok), prefix + "the focus is on \"Ok\" after the click");
        const std::string heard = program.heardLast();
        if (notifications->count() == 0 && wintest::underWine())
            wintest::skipUnderWine(prefix + "the result as a notification",
                                   notifying ? "no notification reaches a client" : "the client has no IUIAutomation5");
        else
            CHECK_EQ_IN(notifications->said(), heard, prefix + "the notification says what the live region says");
        program.shiftTab();
        CHECK_IN(focusLands(*watch, program.box), prefix + "the focus is back in the box after Shift+Tab");
        std::printf("%s%d focus-changed event(s)\n", prefix.c_str(), watch->events());
        automation->RemoveFocusChangedEventHandler(watch);
    }
    watch->Release();
    if (notifying) {
        notifying->RemoveNotificationEventHandler(windowElement, notifications);
        notifying->Release();
    }
    if (windowElement)
        windowElement->Release();
    notifications->Release();
}

} // namespace automationview
