#pragma once

// What the native window's tests listen to: the messages sent to the test thread's windows, and
// the accessibility events the process raises.
#include "window/win32/win32.h"

#include <algorithm>
#include <vector>

namespace quelmira::test {

// The messages sent to windows of this thread while a WH_CALLWNDPROC hook records them.
class SeenMessages {
public:
    static void Clear() { seen_.clear(); }
    static bool Saw(HWND window, UINT message, WPARAM wParam) {
        for (const CWPSTRUCT& sent : seen_) {
            if (sent.hwnd == window && sent.message == message && sent.wParam == wParam) {
                return true;
            }
        }
        return false;
    }
    static long Count(HWND window, UINT message) {
        return std::count_if(seen_.begin(), seen_.end(), [&](const CWPSTRUCT& sent) {
            return sent.hwnd == window && sent.message == message;
        });
    }
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION) {
            seen_.push_back(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

private:
    static inline std::vector<CWPSTRUCT> seen_;
};

// Records the messages sent to this thread's windows while it lives.
class MessageHook {
public:
    MessageHook()
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, SeenMessages::Record, nullptr,
                                  GetCurrentThreadId())) {
        SeenMessages::Clear();
    }
    ~MessageHook() { UnhookWindowsHookEx(hook_); }
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    bool Hooked() const { return hook_ != nullptr; }

private:
    HHOOK hook_;
};

// The accessibility events this process raises, in order: the display's name and live-region
// events, and every focus event.
class WinEventLog {
public:
    struct Event {
        DWORD kind;
        HWND window;
    };

    explicit WinEventLog(HWND display) {
        display_ = display;
        events_.clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Record,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~WinEventLog() { UnhookWinEvent(hook_); }
    WinEventLog(const WinEventLog&) = delete;
    WinEventLog& operator=(const WinEventLog&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    const std::vector<Event>& Events() const { return events_; }

    // How many events of this kind the display raised.
    long Of(DWORD kind) const {
        return std::count_if(events_.begin(), events_.end(), [kind](const Event& event) {
            return event.kind == kind && event.window == display_;
        });
    }

private:
    static void CALLBACK Record(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
        const bool ofTheDisplay =
            window == display_ && object == OBJID_CLIENT && child == CHILDID_SELF;
        if (ofTheDisplay || kind == EVENT_OBJECT_FOCUS) {
            events_.push_back({kind, window});
        }
    }
    // A hook's callback gets no pointer of its own; one log lives at a time.
    static inline HWND display_ = nullptr;
    static inline std::vector<Event> events_;
    HWINEVENTHOOK hook_;
};

} // namespace quelmira::test
