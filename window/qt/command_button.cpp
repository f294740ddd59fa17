#include "window/qt/command_button.h"

#include <QPainter>

namespace quelmira {

namespace {

// Clear of the style's frame, and thick enough that the ring covers more than a two-pixel
// outline of the button would, with the caption's own pixels left out.
constexpr int kMarkInset = 2;
constexpr int kMarkWidth = 3;

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    // The focus moves with a repaint of the button that lost it and the one that took it.
    if (hasFocus()) {
        paintFocusMark();
    }
}

void CommandButton::paintFocusMark() {
    QPainter painter(this);
    // The caption's colour is the style's own choice of what stands out on the button's face.
    const QColor ink = palette().color(QPalette::ButtonText);
    const QRect outer = rect().adjusted(kMarkInset, kMarkInset, -kMarkInset, -kMarkInset);
    const int side = kMarkWidth;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), side), ink);
    painter.fillRect(QRect(outer.left(), outer.bottom() - side + 1, outer.width(), side), ink);
    painter.fillRect(QRect(outer.left(), outer.top(), side, outer.height()), ink);
    painter.fillRect(QRect(outer.right() - side + 1, outer.top(), side, outer.height()), ink);
}

} // namespace quelmira
