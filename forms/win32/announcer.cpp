/*
 * Speaks each text by two routes: it rewrites a hidden child control and signals the change, then
 * tries a UI Automation notification raised on the window itself. The second route's libraries are
 * loaded at the first announcement and kept in members for later ones; where anything it needs is
 * missing, the first route has already run.
 */
#include "announcer.h"

#include "testhooks.h"

#include <oleauto.h>

#include <stdexcept>

namespace {

// UI Automation's notifications: UiaHostProviderFromHwnd and
// UiaRaiseNotificationEvent, with the values of
// NotificationKind_ActionCompleted and
// NotificationProcessing_ImportantMostRecent.
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);
// The notification's strings, from oleaut32.
using AllocString = BSTR(WINAPI *)(const OLECHAR *);
using FreeString = void(WINAPI *)(BSTR);
constexpr int actionCompleted = 2;
constexpr int importantMostRecent = 1;

} // namespace

Announcer::Announcer(HWND window)
    : m_window(window)
    , m_region(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr))
{
}

void Announcer::say(const std::wstring &text)
{
    // The text goes in before the event, since a screen reader answers the event by reading the
    // control.
    SetWindowTextW(m_region, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_region, OBJID_CLIENT, CHILDID_SELF);
    notify(text);
}

void Announcer::notify(const std::wstring &text)
{
    // The flag is set before the loads, so that a failed one is not tried again at each
    // announcement.
    if (!m_automationLooked) {
        m_automationLooked = true;
        // From the system's own folder only, never from beside the program.
        m_automation.reset(LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        if (m_automation)
            m_strings.reset(LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    }
    const auto hostProvider =
        winhandle::systemFunction<HostProviderFromHwnd>(m_automation.get(), "UiaHostProviderFromHwnd");
    const auto raise =
        winhandle::systemFunction<RaiseNotificationEvent>(m_automation.get(), "UiaRaiseNotificationEvent");
    const auto allocString = winhandle::systemFunction<AllocString>(m_strings.get(), "SysAllocString");
    const auto freeString = winhandle::systemFunction<FreeString>(m_strings.get(), "SysFreeString");
    // All four functions or nothing: a string allocated without its matching free would leak. The
    // test hook is not called on this path.
    if (!hostProvider || !raise || !allocString || !freeString)
        return;
    IUnknown *provider = nullptr;
    HRESULT result = hostProvider(m_window, &provider);
    if (SUCCEEDED(result) && provider) {
        // Both strings stay ours after the call and are freed here, as is the reference to the
        // provider.
        BSTR said = allocString(text.c_str());
        BSTR activity = allocString(L"BanqueTalvo.Result");
        result = raise(provider, actionCompleted, importantMostRecent, said, activity);
        freeString(activity);
        freeString(said);
        provider->Release();
    }
    // The result is that of the raise, or of the provider lookup when that failed and nothing was
    // raised.
    if (testhooks::notified)
        testhooks::notified({text, result});
}
