#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace quelmira {

// Sees every key typed into a window before the focused widget does: runs the key map there, and
// gives Enter the standard press of the focused button, once under every platform theme.
class KeyRouter : public QObject {
public:
    // press runs the press handler of Command<n>. The router is a child of window.
    KeyRouter(QWidget* window, std::function<void(int)> press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Returns whether the key is used up.
    bool route(const QKeyEvent& key);
    bool pressFocusedButton();

    QWidget* window_;
    std::function<void(int)> press_;
};

} // namespace quelmira
