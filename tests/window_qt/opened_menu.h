#pragma once

// The display's context menu, read or chosen from while it is open (a menu runs an event loop of
// its own).
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <utility>

namespace quelmira::test {

// Runs act on the context menu that open opens, while it is open, once the platform has shown
// it. The offscreen platform makes every window it shows active, menus too, by an event of its
// own; a menu closed before that event is handled would have it arrive afterwards and take the
// activation, and the keyboard focus, from the form.
inline void WithOpenedMenu(const std::function<void()>& open,
                           const std::function<void(QMenu&)>& act) {
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->windowHandle() == nullptr ||
            !menu->windowHandle()->isExposed()) {
            return;
        }
        reader.stop();
        act(*menu);
    });
    reader.start();
    open();
}

// The texts and enabled states of the menu's items; the menu is closed after.
inline QList<std::pair<QString, bool>> OpenedMenu(const std::function<void()>& open) {
    QList<std::pair<QString, bool>> items;
    WithOpenedMenu(open, [&](QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            items.append({action->text(), action->isEnabled()});
        }
        menu.close();
    });
    return items;
}

// Chooses the menu's item of that caption, as a click on it would; the menu is closed after.
inline void ChooseFromMenu(const std::function<void()>& open, const QString& caption) {
    WithOpenedMenu(open, [&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == caption) {
                menu.setActiveAction(action);
            }
        }
        QTest::keyClick(&menu, Qt::Key_Return);
        // A greyed item does not close the menu.
        if (menu.isVisible()) {
            menu.close();
        }
    });
}

} // namespace quelmira::test
