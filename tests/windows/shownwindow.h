#pragma once

#include <windows.h>

#include <string>

// The visible top-level window titled "Banque TALVO" that belongs to the
// process `pid`, or null while there is none.
inline HWND shownWindow(DWORD pid)
{
    struct Search
    {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[32] = {};
            GetWindowTextW(window, title, 32);
            if (owner == search->pid && IsWindowVisible(window) && std::wstring(title) == L"Banque TALVO") {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
