/*
 * Installs a window subclass on a button so that every key message reaches a KeyCommandHandler
 * before the button's own procedure sees it. The handler pointer travels as the subclass's
 * reference data. It is read again on each message, so it must stay valid until WM_NCDESTROY
 * removes the subclass.
 */
#include "window/win32/button_keys.h"

#include "window/win32/keystroke_win32.h"

#include <commctrl.h>

namespace quelmira {
namespace {

constexpr UINT_PTR kSubclassId = 1;

bool EnterOrEscape(const MSG* message) {
    return message != nullptr && message->message == WM_KEYDOWN &&
           (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE);
}

LRESULT CALLBACK ButtonKeysProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR data) {
    const auto* handler = reinterpret_cast<const KeyCommandHandler*>(data);
    switch (message) {
    // The dialog manager asks with lParam pointing to the MSG it is about to process, or null.
    // DLGC_WANTCHARS keeps characters out of mnemonic matching. DLGC_WANTMESSAGE is added only for
    // Enter or Escape key-downs.
    case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(button, message, wParam, lParam);
        code |= DLGC_WANTCHARS;
        if (EnterOrEscape(reinterpret_cast<const MSG*>(lParam))) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
        // A true result consumes the key. False lets the button's own procedure handle it as well.
        if ((*handler)(button, CommandFor(KeystrokeFrom(message, wParam, lParam)))) {
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, ButtonKeysProc, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

void RouteButtonKeys(HWND button, const KeyCommandHandler* handler) {
    SetWindowSubclass(button, ButtonKeysProc, kSubclassId, reinterpret_cast<DWORD_PTR>(handler));
}

} // namespace quelmira
