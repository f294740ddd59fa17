#pragma once

#include "window/win32/win32.h"

namespace quelmira {

enum class DisplayMenuChoice { None, Copy, Paste };

// The display's context menu ("コピー", "貼り付け", the latter greyed unless pastable) at a point
// of the screen, until the user chooses or dismisses it.
DisplayMenuChoice ChooseFromDisplayMenu(HWND owner, POINT at, bool pastable);

} // namespace quelmira
