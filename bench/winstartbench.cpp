// Start-up of the Windows programs: from CreateProcess until the window
// titled "Banque TALVO" is shown, then WM_CLOSE and the next start, the
// programs taking turns. Run under Wine by scripts/bench with a wineserver
// already warm; it prints figures and checks nothing. The first program
// named is the baseline the others' ratios are taken against: the ratio of
// the medians, and the median of each round's ratio to the baseline's start
// of the same round.
//   winstartbench RUNS NAME=PROGRAM.EXE...

#include "shownwindow.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Milliseconds to the shown window, or a negative number when it never came.
double startOnce(std::wstring path)
{
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + path + L"\"";
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    double elapsed = -1;
    for (;;) {
        QueryPerformanceCounter(&now);
        const double ms = double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
        if (HWND window = shownWindow(process.dwProcessId)) {
            elapsed = ms;
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
        if (ms > 20000)
            break;
        Sleep(1);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return elapsed;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3) {
        std::printf("usage: winstartbench RUNS NAME=PROGRAM.EXE...\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    std::vector<std::wstring> names, paths;
    for (int i = 2; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const auto equals = argument.find(L'=');
        names.push_back(argument.substr(0, equals));
        paths.push_back(argument.substr(equals + 1));
    }
    std::vector<std::vector<double>> times(paths.size());
    startOnce(paths.front()); // the first start also loads Wine's own libraries
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < paths.size(); ++i)
            times[i].push_back(startOnce(paths[i]));
    }
    // The machine's load moves every program of a round alike, by tens of
    // milliseconds: each start is also set against the baseline's start of
    // the same round, and the median of those ratios is printed beside the
    // ratio of the medians.
    std::vector<double> paired(paths.size(), 1.0);
    for (std::size_t i = 1; i < paths.size(); ++i) {
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run)
            ratios.push_back(times[i][std::size_t(run)] / times[0][std::size_t(run)]);
        std::sort(ratios.begin(), ratios.end());
        paired[i] = ratios[ratios.size() / 2];
    }
    std::printf("%-12s %10s %10s %10s %8s %8s\n", "program", "median ms", "p10 ms", "p90 ms", "ratio", "paired");
    double baseline = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::sort(times[i].begin(), times[i].end());
        const auto at = [&](double q) { return times[i][std::size_t(q * double(times[i].size() - 1))]; };
        if (i == 0)
            baseline = at(0.5);
        std::printf("%-12ls %10.1f %10.1f %10.1f %7.2fx %7.2fx\n", names[i].c_str(), at(0.5), at(0.1), at(0.9),
                    at(0.5) / baseline, paired[i]);
    }
    return 0;
}
