#pragma once

#include "window/keystroke.h"

#include <QObject>
#include <functional>

class QAbstractButton;

namespace quelmira {

// Sees every key delivered to a button before the button does, however the key got there (from
// the keyboard through the window, or sent straight to the button by an input method or an
// automation tool), and runs Form1's key handling on it.
class KeyRouter : public QObject {
public:
    // run carries out a command other than the focused button's press, which the router does.
    KeyRouter(QObject* parent, std::function<void(const KeyCommand&)> run);

    void watch(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const KeyCommand&)> run_;
};

} // namespace quelmira
