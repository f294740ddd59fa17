#pragma once

#include "window/win32/win32.h"

namespace quelmira {

// Form1 takes digits, a point and keys, never text. An input method (the Japanese one is
// usually on) would take a typed digit or Space into a composition and hand the button a
// full-width character instead, which no key runs. So the window and every control on it get
// no input context; call it once the controls exist.
void TurnOffInputMethod(HWND window);

} // namespace quelmira
