#pragma once

#include "entry/root_entry.h"
#include "window/control_table.h"

#include <QWidget>
#include <array>

class QPushButton;

namespace quelmira {

class DisplayLabel;

// The program's one window: the display Label1 above the buttons Command1..Command13. It owns
// the entry; every press runs one entry operation and shows the result.
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

private:
    void createLabel();
    void createButtons();
    void load();
    // The press handler of Command<number>, run by a click and by the key map alike.
    void pressCommand(int number);
    void showDisplayText();

    RootEntry entry_;
    DisplayLabel* label1_ = nullptr;
    std::array<QPushButton*, kButtons.size()> commands_{};
};

} // namespace quelmira
