/*
 * Stands in for other programs' use of the clipboard, each helper on its own thread with a
 * message-only window. ClipboardHolder opens the clipboard and keeps it open until letGo_ is set
 * and its linger has passed. RenderingOwner claims the clipboard with a promise of Unicode text
 * and makes the text only when its message loop gets WM_RENDERFORMAT. KeyDownWatch hooks the
 * calling thread's message retrieval. Both threaded constructors block on an event until their
 * thread's setup is done.
 */
#include "other_program_clipboard.h"

#include <algorithm>

namespace quelmira::test {

// thread_ is declared last, so both events exist before the thread starts; waiting on opened_
// means Holds() is settled by the time the constructor returns.
ClipboardHolder::ClipboardHolder(DWORD lingerMilliseconds)
    : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      letGo_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_([this, lingerMilliseconds] { hold(lingerMilliseconds); }) {
    WaitForSingleObject(opened_, INFINITE);
}

ClipboardHolder::~ClipboardHolder() {
    Release();
    CloseHandle(opened_);
    CloseHandle(letGo_);
}

// A second call, as from the destructor after an explicit Release, sets the already set event and
// skips the join, since a joined thread is no longer joinable.
void ClipboardHolder::Release() {
    SetEvent(letGo_);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClipboardHolder::hold(DWORD lingerMilliseconds) {
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // holds_ is written before opened_ is set, so the constructor reads it only after this.
    holds_ = OpenClipboard(owner) != FALSE;
    SetEvent(opened_);
    WaitForSingleObject(letGo_, INFINITE);
    Sleep(lingerMilliseconds);
    if (holds_) {
        CloseClipboard();
    }
    DestroyWindow(owner);
}

namespace {

constexpr wchar_t kOwnerClass[] = L"QuelmiraTestRenderingOwner";

} // namespace

RenderingOwner::RenderingOwner(std::u16string text)
    : text_(std::move(text)), ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_([this] { serve(); }) {
    WaitForSingleObject(ready_, INFINITE);
}

RenderingOwner::~RenderingOwner() {
    // threadId_ was set before ready_, so it is known here; WM_QUIT makes GetMessageW return 0 and
    // ends serve's loop.
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
}

LRESULT CALLBACK RenderingOwner::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    auto* owner = reinterpret_cast<RenderingOwner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Renders only once serve has stored the owner pointer; earlier or later requests go to
    // DefWindowProcW.
    if (message == WM_RENDERFORMAT && owner != nullptr && wParam == CF_UNICODETEXT) {
        ++owner->renderings_;
        // One extra char16_t for the terminating null: "12" takes 6 bytes.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (owner->text_.size() + 1) * sizeof(char16_t));
        auto* characters = static_cast<char16_t*>(GlobalLock(block));
        std::copy(owner->text_.begin(), owner->text_.end(), characters);
        characters[owner->text_.size()] = u'\0';
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RenderingOwner::serve() {
    threadId_ = GetCurrentThreadId();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kOwnerClass;
    RegisterClassW(&windowClass); // fails harmlessly when an earlier owner registered it
    HWND window = CreateWindowExW(0, kOwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (OpenClipboard(window)) {
        EmptyClipboard();
        // A null handle promises the format for later; success returns null, and the format must
        // also be listed as available.
        owns_ = SetClipboardData(CF_UNICODETEXT, nullptr) == nullptr &&
                IsClipboardFormatAvailable(CF_UNICODETEXT);
        CloseClipboard();
    }
    SetEvent(ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    // Gone, it leaves an empty clipboard rather than text it can no longer render.
    if (OpenClipboard(window)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

KeyDownWatch::KeyDownWatch(WORD virtualKey, HANDLE seen) {
    key_ = virtualKey;
    seen_ = seen;
    // The hook procedure gets no object, so key and event go in statics.
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, Watch, nullptr, GetCurrentThreadId());
}

KeyDownWatch::~KeyDownWatch() {
    UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK KeyDownWatch::Watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // PM_REMOVE limits it to messages taken off the queue, not ones only peeked at.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_KEYDOWN &&
        message->wParam == key_) {
        SetEvent(seen_);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace quelmira::test
