#pragma once

#include "window/win32/win32.h"

namespace quelmira {

// Keeps the default push button's look on the button that has the focus, and on no other.
// Enter presses the focused button, which is what that look promises. The dialog manager gives
// the look to the button that Tab moves to but leaves it where it is when the window itself
// moves the focus (a digit moves it to "√"), and two buttons then looked marked.
void KeepDefaultLookWithFocus(HWND button);

} // namespace quelmira
