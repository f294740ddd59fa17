#pragma once

#include "window/win32/win32.h"

namespace quelmira {

enum class DisplayMenuChoice { None, Copy, Paste };

// Whether a WM_CONTEXTMENU came from the keyboard (the Menu key, Shift+F10): its two 16-bit
// coordinates are both -1, whether the LPARAM holds them sign-extended or not.
bool MenuFromKeyboard(LPARAM where);

// The display's context menu ("コピー", "貼り付け", the latter greyed unless the clipboard offers
// text) at a point of the screen, until the user chooses or dismisses it.
DisplayMenuChoice ChooseFromDisplayMenu(HWND owner, POINT at, bool textOffered);

} // namespace quelmira
