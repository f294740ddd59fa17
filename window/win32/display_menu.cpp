/*
 * Shows the display's two-item popup menu and maps the chosen item back to a DisplayMenuChoice.
 * TPM_RETURNCMD makes TrackPopupMenu return the item id rather than post WM_COMMAND.
 */
#include "window/win32/display_menu.h"

#include "window/control_table.h"
#include "window/win32/wide_text.h"

#include <windowsx.h>

namespace quelmira {
namespace {

// Ids start at 1 because a dismissed menu returns 0, which falls to None.
constexpr UINT kCopyItem = 1;
constexpr UINT kPasteItem = 2;

} // namespace

bool MenuFromKeyboard(LPARAM where) {
    // Shift+F10 gives 0xFFFFFFFF; each macro takes its 16-bit half as a signed short, so both read
    // as -1.
    return GET_X_LPARAM(where) == -1 && GET_Y_LPARAM(where) == -1;
}

DisplayMenuChoice ChooseFromDisplayMenu(HWND owner, POINT at, bool textOffered) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCopyItem, Wide(kCopyCaption));
    AppendMenuW(menu, MF_STRING | (textOffered ? MF_ENABLED : MF_GRAYED), kPasteItem,
                Wide(kPasteCaption));
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x,
        at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case kCopyItem:
        return DisplayMenuChoice::Copy;
    case kPasteItem:
        return DisplayMenuChoice::Paste;
    default:
        return DisplayMenuChoice::None;
    }
}

} // namespace quelmira
