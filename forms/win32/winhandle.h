#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of what the system hands out, so that whatever leaves a scope, a
// throw included, gives it back: a GDI object is deleted, a window
// destroyed.
namespace winhandle {

struct GdiDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ModuleDeleter
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

struct DcDeleter
{
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// A top-level window is cut off from its owner first, so that none of the
// messages its destruction sends reach an object that is going away.
struct WindowDeleter
{
    void operator()(HWND window) const
    {
        if (IsWindow(window)) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
    }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// A function of a system library, looked up at run time, so that a Windows
// without it still runs the program; null where the library or the
// function is missing.
template<typename Function>
Function systemFunction(HMODULE library, const char *name)
{
    return library ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name))) : nullptr;
}

} // namespace winhandle
