/*
 * Keeps focus rectangles visible by clearing UISF_HIDEFOCUS once and rewriting each
 * WM_CHANGEUISTATE request.
 */
#include "window/win32/focus_marks.h"

namespace quelmira {

void ShowFocusMarks(HWND window) {
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

std::optional<WPARAM> WithoutHidingFocus(WPARAM change) {
    const WORD action = LOWORD(change);
    const WORD flags = HIWORD(change);
    if (action == UIS_INITIALIZE) {
        return MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
    }
    if (action != UIS_SET || (flags & UISF_HIDEFOCUS) == 0) {
        return change;
    }
    // UIS_SET with HIDEFOCUS|HIDEACCEL keeps only HIDEACCEL; HIDEFOCUS alone leaves 0.
    const auto rest = static_cast<WORD>(flags & ~UISF_HIDEFOCUS);
    if (rest == 0) {
        return std::nullopt;
    }
    return MAKEWPARAM(UIS_SET, rest);
}

} // namespace quelmira
