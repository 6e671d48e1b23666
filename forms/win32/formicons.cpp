#include "formicons.h"

#include <utility>

namespace {

// The program's icon at that size, drawn from the frame nearest above it
// and scaled down (comctl32's LoadIconWithScaleDown, which the toolchain's
// import library lacks: it is looked up in the common controls the
// manifest asks for); LoadImage's nearest frame where there is none.
winhandle::Icon loadIcon(int width, int height)
{
    using ScaleDown = HRESULT(WINAPI *)(HINSTANCE, PCWSTR, int, int, HICON *);
    static const auto scaleDown = winhandle::systemFunction<ScaleDown>(
        LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "LoadIconWithScaleDown");
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = nullptr;
    if (!scaleDown || FAILED(scaleDown(instance, L"IDI_ICON1", width, height, &icon)))
        icon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, width, height, 0));
    return winhandle::Icon(icon);
}

} // namespace

void FormIcons::give(HWND window, UINT dpi)
{
    const auto load = [dpi](int width, int height) {
        return loadIcon(GetSystemMetricsForDpi(width, dpi), GetSystemMetricsForDpi(height, dpi));
    };
    winhandle::Icon small = load(SM_CXSMICON, SM_CYSMICON);
    winhandle::Icon large = load(SM_CXICON, SM_CYICON);
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    m_small = std::move(small);
    m_large = std::move(large);
}
