#include "window/qt/display_tooltip.h"

#include "window/tooltip_text.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace quelmira {
namespace {

// The width a tooltip's lines may take on the screen at a point: all of it but the tooltip's
// own margins, as Qt draws them.
int LineWidthAt(const QPoint& globalPos, const QWidget& widget) {
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (screen == nullptr) {
        screen = widget.screen();
    }
    const int frame = widget.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    return screen->availableGeometry().width() - 2 * (2 + frame);
}

// The text broken into lines of at most width pixels in the tooltip's font, anywhere where no
// blank comes in time: a number has no blanks for a tooltip to wrap at.
QString WrappedText(const QString& text, int width) {
    QTextLayout layout(text, QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(u'\n');
}

} // namespace

DisplayTooltip::DisplayTooltip(const std::string& displayText, QLabel* label)
    : QObject(label), displayText_(&displayText) {
    label->installEventFilter(this);
}

bool DisplayTooltip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != parent()) {
        return false;
    }
    showAt(static_cast<QHelpEvent*>(event)->globalPos());
    return true;
}

bool DisplayTooltip::Shows() const {
    // Only the display has a tooltip in this window, so a tooltip that shows is this one.
    return QToolTip::isVisible();
}

void DisplayTooltip::ShowAgain() {
    showAt(shownAt_);
}

void DisplayTooltip::showAt(const QPoint& globalPos) {
    auto* label = static_cast<QLabel*>(parent());
    shownAt_ = globalPos;
    const QString text = QString::fromStdU16String(TooltipText(*displayText_));
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPos, WrappedText(text, LineWidthAt(globalPos, *label)), label,
                           label->rect());
    }
}

} // namespace quelmira
