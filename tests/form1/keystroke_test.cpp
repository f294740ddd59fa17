// What each key press does, decided without a window: the key map's rows, Enter, the keypad's
// decimal key, copy and paste, the context menu, and the modifier keys that silence the rest.
#include "window/keystroke.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace quelmira {
namespace {

// The fields are ordered shift, control, alt, meta, as PrintTo reads them, so kControlShift sets
// the first two.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false, false};
constexpr Modifiers kControl{false, true, false, false};
constexpr Modifiers kAlt{false, false, true, false};
constexpr Modifiers kMeta{false, false, false, true};
constexpr Modifiers kControlShift{true, true, false, false};

// name becomes the test's name through each suite's name generator, and PrintTo writes out the
// stroke.
struct Case {
    std::string name;
    Keystroke stroke;
    KeyCommand expected;
};

// The stroke, for a failing case's report and the test's name: "Insert, Shift" or "Other '5',
// Ctrl".
void PrintTo(const Case& c, std::ostream* out) {
    // The array is indexed by the NamedKey's integer value, so its order has to follow the
    // enumerators' values.
    constexpr const char* kKeyNames[] = {"Other",   "Enter",   "Space", "KeypadDecimal", "Insert",
                                         "LetterC", "LetterV", "F10",   "Menu"};
    const Keystroke& stroke = c.stroke;
    *out << kKeyNames[static_cast<int>(stroke.key)];
    // Printable ASCII from '!' to '~' is shown quoted. Space, control codes and anything else are
    // shown in hex, so '\b' prints " U+8". Afterwards the stream is set back to decimal.
    if (const auto code = stroke.character) {
        if (*code > ' ' && *code <= '~') {
            *out << " '" << static_cast<char>(*code) << "'";
        } else {
            *out << " U+" << std::hex << std::uppercase << *code << std::dec;
        }
    }
    // Held modifiers are appended in a fixed order, so Shift with Control prints ", Shift, Ctrl".
    const std::pair<bool, const char*> held[] = {{stroke.modifiers.shift, "Shift"},
                                                 {stroke.modifiers.control, "Ctrl"},
                                                 {stroke.modifiers.alt, "Alt"},
                                                 {stroke.modifiers.meta, "Meta"}};
    for (const auto& [isHeld, name] : held) {
        if (isHeld) {
            *out << ", " << name;
        }
    }
}

// A typed character always comes as key Other, with the character narrowed to int16_t.
Keystroke Typed(char16_t character, Modifiers held = kNone) {
    return {NamedKey::Other, static_cast<std::int16_t>(character), held};
}

// With no typed character given, the stroke carries none, as Insert or F10 do.
Keystroke Key(NamedKey key, Modifiers held = kNone, std::optional<std::int16_t> typed = {}) {
    return {key, typed, held};
}

// Button numbers follow Form1Core's table: 10 for 0, 11 for the point, 13 for the root.
constexpr KeyCommand Press(int button) {
    return {KeyCommandKind::PressButton, button};
}

// Commands that press no button carry button 0.
constexpr KeyCommand Command(KeyCommandKind kind) {
    return {kind, 0};
}

constexpr KeyCommand kNothing = Command(KeyCommandKind::None);

class KeystrokeTest : public testing::TestWithParam<Case> {};

TEST_P(KeystrokeTest, GivesItsCommand) {
    EXPECT_EQ(CommandFor(GetParam().stroke), GetParam().expected);
}

// Every row of the key map, with the button it presses.
std::vector<Case> KeyMapRows() {
    // '1' to '9' press buttons 1 to 9 through digit - '0', so '7' presses 7. '0' presses 10, '.'
    // presses 11 and Backspace presses 13, the root button. Clear (12) has no key.
    std::vector<Case> rows;
    for (char digit = '1'; digit <= '9'; ++digit) {
        rows.push_back({std::string("digit_") + digit, Typed(static_cast<char16_t>(digit)),
                        Press(digit - '0')});
    }
    rows.push_back({"digit_0", Typed(u'0'), Press(10)});
    rows.push_back({"point", Typed(u'.'), Press(11)});
    rows.push_back({"backspace", Typed(u'\b'), Press(13)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(KeyMap, KeystrokeTest, testing::ValuesIn(KeyMapRows()),
                         [](const auto& info) { return info.param.name; });

// Letters including 'E', comma, minus, Escape, Delete, full-width digit and point, and CR typed as
// a character all give None. So does Space carrying 32 and a stroke with no character.
INSTANTIATE_TEST_SUITE_P(
    UnmappedKeys, KeystrokeTest,
    testing::Values(Case{"letter", Typed(u'a'), kNothing}, Case{"exponent", Typed(u'E'), kNothing},
                    Case{"comma", Typed(u','), kNothing}, Case{"minus", Typed(u'-'), kNothing},
                    Case{"escape", Typed(u'\x1b'), kNothing},
                    Case{"delete", Typed(u'\x7f'), kNothing},
                    Case{"full_width_digit", Typed(u'２'), kNothing},
                    Case{"full_width_point", Typed(u'．'), kNothing},
                    Case{"carriage_return_as_character", Typed(u'\r'), kNothing},
                    Case{"space_presses_by_itself", Key(NamedKey::Space, kNone, 32), kNothing},
                    Case{"no_character", Key(NamedKey::Other), kNothing}),
    [](const auto& info) { return info.param.name; });

// Enter presses the focused button with no modifier, Shift or Control. The keypad decimal key
// presses the point whichever of ',' or '.' it types, and nothing when it types nothing, while the
// main comma stays ignored. Copy needs Control exactly, with C or Insert. Paste takes Ctrl+V or
// Shift+Insert. The context menu comes from Shift+F10 or Menu.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, KeystrokeTest,
    testing::Values(
        Case{"enter", Key(NamedKey::Enter, kNone, 13), Command(KeyCommandKind::PressFocused)},
        Case{"shift_enter", Key(NamedKey::Enter, kShift), Command(KeyCommandKind::PressFocused)},
        Case{"control_enter", Key(NamedKey::Enter, kControl),
             Command(KeyCommandKind::PressFocused)},
        Case{"keypad_decimal_typing_comma", Key(NamedKey::KeypadDecimal, kNone, ','), Press(11)},
        Case{"keypad_decimal_typing_point", Key(NamedKey::KeypadDecimal, kNone, '.'), Press(11)},
        Case{"keypad_decimal_without_num_lock", Key(NamedKey::KeypadDecimal), kNothing},
        Case{"main_comma_stays_ignored", Key(NamedKey::Other, kNone, ','), kNothing},
        Case{"control_c", Key(NamedKey::LetterC, kControl, 3), Command(KeyCommandKind::Copy)},
        Case{"control_insert", Key(NamedKey::Insert, kControl), Command(KeyCommandKind::Copy)},
        Case{"control_v", Key(NamedKey::LetterV, kControl, 22), Command(KeyCommandKind::Paste)},
        Case{"shift_insert", Key(NamedKey::Insert, kShift), Command(KeyCommandKind::Paste)},
        Case{"c_alone_types_nothing", Key(NamedKey::LetterC, kNone, 'c'), kNothing},
        Case{"control_shift_c", Key(NamedKey::LetterC, kControlShift, 3), kNothing},
        Case{"insert_alone", Key(NamedKey::Insert), kNothing},
        Case{"shift_f10", Key(NamedKey::F10, kShift), Command(KeyCommandKind::ShowContextMenu)},
        Case{"f10_alone", Key(NamedKey::F10), kNothing},
        Case{"menu_key", Key(NamedKey::Menu), Command(KeyCommandKind::ShowContextMenu)}),
    [](const auto& info) { return info.param.name; });

// Alt or Meta silence digits and Backspace. With Enter or Space they give Swallow instead of None.
// Control blocks digits, the point and the keypad decimal, but Ctrl with '\b' still presses the
// root, and Shift with a digit types it.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeystrokeTest,
    testing::Values(
        Case{"alt_digit", Typed(u'5', kAlt), kNothing},
        Case{"meta_digit", Typed(u'5', kMeta), kNothing},
        Case{"alt_backspace", Typed(u'\b', kAlt), kNothing},
        Case{"alt_enter_is_used_up", Key(NamedKey::Enter, kAlt, 13),
             Command(KeyCommandKind::Swallow)},
        Case{"alt_space_is_used_up", Key(NamedKey::Space, kAlt, 32),
             Command(KeyCommandKind::Swallow)},
        Case{"meta_space_is_used_up", Key(NamedKey::Space, kMeta, 32),
             Command(KeyCommandKind::Swallow)},
        Case{"alt_control_c", Key(NamedKey::LetterC, {false, true, true, false}, 3), kNothing},
        Case{"control_digit", Typed(u'5', kControl), kNothing},
        Case{"control_point", Typed(u'.', kControl), kNothing},
        Case{"control_keypad_decimal", Key(NamedKey::KeypadDecimal, kControl, '.'), kNothing},
        Case{"control_h_is_backspace", Typed(u'\b', kControl), Press(13)},
        Case{"shift_digit_types_it", Typed(u'5', kShift), Press(5)}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quelmira
