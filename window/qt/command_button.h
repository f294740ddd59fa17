#pragma once

#include <QPushButton>

namespace quelmira {

// A button of Form1 that marks itself plainly while it has the focus: a ring in its own caption
// colour just inside its edge, so the button that Space and Enter press stands out in every
// style, light or dark (the styles' own mark is a frame one pixel wide, easily missed). The
// ring is measured in the window's pixels, so it grows with the screen's device pixel ratio.
class CommandButton : public QPushButton {
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFocusMark();
};

} // namespace quelmira
