// Start-up and memory of two window programs under the same conditions, in turn: the time from
// CreateProcess until the program's window titled "Quelmira" is visible, and until its first
// frame is on the screen (a pixel of the yellow display and one of the light-green form read
// back from the screen), then, a second later, the process's peak working set.
// The programs start in turn, every other round in the other order.
// usage: startup_probe.exe RUNS PROGRAM [PROGRAM...]
#include "window/win32/win32.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <psapi.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double shownMs = 0;
    double drawnMs = 0;
    double peakKiB = 0;
};

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (process == search->process && IsWindowVisible(window) &&
        std::wstring(title) == L"Quelmira") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool ScreenPixelIs(POINT at, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    const bool matches = GetPixel(screen, at.x, at.y) == colour;
    ReleaseDC(nullptr, screen);
    return matches;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Measure(const std::wstring& program, Start& start) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto begin = Clock::now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    Search search{process.dwProcessId, nullptr};
    while (search.found == nullptr && MillisecondsSince(begin) < 30'000) {
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(1);
        }
    }
    start.shownMs = MillisecondsSince(begin);
    POINT display{20, 20};
    POINT form{3, 200};
    ClientToScreen(search.found, &display);
    ClientToScreen(search.found, &form);
    while (!(ScreenPixelIs(display, RGB(255, 255, 0)) && ScreenPixelIs(form, RGB(128, 255, 128))) &&
           MillisecondsSince(begin) < 30'000) {
        Sleep(1);
    }
    start.drawnMs = MillisecondsSince(begin);
    Sleep(1000);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    start.peakKiB = static_cast<double>(memory.PeakWorkingSetSize) / 1024;
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10'000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return search.found != nullptr;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring Wide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::map<std::string, std::vector<Start>> starts;
    for (int round = 0; round <= runs; ++round) {
        for (int step = 0; step < argc - 2; ++step) {
            // Every other round in the other order, and a pause after each program's end: the
            // system is still clearing up after a process for a while after it has ended.
            const int index = round % 2 == 0 ? 2 + step : argc - 1 - step;
            Sleep(1000);
            Start start;
            if (!Measure(Wide(argv[index]), start)) {
                std::fprintf(stderr, "%s: no window titled Quelmira\n", argv[index]);
                return 1;
            }
            if (round > 0) { // the first start of each warms the caches
                starts[argv[index]].push_back(start);
            }
        }
    }
    std::printf("%d starts of each, in turn, after one unmeasured start of each\n", runs);
    std::map<std::string, Start> medians;
    for (int index = 2; index < argc; ++index) {
        const auto& all = starts[argv[index]];
        const auto column = [&](double Start::*field) {
            std::vector<double> values;
            for (const Start& start : all) {
                values.push_back(start.*field);
            }
            return values;
        };
        Start& median = medians[argv[index]];
        median = {Median(column(&Start::shownMs)), Median(column(&Start::drawnMs)),
                  Median(column(&Start::peakKiB))};
        std::printf("%s\n  window shown   %8.1f ms\n  first frame    %8.1f ms\n"
                    "  peak working set %8.0f KiB\n",
                    argv[index], median.shownMs, median.drawnMs, median.peakKiB);
    }
    if (argc == 4) {
        const Start& a = medians[argv[2]];
        const Start& b = medians[argv[3]];
        std::printf("ratios of the medians, first / second: shown %.3f, first frame %.3f, "
                    "peak working set %.3f\n",
                    a.shownMs / b.shownMs, a.drawnMs / b.drawnMs, a.peakKiB / b.peakKiB);
    }
    return 0;
}
