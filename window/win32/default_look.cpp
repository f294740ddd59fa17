#include "window/win32/default_look.h"

#include <commctrl.h>

namespace quelmira {
namespace {

// Apart from the subclass of button_keys.cpp, which sees the button's keys.
constexpr UINT_PTR kSubclassId = 2;

// The look the button must have now. Windows moves the focus before it sends WM_KILLFOCUS and
// WM_SETFOCUS, so GetFocus already names the button that takes it.
DWORD TypeFor(HWND button) {
    return GetFocus() == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void FollowFocus(HWND button) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
    const DWORD type = TypeFor(button);
    if ((style & BS_TYPEMASK) != type) {
        SendMessageW(button, BM_SETSTYLE, type, TRUE);
    }
}

LRESULT CALLBACK DefaultLookProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
        FollowFocus(button);
        return result;
    }
    case BM_SETSTYLE:
        // The dialog manager sets the look of every button after Tab, and takes it from the
        // button it has just given the focus; whoever asks, the look goes with the focus.
        wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | TypeFor(button);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, DefaultLookProc, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

void KeepDefaultLookWithFocus(HWND button) {
    SetWindowSubclass(button, DefaultLookProc, kSubclassId, 0);
}

} // namespace quelmira
