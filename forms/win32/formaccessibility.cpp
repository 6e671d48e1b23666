#include "formaccessibility.h"

#include "testhooks.h"
#include "wintext.h"

#include <initguid.h>
#include <oleacc.h>

namespace {

// UI Automation's live-region setting, given to a control through the
// accessibility annotations; 2 is "assertive".
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID liveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// COM's start, object and end, from ole32.
using Initialize = HRESULT(WINAPI *)(void *, DWORD);
using CreateInstance = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, void **);

// VariantInit's work, done in place so that oleaut32 is not needed for it.
VARIANT number(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

} // namespace

FormAccessibility::~FormAccessibility()
{
    if (SUCCEEDED(m_com) && m_uninitialize)
        m_uninitialize();
}

void FormAccessibility::describe(const FormDescription &description, std::span<const HWND> controls, HWND liveRegion)
{
    // From the system's own folder only, never from beside the program.
    m_ole32.reset(LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    const auto initialize = winhandle::systemFunction<Initialize>(m_ole32.get(), "CoInitializeEx");
    const auto createInstance = winhandle::systemFunction<CreateInstance>(m_ole32.get(), "CoCreateInstance");
    m_uninitialize = winhandle::systemFunction<Uninitialize>(m_ole32.get(), "CoUninitialize");
    if (!initialize || !createInstance || !m_uninitialize)
        return;
    m_com = initialize(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices *services = nullptr;
    if (FAILED(createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void **>(&services))))
        return;
    testhooks::Annotations annotations;
    const auto count = [&annotations](HRESULT result) {
        ++(SUCCEEDED(result) ? annotations.taken : annotations.refused);
    };
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const ControlDescription &control = description.controls[index];
        const HWND hwnd = controls[index];
        if (!control.accessibleName.empty())
            count(services->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                           wintext::widen(control.accessibleName).c_str()));
        if (!control.accessibleDescription.empty())
            count(services->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                           wintext::widen(control.accessibleDescription).c_str()));
        // An owner-drawn picture is still a picture to a screen reader.
        if (control.kind == ControlKind::Picture)
            count(
                services->SetHwndProp(hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, number(ROLE_SYSTEM_GRAPHIC)));
    }
    count(services->SetHwndProp(liveRegion, OBJID_CLIENT, CHILDID_SELF, liveSettingProperty, number(2)));
    services->Release();
    if (testhooks::annotated)
        testhooks::annotated(annotations);
}
