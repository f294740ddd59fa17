#include "window/qt/key_router.h"

#include "window/qt/keystroke_qt.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace quelmira {

KeyRouter::KeyRouter(QObject* parent, std::function<void(const KeyCommand&)> run)
    : QObject(parent), run_(std::move(run)) {}

void KeyRouter::watch(QAbstractButton* button) {
    button->installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches one button once: a key the button ignores goes on to the window, which is
    // not watched, so one keystroke runs one handler.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const KeyCommand command = CommandFor(KeystrokeFrom(*static_cast<QKeyEvent*>(event)));
    switch (command.kind) {
    case KeyCommandKind::None:
        return false;
    case KeyCommandKind::PressButton:
        run_(command);
        // The button still gets the character, and does nothing with it.
        return false;
    case KeyCommandKind::PressFocused:
        // Some themes press a focused button on Enter themselves, others don't; used up here,
        // it presses exactly once under all of them.
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    case KeyCommandKind::Swallow:
        return true;
    case KeyCommandKind::Copy:
    case KeyCommandKind::Paste:
    case KeyCommandKind::ShowContextMenu:
        run_(command);
        return true;
    }
    return false;
}

} // namespace quelmira
