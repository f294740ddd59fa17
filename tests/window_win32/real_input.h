#pragma once

// Real input for the native window: keyboard and mouse events through SendInput, the system's
// own input queue, and a way to wait exactly until the window has handled them. Used by the
// window's tests and its keystroke benchmark.
#include "window/win32/win32.h"

#include <chrono>
#include <vector>

namespace quelmira::test {

// A key going down or up; extended: the right-hand block's Enter, Insert and the like.
INPUT KeyInput(WORD virtualKey, bool up, bool extended);
// A mouse event at a point of the screen, the position carried by the event itself.
INPUT MouseInput(POINT at, DWORD flags);
POINT CentreOf(HWND control);

// How long the window may take to handle an action before a test gives up on it: a hung window's
// deadline, not a speed goal. Under Wine on a machine whose cores other jobs keep busy, ten
// million digits and 2000 key repeats took longer than 10 seconds.
inline constexpr auto kSettleLimit = std::chrono::seconds(90);

// Handles the thread's messages, through the program's own loop for form, until everything the
// input so far has caused is handled; false when that takes longer than ten seconds.
bool SettleInput(HWND form);

} // namespace quelmira::test
