#pragma once

#include "window/win32/win32.h"

#include <commctrl.h>
#include <string>

namespace quelmira {

// The display's tooltip: hovering Label1 shows the whole display text (see TooltipText), in lines
// that fit the label's monitor. Windows asks for the text (TTN_GETDISPINFO) only when it shows
// the tip, so a keystroke costs nothing extra.
class DisplayTooltip {
public:
    // The tip for label, a child of owner (one with SS_NOTIFY, so that the mouse reaches it). The
    // tip reads displayText whenever it shows; the text outlives owner.
    void Attach(HWND owner, HWND label, const std::string& displayText);

    // The owner's WM_SETCURSOR, which comes before the mouse's message: the tooltip control is
    // made the first time the pointer is over the label. It is a window of its own, which the
    // start need not wait for; nobody hovers over a window before it shows.
    void PointerOver(HWND window);

    // After every change of the display: a tip that shows (a key typed with the pointer resting
    // on the display) asks for its text again rather than go on showing the old number.
    void DisplayChanged();

    // Answers the tooltip's request for its text, a WM_NOTIFY to the owner; false for any other
    // notification.
    bool Answer(NMHDR& notification);

    // The tooltip control, once the pointer has been over the label; null before.
    HWND Handle() const { return tooltip_; }

private:
    void create();
    TTTOOLINFOW labelTool() const; // the label as the tip's one tool, its text asked for

    HWND tooltip_ = nullptr;
    HWND owner_ = nullptr;
    HWND label_ = nullptr;
    const std::string* displayText_ = nullptr;
    std::wstring shown_; // what the tip shows, kept while it shows
};

} // namespace quelmira
