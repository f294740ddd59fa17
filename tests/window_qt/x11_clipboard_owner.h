#pragma once

// Another program on the X display that owns the clipboard: a connection of its own, as another
// X client, serving the CLIPBOARD selection from a thread. It tells what it offers (TARGETS)
// at once; the text itself it sends at once, or never, as a program that is slow to produce a
// large clipboard (a spreadsheet range) or hangs.
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <xcb/xcb.h>

namespace quelmira::test {

class X11ClipboardOwner {
public:
    enum class TextAnswer { AtOnce, Never };

    X11ClipboardOwner(QByteArray utf8Text, TextAnswer answer)
        : text_(std::move(utf8Text)), answer_(answer), connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK,
                          &events);
        clipboard_ = Atom("CLIPBOARD");
        targets_ = Atom("TARGETS");
        utf8String_ = Atom("UTF8_STRING");
        utf8Text_ = Atom("text/plain;charset=utf-8");
        wakeUp_ = Atom("_QUELMIRA_TEST_WAKE_UP");
        // Claimed at a time later than any event the window can have seen before this: a copy
        // the window makes before it has seen this claim then loses to it.
        const xcb_timestamp_t before = ServerTime();
        xcb_timestamp_t claimed = ServerTime();
        while (claimed == before) {
            claimed = ServerTime();
        }
        xcb_set_selection_owner(connection_, window_, clipboard_, claimed);
        owns_ = Owner() == window_;
        thread_ = std::thread([this] { serve(); });
    }

    ~X11ClipboardOwner() {
        if (thread_.joinable()) {
            // A message to its own window ends the thread's wait for events.
            xcb_client_message_event_t wake{};
            wake.response_type = XCB_CLIENT_MESSAGE;
            wake.format = 32;
            wake.window = window_;
            wake.type = wakeUp_;
            xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&wake));
            xcb_flush(connection_);
            thread_.join();
        }
        xcb_disconnect(connection_);
    }

    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    // Whether it owned the clipboard when made.
    bool Owned() const { return owns_; }
    // Whether it owns the clipboard now.
    bool Owns() const { return Owner() == window_; }
    // How often it was asked for the text.
    int TextRequests() const { return textRequests_.load(); }

private:
    xcb_atom_t Atom(std::string_view name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    // The X server's time now, from the event of a property changed on the window.
    xcb_timestamp_t ServerTime() {
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const bool changed = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            const xcb_timestamp_t time =
                changed ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
            std::free(event);
            if (changed) {
                return time;
            }
        }
        return 0;
    }

    xcb_window_t Owner() const {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
        const xcb_window_t owner = reply != nullptr ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
        std::free(reply);
        return owner;
    }

    void serve() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const auto type = event->response_type & 0x7f;
            const bool wokenUp =
                type == XCB_CLIENT_MESSAGE &&
                reinterpret_cast<xcb_client_message_event_t*>(event)->type == wakeUp_;
            if (type == XCB_SELECTION_REQUEST) {
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
            }
            std::free(event);
            if (wokenUp) {
                return;
            }
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        if (request.target == targets_) {
            const xcb_atom_t offered[] = {targets_, utf8String_, utf8Text_};
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor,
                                request.property, XCB_ATOM_ATOM, 32, 3, offered);
            notify(request, request.property);
        } else if (request.target == utf8String_ || request.target == utf8Text_) {
            ++textRequests_;
            if (answer_ == TextAnswer::AtOnce) {
                xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor,
                                    request.property, request.target, 8,
                                    static_cast<std::uint32_t>(text_.size()), text_.constData());
                notify(request, request.property);
            }
        } else {
            notify(request, XCB_ATOM_NONE); // refused
        }
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection_);
    }

    QByteArray text_;
    TextAnswer answer_;
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Text_ = XCB_ATOM_NONE;
    xcb_atom_t wakeUp_ = XCB_ATOM_NONE;
    bool owns_ = false;
    std::atomic<int> textRequests_ = 0;
    std::thread thread_;
};

} // namespace quelmira::test
