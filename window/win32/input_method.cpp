#include "window/win32/input_method.h"

#include <imm.h>

namespace quelmira {

void TurnOffInputMethod(HWND window) {
    // The window itself, then its controls (some systems take IACE_CHILDREN for the children
    // alone).
    ImmAssociateContextEx(window, nullptr, 0);
    ImmAssociateContextEx(window, nullptr, IACE_CHILDREN);
}

} // namespace quelmira
