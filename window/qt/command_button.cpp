#include "window/qt/command_button.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace quelmira {

namespace {

// Clear of the style's frame, and thick enough that the ring covers more than a two-pixel
// outline of the button would, with the caption's own pixels left out.
constexpr int kMarkInset = 2;
constexpr int kMarkWidth = 3;
// Face left between the ring and the caption's glyph.
constexpr int kCaptionClearance = 1;

// The first and one past the last row of a label's ink, in the button's pixels, as the style
// draws it; fonts may draw a glyph beyond the box their metrics give it (a synthesized bold
// face does), so it is drawn and looked at.
struct InkRows {
    qreal top = 0;
    qreal bottom = 0;
    qreal height() const { return bottom - top; }
};

InkRows InkRowsOf(const QStyleOptionButton& label, const QFont& font, QSize size, qreal ratio,
                  const QWidget& button) {
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        button.style()->drawControl(QStyle::CE_PushButtonLabel, &label, &painter, &button);
    }
    int top = picture.height();
    int bottom = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                top = std::min(top, y);
                bottom = y + 1;
                break;
            }
        }
    }
    return bottom > top ? InkRows{top / ratio, bottom / ratio} : InkRows{};
}

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The button as the style draws it, without its caption, which is drawn in its place below.
    QStyleOptionButton face = option;
    face.text.clear();
    painter.drawControl(QStyle::CE_PushButton, face);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const CaptionFit& fit = captionFit(label);
    label.rect.translate(0, fit.shift);
    painter.setFont(fit.font);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    // The focus moves with a repaint of the button that lost it and the one that took it.
    if (hasFocus()) {
        paintFocusMark(painter);
    }
}

const CommandButton::CaptionFit& CommandButton::captionFit(const QStyleOptionButton& label) {
    const qreal ratio = devicePixelRatioF();
    if (fit_.caption == label.text && fit_.buttonFont == font() && fit_.size == size() &&
        fit_.pixelRatio == ratio) {
        return fit_;
    }
    fit_ = {label.text, font(), size(), ratio, font(), 0};
    // Inside the ring, with face between.
    const qreal clear = kMarkInset + kMarkWidth + kCaptionClearance;
    const qreal top = clear;
    const qreal bottom = height() - clear;
    InkRows ink = InkRowsOf(label, fit_.font, size(), ratio, *this);
    // The ink does not shrink quite in proportion (whole pixels, a synthesized bold's strokes),
    // so a few tries; a font's size of 1 point is where it stops.
    for (int tries = 0; tries < 4 && ink.height() > bottom - top; ++tries) {
        const qreal points = fit_.font.pointSizeF() * (bottom - top) / ink.height();
        fit_.font.setPointSizeF(std::max(1.0, std::floor(points * 4) / 4));
        ink = InkRowsOf(label, fit_.font, size(), ratio, *this);
    }
    if (ink.height() > bottom - top) {
        fit_.shift = static_cast<int>(std::lround((top + bottom - ink.top - ink.bottom) / 2));
    } else if (ink.top < top) {
        fit_.shift = static_cast<int>(std::ceil(top - ink.top));
    } else if (ink.bottom > bottom) {
        fit_.shift = -static_cast<int>(std::ceil(ink.bottom - bottom));
    }
    return fit_;
}

void CommandButton::paintFocusMark(QPainter& painter) const {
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
