/*
 * Pumps the thread's queue, letting the form's dialog manager take each message before translation
 * and dispatch.
 */
#include "window/win32/message_loop.h"

namespace quelmira {

void HandleMessage(HWND form, MSG& message) {
    if (form != nullptr && IsDialogMessageW(form, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop(HWND form) {
    MSG message;
    // Zero means WM_QUIT and -1 an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        HandleMessage(form, message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace quelmira
