#pragma once

#include "window/win32/win32.h"

namespace quelmira {

// Handles one message of the thread's queue as the program's loop does: the dialog manager
// first, for Tab and Shift+Tab between the buttons, then translation into characters and the
// window procedure. Tests pump messages through it too.
void HandleMessage(HWND form, MSG& message);

// The program's message loop, until the window is closed; gives the exit code.
int RunMessageLoop(HWND form);

} // namespace quelmira
