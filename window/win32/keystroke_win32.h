#pragma once

#include "window/keystroke.h"
#include "window/win32/win32.h"

namespace quelmira {

// A WM_KEYDOWN or WM_CHAR as Form1's key handling sees it. Windows delivers a key in two
// messages: the key down names the key (Enter, Insert, C, V), the character message carries
// what it types. The modifier keys are read as they were when the message was queued.
Keystroke KeystrokeFrom(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace quelmira
