#pragma once

#include <QLabel>
#include <string>

namespace quelmira {

// Label1: draws the leading part of the display text, as much as fits, and gives a screen reader
// what it speaks of it, turned into a QString only when one asks. A keystroke then costs the same
// at ten digits as at ten million.
class DisplayLabel : public QLabel {
    Q_OBJECT

public:
    // The label reads displayText whenever it is shown or asked for. Form1 holds the text in a
    // base constructed before, and destroyed after, every widget of the window.
    DisplayLabel(const std::string& displayText, QWidget* parent);

    // Shows the display text again after a press. With announce (the press changed the display
    // or took a root) it tells screen readers the text changed and has them speak it.
    void refresh(bool announce);

    // The whole display text, what a copy gives.
    QString wholeText() const;
    const std::string& displayText() const { return *displayText_; }

private:
    const std::string* displayText_;
};

} // namespace quelmira
