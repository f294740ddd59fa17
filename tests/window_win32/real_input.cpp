/*
 * Builds SendInput events and pumps the test thread's messages until all the input sent so far has
 * been handled. KeyInput and MouseInput fill INPUT records. SettleInput follows earlier input with
 * a barrier key and passes messages to HandleMessage until that key's release has arrived and the
 * queue is empty.
 */
#include "real_input.h"

#include "window/win32/message_loop.h"

#include <chrono>

namespace quelmira::test {
namespace {

// Sent after every action; when the window has handled it, it has handled everything before
// it, as input is handled in order. No key of Form1's does anything with it.
constexpr WORD kBarrierKey = VK_F24;

} // namespace

INPUT KeyInput(WORD virtualKey, bool up, bool extended) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code is sent along with the virtual key for handlers that read either one.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT MouseInput(POINT at, DWORD flags) {
    constexpr int kNormalizedSpan = 65535;
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates span 0 to 65535 across the primary screen, so on a 1920-pixel-wide
    // screen x = 959 becomes MulDiv(959, 65535, 1919) = 32750.
    input.mi.dx = MulDiv(at.x, kNormalizedSpan, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, kNormalizedSpan, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

POINT CentreOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool SettleInput(HWND form) {
    INPUT barrier[] = {KeyInput(kBarrierKey, false, false), KeyInput(kBarrierKey, true, false)};
    SendInput(2, barrier, sizeof(INPUT));
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    bool barrierSeen = false;
    MSG message;
    while (std::chrono::steady_clock::now() < deadline) {
        // An empty queue ends the wait only once the barrier has arrived; until then the loop
        // waits up to 10 ms for new input.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (barrierSeen) {
                return true;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_KEYUP && message.wParam == kBarrierKey) {
            barrierSeen = true;
        }
        // WM_QUIT is taken off the queue but never handled, so the loop keeps running until the
        // barrier or the deadline.
        if (message.message != WM_QUIT) {
            HandleMessage(form, message);
        }
    }
    return false;
}

} // namespace quelmira::test
