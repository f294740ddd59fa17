#pragma once

#include "entry/root_entry.h"
#include "window/control_table.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace quelmira {

// The program's one window: the display Label1 above the buttons Command1..Command13. It owns
// the entry; every press runs one entry operation and shows the result.
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1();

private:
    void createLabel();
    void createButtons();
    void load();
    // The press handler of Command<number>, run by a click and by the key map alike.
    void pressCommand(int number);
    void showDisplayText();

    RootEntry entry_;
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, kButtons.size()> commands_{};
};

} // namespace quelmira
