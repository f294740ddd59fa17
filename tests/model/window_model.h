#pragma once

#include "entry/number_text.h"

#include <string>

namespace quelmira::test {

// A reference for Form1, worked out on its own: the display text and the focused button that a
// press should leave, with its own small state machine rather than RootEntry and the control
// table. Only the root's digits come from the core, whose number text is tested elsewhere.
// Buttons are numbered 0 to 12 for Command1 to Command13.
class WindowModel {
public:
    static constexpr int kButtons = 13;
    static constexpr int kPoint = 10;
    static constexpr int kClear = 11;
    static constexpr int kRoot = 12;

    // A click: the mouse gives the button the focus before it presses it.
    void click(int button) {
        focus_ = button;
        press(button);
    }

    // Space or Enter: the standard press of the focused button.
    void pressFocused() { press(focus_); }

    // Tab (+1) and Shift+Tab (-1), round the buttons.
    void tab(int step) { focus_ = (focus_ + step + kButtons) % kButtons; }

    // A typed character: the digits, the point and Backspace stand for their buttons.
    void type(char character) {
        if (character >= '1' && character <= '9') {
            press(character - '1');
        } else if (character == '0') {
            press(9);
        } else if (character == '.') {
            press(kPoint);
        } else if (character == '\b') {
            press(kRoot);
        }
    }

    const std::string& text() const { return text_; }
    int focus() const { return focus_; }

private:
    void press(int button) {
        if (button < kPoint) {
            if (takingInput_) {
                text_ += "1234567890"[button];
                focus_ = kRoot;
            }
        } else if (button == kPoint) {
            if (takingInput_ && !pointTyped_) {
                text_ += '.';
                pointTyped_ = true;
            }
        } else if (button == kClear) {
            text_.clear();
            takingInput_ = true;
            pointTyped_ = false;
        } else {
            text_ = RootText(text_);
            takingInput_ = false;
            focus_ = kRoot;
        }
    }

    bool takingInput_ = true;
    bool pointTyped_ = false;
    std::string text_;
    int focus_ = 0; // Command1 has the focus at start
};

} // namespace quelmira::test
