#include "window/keystroke.h"

#include "window/control_table.h"
#include "window/key_map.h"

namespace quelmira {
namespace {

constexpr KeyCommand Press(int button) {
    return {KeyCommandKind::PressButton, button};
}

constexpr KeyCommand Do(KeyCommandKind kind) {
    return {kind, 0};
}

bool ControlOnly(const Modifiers& held) {
    return held.control && !held.shift;
}

bool ShiftOnly(const Modifiers& held) {
    return held.shift && !held.control;
}

bool TypesDigitOrPoint(std::int16_t code) {
    return (code >= '0' && code <= '9') || code == '.';
}

// Keys that do the same whatever they type, or that type nothing.
std::optional<KeyCommand> CommandForNamedKey(const Keystroke& stroke) {
    const Modifiers& held = stroke.modifiers;
    switch (stroke.key) {
    case NamedKey::Enter:
        return Do(KeyCommandKind::PressFocused);
    case NamedKey::KeypadDecimal:
        // Only when it types (Num Lock on), and as the point whatever the layout gives it.
        if (stroke.character && !held.control) {
            return Press(kPointButton);
        }
        return std::nullopt;
    case NamedKey::Insert:
        if (ControlOnly(held)) {
            return Do(KeyCommandKind::Copy);
        }
        if (ShiftOnly(held)) {
            return Do(KeyCommandKind::Paste);
        }
        return std::nullopt;
    case NamedKey::LetterC:
        return ControlOnly(held) ? std::optional(Do(KeyCommandKind::Copy)) : std::nullopt;
    case NamedKey::LetterV:
        return ControlOnly(held) ? std::optional(Do(KeyCommandKind::Paste)) : std::nullopt;
    case NamedKey::F10:
        return ShiftOnly(held) ? std::optional(Do(KeyCommandKind::ShowContextMenu)) : std::nullopt;
    case NamedKey::Menu:
        return Do(KeyCommandKind::ShowContextMenu);
    case NamedKey::Space:
    case NamedKey::Other:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

KeyCommand CommandFor(const Keystroke& stroke) {
    const Modifiers& held = stroke.modifiers;
    if (held.alt || held.meta) {
        const bool pressKey = stroke.key == NamedKey::Enter || stroke.key == NamedKey::Space;
        return pressKey ? Do(KeyCommandKind::Swallow) : Do(KeyCommandKind::None);
    }
    if (const auto command = CommandForNamedKey(stroke)) {
        return *command;
    }
    if (!stroke.character || (held.control && TypesDigitOrPoint(*stroke.character))) {
        return Do(KeyCommandKind::None);
    }
    if (const auto button = MappedButton(*stroke.character)) {
        return Press(*button);
    }
    return Do(KeyCommandKind::None);
}

} // namespace quelmira
