#pragma once

#include "window/qt/display_label.h"
#include "window/qt/fonts.h"
#include "window/qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <utility>

namespace quelmira::test {

// Form1 as the program starts it: created, shown and active; alert is the sound of a refused
// paste.
inline std::unique_ptr<Form1> StartForm1(Form1::AlertSound alert = &QApplication::beep) {
    auto form = std::make_unique<Form1>(std::move(alert));
    form->show();
    // As a desktop's window manager makes a new window active; the X servers of the tests run
    // none.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

inline QPushButton* Button(const QWidget& form, const QString& name) {
    return form.findChild<QPushButton*>(name);
}

inline QLabel* Label1(const QWidget& form) {
    return form.findChild<QLabel*>(QStringLiteral("Label1"));
}

// The whole display text, what a copy gives.
inline QString DisplayText(const QWidget& form) {
    return form.findChild<DisplayLabel*>(QStringLiteral("Label1"))->wholeText();
}

// What a screen reader reads as the display's name.
inline QString SpokenDisplay(const QWidget& form) {
    return QAccessible::queryAccessibleInterface(Label1(form))->text(QAccessible::Name);
}

inline QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

inline void Click(const QWidget& form, const QStringList& names) {
    for (const QString& name : names) {
        QTest::mouseClick(Button(form, name), Qt::LeftButton);
    }
}

// Types each character through the window, as a keyboard does, to whatever holds the focus.
inline void Type(const QWidget& form, const QByteArray& characters) {
    for (const char character : characters) {
        QTest::keyClick(form.windowHandle(), character);
    }
}

} // namespace quelmira::test

// Qt Test's main, with the process set up as the program's main sets it up.
#define QUELMIRA_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        quelmira::AllowSynthesizedBoldAtAnySize();                                                 \
        QApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
