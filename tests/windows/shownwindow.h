#pragma once

#include <windows.h>

#include <string>

// The first top-level window of the process `pid` that `wanted` takes, or
// null while there is none.
template<typename Wanted>
HWND windowOf(DWORD pid, Wanted wanted)
{
    struct Search
    {
        DWORD pid;
        Wanted &wanted;
        HWND found;
    } search{pid, wanted, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->pid && search->wanted(window)) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible top-level window titled "Banque TALVO" that belongs to the
// process `pid`, or null while there is none.
inline HWND shownWindow(DWORD pid)
{
    return windowOf(pid, [](HWND window) {
        wchar_t title[32] = {};
        GetWindowTextW(window, title, 32);
        return IsWindowVisible(window) && std::wstring(title) == L"Banque TALVO";
    });
}
