// The cost of one typed digit on the native window as the display text grows: the key goes
// through SendInput, the system's input queue, the dialog manager, the button's key handling,
// the press handler and Label1, and the clock stops when the window has handled all of it.
// usage: keystroke_bench.exe [KEYS_PER_ROUND] [ROUNDS]
#include "tests/window_win32/real_input.h"
#include "window/win32/form1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quelmira::Form1;
using quelmira::test::KeyInput;
using quelmira::test::SettleInput;

void SetClipboardDigits(std::size_t count) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(wchar_t));
    auto* characters = static_cast<wchar_t*>(GlobalLock(block));
    std::fill(characters, characters + count, L'1');
    characters[count] = L'\0';
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Clears the display and pastes the given number of digits, outside the timing.
void Refill(const Form1& form, std::size_t digits) {
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(112, BN_CLICKED), 0);
    SetClipboardDigits(digits);
    Send({KeyInput(VK_CONTROL, false, false), KeyInput('V', false, false),
          KeyInput('V', true, false), KeyInput(VK_CONTROL, true, false)});
    SettleInput(form.Handle());
}

double MicrosecondsPerKey(const Form1& form, int keys) {
    const auto start = std::chrono::steady_clock::now();
    for (int key = 0; key < keys; ++key) {
        Send({KeyInput('7', false, false), KeyInput('7', true, false)});
        if (!SettleInput(form.Handle())) {
            std::fprintf(stderr, "the window did not handle a key within ten seconds\n");
            std::exit(1);
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / keys;
}

// The press handler alone, as a click runs it (BN_CLICKED), without the input route.
double MicrosecondsPerPress(const Form1& form, int presses) {
    const auto start = std::chrono::steady_clock::now();
    for (int press = 0; press < presses; ++press) {
        SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(107, BN_CLICKED), 0);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / presses;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    const auto form = Form1::Create(GetModuleHandleW(nullptr));
    if (!form) {
        return 1;
    }
    form->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form->Handle());
    SettleInput(form->Handle());
    std::printf("%d keystrokes a round, median of %d rounds, the display refilled before each\n",
                keys, rounds);
    std::vector<std::pair<std::size_t, double>> results;
    for (const std::size_t digits : {std::size_t{10}, std::size_t{1'000'000}}) {
        std::vector<double> perKey;
        for (int round = 0; round <= rounds; ++round) {
            Refill(*form, digits);
            const double microseconds = MicrosecondsPerKey(*form, keys);
            if (round > 0) { // the first round warms up
                perKey.push_back(microseconds);
            }
        }
        results.emplace_back(digits, Median(perKey));
        std::printf("display of %7zu digits: %8.1f us a keystroke (min %.1f, max %.1f)\n", digits,
                    Median(perKey), *std::min_element(perKey.begin(), perKey.end()),
                    *std::max_element(perKey.begin(), perKey.end()));
        Refill(*form, digits);
        std::printf("                         %8.1f us a press of the press handler alone\n",
                    MicrosecondsPerPress(*form, keys * 10));
    }
    std::printf("1,000,000 digits / 10 digits: %.2f\n", results[1].second / results[0].second);
    return 0;
}
