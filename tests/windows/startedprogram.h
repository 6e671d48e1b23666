#pragma once

#include "shownwindow.h"
#include "wintest.h"

#include <windows.h>

#include <string>

// A program the test starts from its path, and its window once shown: how
// every test of the real programs starts one and waits for it. A program
// still running when this goes is ended.
class StartedProgram
{
public:
    explicit StartedProgram(const std::wstring &path)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process)) {
            CHECK(!"the program could not be started");
            return;
        }
        WaitForInputIdle(m_process.hProcess, 20000);
        for (int tries = 0; tries < 400 && !m_window; ++tries) {
            m_window = shownWindow(m_process.dwProcessId);
            if (!m_window)
                Sleep(50);
        }
        CHECK(m_window != nullptr);
    }
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;
    ~StartedProgram()
    {
        if (!m_process.hProcess)
            return;
        TerminateProcess(m_process.hProcess, 1);
        release();
    }

    HWND window() const { return m_window; }
    DWORD pid() const { return m_process.dwProcessId; }
    DWORD thread() const { return m_process.dwThreadId; }

    // Closes the window, as the user does, and gives the program's exit
    // status, or -1 when it did not end within `milliseconds`.
    long long close(DWORD milliseconds = 20000)
    {
        if (!m_process.hProcess)
            return -1;
        if (m_window)
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, milliseconds) != WAIT_OBJECT_0)
            return -1;
        DWORD status = 1;
        GetExitCodeProcess(m_process.hProcess, &status);
        release();
        return status;
    }

private:
    void release()
    {
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        m_process = {};
    }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};
