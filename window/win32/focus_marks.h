#pragma once

#include "window/win32/win32.h"

#include <optional>

namespace quelmira {

// Windows hides focus rectangles until the keyboard is used, and asks a window to hide them
// again after mouse use. Space and Enter press the focused button at any time, so Form1 keeps
// the mark on it: it shows the marks when it is shown, and takes the request to hide them out
// of every WM_CHANGEUISTATE.
void ShowFocusMarks(HWND window);

// A WM_CHANGEUISTATE's wParam without the request to hide focus marks; nullopt when nothing else
// is asked, so the message can be dropped. A request to set the state from the last input
// (UIS_INITIALIZE), which hides the marks after mouse use, becomes one to show them.
std::optional<WPARAM> WithoutHidingFocus(WPARAM change);

} // namespace quelmira
