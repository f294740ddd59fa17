#pragma once

#include "window/control_table.h"
#include "window/form1_core.h"
#include "window/keystroke.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <functional>

class QPushButton;

namespace quelmira {

class DisplayLabel;
class DisplayTooltip;

// The program's one window: the display Label1 above the buttons Command1..Command13. It turns
// clicks and keys into Form1Core's presses and shows the display text afterwards.
//
// Form1Core comes first among the bases, so the entry is made before, and outlives, every widget
// of the window; Label1 reads its text. (Without Q_OBJECT: moc wants QObject as the first base,
// and the window declares no signals or slots of its own.)
class Form1 : private Form1Core, public QWidget {
public:
    // The sound a refused paste or a failed copy makes: the platform's alert, unless a test
    // listens instead.
    using AlertSound = std::function<void()>;

    explicit Form1(AlertSound alert = &QApplication::beep);

protected:
    bool event(QEvent* event) override;

private:
    void createLabel();
    void createButtons();
    void load();
    void pressCommand(int number);
    void run(const KeyCommand& command);
    void copy();
    void paste();
    void showContextMenu(const QPoint& where);
    void showOutcome(const PressOutcome& outcome);

    AlertSound alert_;
    DisplayLabel* label1_ = nullptr;
    DisplayTooltip* tooltip_ = nullptr; // a child of label1_
    std::array<QPushButton*, kButtons.size()> commands_{};
};

} // namespace quelmira
