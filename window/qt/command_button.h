#pragma once

#include <QFont>
#include <QPushButton>
#include <QString>

class QStyleOptionButton;

namespace quelmira {

// A button of Form1 that marks itself plainly while it has the focus: a ring in its own caption
// colour just inside its edge, so the button that Space and Enter press stands out in every
// style, light or dark (the styles' own mark is a frame one pixel wide, easily missed). The
// ring is measured in the window's pixels, so it grows with the screen's device pixel ratio.
// The caption's glyph stays inside the ring with face between, focused or not: moved from where
// the style puts it, and drawn smaller where it is taller than the space inside the ring (the
// stand-in font's "√", 83 pixels of the button's 89).
class CommandButton : public QPushButton {
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The font and the vertical shift the caption is drawn with, worked out again when the
    // caption, the font or the size changes.
    struct CaptionFit {
        QString caption;
        QFont buttonFont;
        QSize size;
        qreal pixelRatio = 0;
        QFont font;
        int shift = 0;
    };

    const CaptionFit& captionFit(const QStyleOptionButton& label);
    void paintFocusMark(QPainter& painter) const;

    CaptionFit fit_;
};

} // namespace quelmira
