#pragma once

// Another program's use of the clipboard, each on a thread of its own with a window of its own,
// as another program's would be.
#include "window/win32/win32.h"

#include <atomic>
#include <string>
#include <thread>

namespace quelmira::test {

// Holds the clipboard open, as clipboard history, a remote desktop or a password manager do for
// a moment now and then, from its construction until it is told to let go and the lingering
// given has passed.
class ClipboardHolder {
public:
    explicit ClipboardHolder(DWORD lingerMilliseconds = 0);
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Holds() const { return holds_; }
    // Set, the holder lets go (after its lingering); a test may hand it to whatever should tell.
    HANDLE LetGoSignal() const { return letGo_; }
    // Tells it to let go, and waits until it has.
    void Release();

private:
    void hold(DWORD lingerMilliseconds);

    HANDLE opened_;
    HANDLE letGo_;
    bool holds_ = false;
    std::thread thread_;
};

// Owns the clipboard with Unicode text that it makes only when asked for it (delayed rendering,
// as spreadsheets offer a copied range), and counts how often it is asked.
class RenderingOwner {
public:
    explicit RenderingOwner(std::u16string text);
    ~RenderingOwner();
    RenderingOwner(const RenderingOwner&) = delete;
    RenderingOwner& operator=(const RenderingOwner&) = delete;

    bool Owns() const { return owns_; }
    int Renderings() const { return renderings_.load(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void serve();

    std::u16string text_;
    HANDLE ready_;
    DWORD threadId_ = 0;
    bool owns_ = false;
    std::atomic<int> renderings_ = 0;
    std::thread thread_;
};

// While it lives, sets an event when this thread's message loop takes a key going down, before
// the window handles it.
class KeyDownWatch {
public:
    KeyDownWatch(WORD virtualKey, HANDLE seen);
    ~KeyDownWatch();
    KeyDownWatch(const KeyDownWatch&) = delete;
    KeyDownWatch& operator=(const KeyDownWatch&) = delete;

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    // A hook's callback gets no pointer of its own; one watch lives at a time.
    static inline WORD key_ = 0;
    static inline HANDLE seen_ = nullptr;
    HHOOK hook_;
};

} // namespace quelmira::test
