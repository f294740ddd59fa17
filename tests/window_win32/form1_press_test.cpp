// Pressing Form1's buttons with the mouse and with the keyboard's standard press of the focused
// button.
#include "form1_window.h"

#include <ostream>

namespace quelmira::test {
namespace {

// One parameterised case: the buttons clicked in order, given by n of Command<n>, then the display
// text and the name of the focused control expected after the last click.
struct ClickCase {
    const char* name;
    std::vector<int> clicks; // n of Command<n>
    std::string display;
    std::string focus;
};

// Google Test finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages, e.g. {9, 11, 11} prints "clicks Command9 Command11 Command11".
void PrintTo(const ClickCase& clicks, std::ostream* out) {
    *out << "clicks";
    for (const int number : clicks.clicks) {
        *out << " Command" << number;
    }
}

class ClickTest : public Form1Window, public testing::WithParamInterface<ClickCase> {};

// Each number is a real mouse click on Command<n>. The display is checked twice: through Display()
// and through the label's own window text, widening each ASCII character to a wchar_t.
TEST_P(ClickTest, RunsTheOperationsAndMovesTheFocus) {
    for (const int number : GetParam().clicks) {
        ClickCommand(number);
    }
    EXPECT_EQ(Display(), GetParam().display);
    EXPECT_EQ(Shown(), std::wstring(GetParam().display.begin(), GetParam().display.end()));
    EXPECT_EQ(FocusName(), GetParam().focus);
}

// Case example: in digit_after_root_changes_nothing, 1 and 6 show "16", the root shows "4", and
// the 5 leaves "4" but still takes the focus.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickTest,
    testing::Values(
        ClickCase{"every_digit", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1234567890", "Command13"},
        ClickCase{"digit_moves_focus_to_root", {7}, "7", "Command13"},
        ClickCase{"point_keeps_focus", {11}, ".", "Command11"},
        ClickCase{"second_point_ignored", {9, 11, 11}, "9.", "Command11"},
        ClickCase{"clear_keeps_focus", {2, 12}, "", "Command12"},
        ClickCase{"root_of_nothing", {13}, "0", "Command13"},
        ClickCase{"root", {2, 13}, "1.4142135623731", "Command13"},
        ClickCase{"root_of_shown_root", {2, 13, 13}, "1.18920711500272", "Command13"},
        ClickCase{"digit_after_root_changes_nothing", {1, 6, 13, 5}, "4", "Command5"},
        ClickCase{"clear_after_root_takes_point_again", {2, 13, 12, 11, 5}, ".5", "Command13"}),
    [](const auto& info) { return std::string(info.param.name); });

// A key for pressing the focused button; keypad Enter is VK_RETURN sent with the extended flag.
struct PressKeyCase {
    const char* name;
    WORD key;
    bool extended;
};

// Prints e.g. "virtual key 0xd, extended" for keypad Enter; std::dec restores the stream's base
// afterwards.
void PrintTo(const PressKeyCase& key, std::ostream* out) {
    *out << "virtual key 0x" << std::hex << key.key << std::dec
         << (key.extended ? ", extended" : "");
}

class FocusedPressTest : public Form1Window, public testing::WithParamInterface<PressKeyCase> {};

// Twice pressed would show 11, and the root of the root.
TEST_P(FocusedPressTest, PressesTheFocusedButtonOnce) {
    // The focus starts on Command1, so one press gives "1" and moves the focus to Command13. After
    // Clear and 7, the same key presses Command13 and gives the root of 7.
    PressKey(GetParam().key, {}, GetParam().extended);
    EXPECT_EQ(Display(), "1");
    EXPECT_EQ(FocusName(), "Command13");
    ClickCommand(12);
    ClickCommand(7);
    PressKey(GetParam().key, {}, GetParam().extended);
    EXPECT_EQ(Display(), "2.64575131106459");
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusedPressTest,
                         testing::Values(PressKeyCase{"Space", VK_SPACE, false},
                                         PressKeyCase{"Return", VK_RETURN, false},
                                         PressKeyCase{"keypad_Enter", VK_RETURN, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Windows' own buttons: a held Enter presses again with every repeat, a held Space once.
TEST_F(Form1Window, HeldEnterRepeatsHeldSpacePressesOnce) {
    // Five key-downs and one key-up, like a held key repeating; "1" means Command1 ran only once.
    PressKey(VK_SPACE, {}, false, 5);
    EXPECT_EQ(Display(), "1");
    ClickCommand(12);
    // Clicking Clear leaves the focus on Command12, so three Enter repeats press Clear three times
    // on an already empty display.
    PressKey(VK_RETURN, {}, false, 3);
    EXPECT_EQ(Display(), "");
    ClickCommand(11);
    // Three presses of the point still give one point, since a second point is ignored.
    PressKey(VK_RETURN, {}, false, 3);
    EXPECT_EQ(Display(), ".");
    ClickCommand(12);
    ClickCommand(1);
    ClickCommand(6);
    // The digits move the focus to Command13, so each repeat takes the root of what is shown.
    PressKey(VK_RETURN, {}, false, 2); // two roots: 4, then 2
    EXPECT_EQ(Display(), "2");
}

// The dialog manager turns Enter and Escape into IDOK and IDCANCEL; neither may reach a button.
TEST_F(Form1Window, EscapeAndDialogCommandsPressNothing) {
    // The window has just opened: display empty and focus on Command1. Escape, IDOK and IDCANCEL
    // must leave all of this as it was.
    PressKey(VK_ESCAPE);
    SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(FocusName(), "Command1");
    // IDCANCEL must not close or destroy the window either.
    EXPECT_TRUE(IsWindow(form_->Handle()));
}

} // namespace
} // namespace quelmira::test
