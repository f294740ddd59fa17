#pragma once

#include "window/keystroke.h"
#include "window/win32/win32.h"

#include <functional>

namespace quelmira {

// Runs a key command for the button that received the key; returns whether the key is used up.
using KeyCommandHandler = std::function<bool(HWND button, const KeyCommand& command)>;

// Sees every key message a button receives before the button does, however it got there (through
// the message loop and the dialog manager, or sent straight to the button by an input method or
// an automation tool), and hands it to Form1's key handling. It also asks the dialog manager to
// pass Enter and Escape to the button instead of turning them into IDOK and IDCANCEL, and
// characters instead of matching them against mnemonics. The handler must outlive the button.
void RouteButtonKeys(HWND button, const KeyCommandHandler* handler);

} // namespace quelmira
