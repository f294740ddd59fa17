#include "window/key_router.h"

#include "window/key_map.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quelmira {

KeyRouter::KeyRouter(QWidget* window, std::function<void(int)> press)
    : QObject(window), window_(window), press_(std::move(press)) {
    // An application filter sees a key before any widget of the window does.
    qApp->installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    // The window system hands each key to the window first, then to the focused widget and its
    // parents, and this filter sees every one of those deliveries; the first alone is routed, so
    // one keystroke runs one handler.
    if (event->type() != QEvent::KeyPress || watched != window_->windowHandle()) {
        return false;
    }
    return route(*static_cast<QKeyEvent*>(event));
}

bool KeyRouter::route(const QKeyEvent& key) {
    if (const auto button = MappedButton(key)) {
        press_(*button);
        // The focused button still gets the character, and does nothing with it.
        return false;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Some themes press a focused button on Enter themselves, others don't; used up here, it
        // presses exactly once under all of them.
        return pressFocusedButton();
    }
    return false;
}

bool KeyRouter::pressFocusedButton() {
    auto* button = qobject_cast<QAbstractButton*>(window_->focusWidget());
    if (button == nullptr) {
        return false;
    }
    button->click();
    return true;
}

} // namespace quelmira
