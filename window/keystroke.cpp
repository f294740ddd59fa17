/*
 * Decides what one key press does in Form1, whichever toolkit delivered it. A held Alt or Windows
 * key comes first and cuts off every binding. Next the named-key bindings are tried in table
 * order. Only then is the typed character looked up in the key map.
 */
#include "window/keystroke.h"

#include "window/key_map.h"

namespace quelmira {
namespace {

constexpr KeyCommand Press(int button) {
    return {KeyCommandKind::PressButton, button};
}

constexpr KeyCommand Do(KeyCommandKind kind) {
    return {kind, 0};
}

bool TypesDigitOrPoint(std::int16_t code) {
    return (code >= '0' && code <= '9') || code == '.';
}

bool Holds(KeyCondition condition, const Keystroke& stroke) {
    const Modifiers& held = stroke.modifiers;
    switch (condition) {
    case KeyCondition::None:
        return true;
    case KeyCondition::ControlOnly:
        return held.control && !held.shift;
    case KeyCondition::ShiftOnly:
        return held.shift && !held.control;
    case KeyCondition::TypesWithoutControl:
        return stroke.character.has_value() && !held.control;
    }
    return false;
}

std::optional<KeyCommand> CommandForNamedKey(const Keystroke& stroke) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key == stroke.key && Holds(binding.condition, stroke)) {
            return binding.command;
        }
    }
    return std::nullopt;
}

} // namespace

KeyCommand CommandFor(const Keystroke& stroke) {
    const Modifiers& held = stroke.modifiers;
    // Enter and Space are used up here even under Alt or the Windows key, so the focused button
    // cannot press on them by itself.
    if (held.alt || held.meta) {
        const bool pressKey = stroke.key == NamedKey::Enter || stroke.key == NamedKey::Space;
        return pressKey ? Do(KeyCommandKind::Swallow) : Do(KeyCommandKind::None);
    }
    if (const auto command = CommandForNamedKey(stroke)) {
        return *command;
    }
    // Ctrl with a digit or point presses nothing: Ctrl+5 does not run Command5, as the plain '5'
    // would through the key map.
    if (!stroke.character || (held.control && TypesDigitOrPoint(*stroke.character))) {
        return Do(KeyCommandKind::None);
    }
    if (const auto button = MappedButton(*stroke.character)) {
        return Press(*button);
    }
    return Do(KeyCommandKind::None);
}

} // namespace quelmira
