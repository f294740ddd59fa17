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
    // A tooltip control of owner's for label, a child of owner (one with SS_NOTIFY, so that the
    // mouse reaches it). The tip reads displayText whenever it shows; the text outlives owner.
    void Create(HWND owner, HWND label, const std::string& displayText);

    // Answers the tooltip's request for its text, a WM_NOTIFY to the owner; false for any other
    // notification.
    bool Answer(NMHDR& notification);

    HWND Handle() const { return tooltip_; }

private:
    HWND tooltip_ = nullptr;
    HWND label_ = nullptr;
    const std::string* displayText_ = nullptr;
    std::wstring shown_; // what the tip shows, kept while it shows
};

} // namespace quelmira
