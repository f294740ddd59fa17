// The key map on the native window: typed characters, sent as the keyboard sends them, run the
// press handlers of the buttons; other keys and modifier combinations run nothing.
#include "form1_window.h"

#include <imm.h>
#include <ostream>

namespace quelmira::test {
namespace {

struct TypedCase {
    const char* name;
    const char* typed;
    std::string display;
    std::string focus;
};

void PrintTo(const TypedCase& typed, std::ostream* out) {
    *out << "typed " << testing::PrintToString(std::string(typed.typed));
}

class TypedTest : public Form1Window, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTest, PressesTheButtons) {
    Type(GetParam().typed);
    EXPECT_EQ(Display(), GetParam().display);
    EXPECT_EQ(FocusName(), GetParam().focus);
}

INSTANTIATE_TEST_SUITE_P(
    KeyMap, TypedTest,
    testing::Values(TypedCase{"every_digit", "9876543210", "9876543210", "Command13"},
                    TypedCase{"two_and_backspace", "2\b", "1.4142135623731", "Command13"},
                    TypedCase{"point_five_root", ".5\b", "0.707106781186548", "Command13"},
                    TypedCase{"two_points_keep_one", "..", ".", "Command1"},
                    TypedCase{"backspace_on_nothing_twice", "\b\b", "0", "Command13"},
                    TypedCase{"seven_after_root_changes_nothing", "16\b7", "4", "Command13"},
                    TypedCase{"enter_presses_focused_root", "5\r", "2.23606797749979",
                              "Command13"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Window, DigitTakesTheFocusFromAnyButtonPointLeavesIt) {
    ClickCommand(12);
    Type(".");
    EXPECT_EQ(FocusName(), "Command12");
    Type("5");
    EXPECT_EQ(FocusName(), "Command13");
    EXPECT_EQ(Display(), ".5");
    EXPECT_EQ(SendMessageW(form_->Command(5), BM_GETSTATE, 0, 0) & BST_PUSHED, 0)
        << "a mapped key does not draw its button pressed";
}

// An input method or an automation tool may hand a character straight to a button.
TEST_F(Form1Window, CharacterSentStraightToAButtonIsMapped) {
    SendMessageW(GetFocus(), WM_CHAR, '7', 0);
    EXPECT_EQ(Display(), "7");
    PostMessageW(form_->Command(4), WM_CHAR, '8', 0);
    Settle();
    EXPECT_EQ(Display(), "78");
    SendMessageW(form_->Command(2), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Display(), "782") << "Enter presses the button that receives it";
}

// The dialog manager hands a button only what the button asks for: every character (else it
// would try them as mnemonics), Enter and Escape (else it would send IDOK and IDCANCEL), but not
// Tab, which must still move the focus.
TEST_F(Form1Window, ButtonsAskTheDialogManagerForCharactersEnterAndEscape) {
    const auto codeFor = [&](UINT message, WPARAM key) {
        MSG sent{form_->Command(5), message, key, 0, 0, {0, 0}};
        return SendMessageW(form_->Command(5), WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&sent));
    };
    EXPECT_TRUE(codeFor(WM_CHAR, '5') & DLGC_WANTCHARS);
    EXPECT_TRUE(codeFor(WM_KEYDOWN, VK_RETURN) & DLGC_WANTMESSAGE);
    EXPECT_TRUE(codeFor(WM_KEYDOWN, VK_ESCAPE) & DLGC_WANTMESSAGE);
    EXPECT_FALSE(codeFor(WM_KEYDOWN, VK_TAB) &
                 (DLGC_WANTMESSAGE | DLGC_WANTTAB | DLGC_WANTALLKEYS));
    EXPECT_TRUE(codeFor(WM_KEYDOWN, VK_TAB) & DLGC_BUTTON)
        << "still a button to the dialog manager";
}

struct KeyCase {
    const char* name;
    WORD key;
    Held held;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << "virtual key 0x" << std::hex << key.key << std::dec << (key.held.shift ? ", Shift" : "")
         << (key.held.control ? ", Ctrl" : "") << (key.held.alt ? ", Alt" : "");
}

class UnmappedKeyTest : public Form1Window, public testing::WithParamInterface<KeyCase> {};

TEST_P(UnmappedKeyTest, RunsNothing) {
    PressKey(GetParam().key, GetParam().held);
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(FocusName(), "Command1");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UnmappedKeyTest,
    testing::Values(KeyCase{"letter", 'A', {}}, KeyCase{"exponent_E", 'E', {true}},
                    KeyCase{"minus", VK_OEM_MINUS, {}}, KeyCase{"plus", VK_OEM_PLUS, {true}},
                    KeyCase{"comma", VK_OEM_COMMA, {}}, KeyCase{"escape", VK_ESCAPE, {}},
                    KeyCase{"delete", VK_DELETE, {}},
                    KeyCase{"alt_digit", '5', {false, false, true}},
                    KeyCase{"alt_point", VK_OEM_PERIOD, {false, false, true}},
                    KeyCase{"alt_backspace", VK_BACK, {false, false, true}},
                    KeyCase{"alt_return", VK_RETURN, {false, false, true}},
                    KeyCase{"control_digit", '5', {false, true}},
                    KeyCase{"control_point", VK_OEM_PERIOD, {false, true}},
                    KeyCase{"control_keypad_digit", VK_NUMPAD5, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Windows makes Ctrl+H a typed Backspace; the key map takes it as one.
TEST_F(Form1Window, ControlHIsBackspace) {
    Type("9");
    PressKey('H', {false, true});
    EXPECT_EQ(Display(), "3");
}

TEST_F(Form1Window, KeypadDigitsType) {
    NumLockOn();
    PressKey(VK_NUMPAD4);
    PressKey(VK_NUMPAD2);
    EXPECT_EQ(Display(), "42");
}

// Text from an input method arrives as characters of its own (VK_PACKET); full-width digits
// and points are no key of the map.
TEST_F(Form1Window, FullWidthCharactersRunNothing) {
    for (const wchar_t character : {L'２', L'．', L'√'}) {
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
        Settle();
    }
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(FocusName(), "Command1");
}

// A Japanese keyboard's input method is usually on, and would turn a typed digit into the start
// of a composition; Form1 and its buttons take no input method, so keys reach the key map.
TEST_F(Form1Window, NoInputMethodForTheWindowOrItsButtons) {
    EXPECT_EQ(ImmGetContext(form_->Handle()), nullptr) << "Form1";
    for (int number = 1; number <= 13; ++number) {
        HIMC context = ImmGetContext(form_->Command(number));
        EXPECT_EQ(context, nullptr) << "Command" << number;
        if (context != nullptr) {
            ImmReleaseContext(form_->Command(number), context);
        }
    }
}

} // namespace
} // namespace quelmira::test
