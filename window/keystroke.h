#pragma once

#include "window/control_table.h"

#include <array>
#include <cstdint>
#include <optional>

namespace quelmira {

// The keys that mean something beyond the character they type. Each toolkit names them from its
// own key codes; everything else is Other.
enum class NamedKey { Other, Enter, Space, KeypadDecimal, Insert, LetterC, LetterV, F10, Menu };

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false; // the Windows or Super key
};

// One key press as Form1 sees it, whichever toolkit delivered it.
struct Keystroke {
    NamedKey key = NamedKey::Other;
    std::optional<std::int16_t> character; // the one character the key types, if it types one
    Modifiers modifiers;
};

enum class KeyCommandKind {
    None,         // the key goes on to the focused button as usual
    PressButton,  // runs the press handler of Command<button>; the key still goes on
    PressFocused, // the standard press of the focused button, exactly once; the key is used up
    Swallow,      // used up, nothing runs: a button would press on it by itself
    Copy,         // the whole display text to the clipboard
    Paste,        // the clipboard's number, typed
    ShowContextMenu,
};

struct KeyCommand {
    KeyCommandKind kind = KeyCommandKind::None;
    int button = 0; // for PressButton

    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// What a key binding needs besides its key (Alt and the Windows key silence every binding).
enum class KeyCondition {
    None,
    ControlOnly,         // Ctrl held, Shift not
    ShiftOnly,           // Shift held, Ctrl not
    TypesWithoutControl, // the key types a character (the keypad: Num Lock on), Ctrl not held
};

// A key that does the same whatever character it types, or that types none.
struct KeyBinding {
    NamedKey key;
    KeyCondition condition;
    KeyCommand command;
    const char* name; // the key as the user's documents name it
};

// The named keys' bindings; the first row whose key and condition hold applies. A named key
// that none fits is taken as the character it types, if any. The keypad's decimal key is the
// point whatever the layout makes it type.
inline constexpr std::array<KeyBinding, 8> kKeyBindings{{
    {NamedKey::Enter, KeyCondition::None, {KeyCommandKind::PressFocused, 0}, "Enter"},
    {NamedKey::KeypadDecimal,
     KeyCondition::TypesWithoutControl,
     {KeyCommandKind::PressButton, kPointButton},
     "keypad's decimal key"},
    {NamedKey::LetterC, KeyCondition::ControlOnly, {KeyCommandKind::Copy, 0}, "Ctrl+C"},
    {NamedKey::Insert, KeyCondition::ControlOnly, {KeyCommandKind::Copy, 0}, "Ctrl+Insert"},
    {NamedKey::LetterV, KeyCondition::ControlOnly, {KeyCommandKind::Paste, 0}, "Ctrl+V"},
    {NamedKey::Insert, KeyCondition::ShiftOnly, {KeyCommandKind::Paste, 0}, "Shift+Insert"},
    {NamedKey::F10, KeyCondition::ShiftOnly, {KeyCommandKind::ShowContextMenu, 0}, "Shift+F10"},
    {NamedKey::Menu, KeyCondition::None, {KeyCommandKind::ShowContextMenu, 0}, "Menu key"},
}};

// What a key press does in Form1: the key map for typed characters, Enter for the focused
// button, the keypad's decimal key as the point whatever it types, copy and paste, the context
// menu. With Alt or the Windows key held nothing types or presses.
KeyCommand CommandFor(const Keystroke& stroke);

} // namespace quelmira
