#pragma once

// The native Form1, started as the program starts it, driven with real input (SendInput: the
// keyboard's and the mouse's own route through the system's input queue, the dialog manager and
// the window procedures) and read back through Windows' own functions.
#include "real_input.h"
#include "window/control_table.h"
#include "window/win32/form1.h"
#include "window/win32/message_loop.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quelmira::test {

struct Held {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class Form1Window : public testing::Test {
public:
    // Handles every message the window's input has caused so far.
    void Settle();
    // The input as one SendInput call; settle: wait until the window has handled it.
    void SendAll(std::vector<INPUT>& inputs, bool settle = true);

protected:
    void SetUp() override;
    void TearDown() override;

    // Types each character as the keyboard types it (Backspace for '\b').
    void Type(std::string_view characters);
    // Presses and releases one key, with modifiers held around it; repeat sends that many key
    // downs, as a key held down does, before the one key up.
    void PressKey(WORD virtualKey, Held held = {}, bool extended = false, int repeat = 1);
    void Click(HWND control, bool right = false);
    // Num Lock on, so that the keypad types digits and its decimal key.
    void NumLockOn();
    // Puts Unicode text on the clipboard, as another program would.
    void SetClipboard(std::u16string_view text);
    // The clipboard's Unicode text.
    std::u16string Clipboard() const;
    void ClickCommand(int number) { Click(form_->Command(number)); }

    std::string Display() const { return form_->DisplayText(); }
    // What Label1 itself holds and draws.
    std::wstring Shown() const;
    // Command<n> or Label1 or Form1 for the control with the keyboard focus.
    std::string FocusName() const;
    std::string ControlName(HWND control) const;
    // What a click on Command<number> runs (BN_CLICKED), without the mouse.
    void PressDirectly(int number);

    std::unique_ptr<Form1> form_;
    int alerts_ = 0; // the sounds of refused pastes
};

struct MenuItem {
    std::wstring text;
    bool enabled;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

inline void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << testing::PrintToString(item.text) << (item.enabled ? "" : " (greyed)");
}

// Runs open, which should open a popup menu, reads the menu's items while it is open (a menu runs
// a message loop of its own), closes it, or clicks the item at position choose unless it is
// greyed, and gives the items; none when no menu opened.
std::vector<MenuItem> OpenedMenu(Form1Window& test, const std::function<void()>& open,
                                 int choose = -1);
// The same for input that should open a popup menu.
std::vector<MenuItem> OpenedMenu(Form1Window& test, std::vector<INPUT> inputs, int choose = -1);

} // namespace quelmira::test
