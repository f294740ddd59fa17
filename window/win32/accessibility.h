#pragma once

#include "window/win32/win32.h"

#include <functional>
#include <string>

struct IAccPropServices;

namespace quelmira {

class DisplayNameServer;

// What Form1 tells screen readers beyond what the standard controls say themselves, through
// Windows' dynamic annotation (IAccPropServices): the buttons' spoken names, the display's name
// as the display text (a long one shortened; built only when a screen reader asks), and the
// display as a polite live region, so that every change is read out without the focus moving
// there.
//
// Where annotation is unavailable (COM not set up, or a system without it) every call does
// nothing; the window works the same.
class Accessibility {
public:
    Accessibility();
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    void NameControl(HWND control, const wchar_t* name);

    // displayText gives the display text; it is called on the window's thread whenever a screen
    // reader asks for the display's name, and never after Forget(display).
    void DescribeDisplay(HWND display, std::function<const std::string&()> displayText);

    // After a press that changed the display or took a root. shownTextChanged: the label's own
    // text was set, which raises the name change by itself.
    void DisplayChanged(HWND display, bool shownTextChanged);

    // Before the control is destroyed.
    void Forget(HWND control);

private:
    IAccPropServices* services_ = nullptr;
    DisplayNameServer* displayName_ = nullptr;
    bool comStarted_ = false;
};

} // namespace quelmira
