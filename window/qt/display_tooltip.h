#pragma once

#include <QObject>
#include <QPoint>
#include <string>

class QLabel;

namespace quelmira {

// The display's tooltip: hovering Label1 shows the whole display text (see TooltipText), wrapped
// to the screen. The text is built when the tooltip is asked for, so a keystroke costs nothing
// extra. Made a child of the label it describes.
class DisplayTooltip : public QObject {
public:
    // The tooltip reads displayText whenever it is shown; Form1 keeps the text alive longer
    // than the label.
    DisplayTooltip(const std::string& displayText, QLabel* label);

    // Whether the tooltip shows now (the pointer resting on the display).
    bool Shows() const;
    // After a change of the display while the tooltip showed: it shows the new text rather than
    // the old number, also where the change moved the focus, on which Qt hides any tooltip.
    void ShowAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAt(const QPoint& globalPos);

    const std::string* displayText_;
    QPoint shownAt_; // where the tooltip was last asked for
};

} // namespace quelmira
