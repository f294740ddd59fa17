/*
 * Turns a Qt key press into the Keystroke that Form1's key handling (CommandFor, called by
 * KeyRouter) reads: a named key from the Qt key code and the keypad flag, the one character the
 * press typed if any, and the Shift, Control, Alt and Meta flags held.
 */
#include "window/qt/keystroke_qt.h"

#include <QKeyEvent>

namespace quelmira {
namespace {

NamedKey NamedKeyOf(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NamedKey::Enter;
    case Qt::Key_Space:
        return NamedKey::Space;
    // The keypad's decimal key is Period or Comma, as the layout has it.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        // The keypad flag decides it: "." on the main row is Other, while the same key with
        // KeypadModifier is KeypadDecimal.
        return keypad ? NamedKey::KeypadDecimal : NamedKey::Other;
    case Qt::Key_Insert:
        return NamedKey::Insert;
    case Qt::Key_C:
        return NamedKey::LetterC;
    case Qt::Key_V:
        return NamedKey::LetterV;
    case Qt::Key_F10:
        return NamedKey::F10;
    case Qt::Key_Menu:
        return NamedKey::Menu;
    default:
        return NamedKey::Other;
    }
}

// Only text of exactly one UTF-16 unit gives a character; empty text, or two units such as a
// surrogate pair, gives none, Backspace apart.
std::optional<std::int16_t> CharacterOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() == 1) {
        return static_cast<std::int16_t>(text.front().unicode());
    }
    // Some platforms (the offscreen one among them) send Backspace without its "\b".
    if (text.isEmpty() && event.key() == Qt::Key_Backspace) {
        return std::int16_t{8};
    }
    return std::nullopt;
}

} // namespace

Keystroke KeystrokeFrom(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    Keystroke stroke;
    stroke.key = NamedKeyOf(event);
    stroke.character = CharacterOf(event);
    stroke.modifiers.shift = held.testFlag(Qt::ShiftModifier);
    stroke.modifiers.control = held.testFlag(Qt::ControlModifier);
    stroke.modifiers.alt = held.testFlag(Qt::AltModifier);
    stroke.modifiers.meta = held.testFlag(Qt::MetaModifier);
    return stroke;
}

} // namespace quelmira
