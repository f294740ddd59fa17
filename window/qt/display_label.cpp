#include "window/qt/display_label.h"

#include "window/qt/display_accessible.h"
#include "window/shown_text.h"

#include <QAccessible>

namespace quelmira {

DisplayLabel::DisplayLabel(const std::string& displayText, QWidget* parent)
    : QLabel(parent), displayText_(&displayText) {
    InstallDisplayAccessible();
}

void DisplayLabel::refresh() {
    const std::string_view shownPart = ShownText(*displayText_);
    const QString shown =
        QString::fromLatin1(shownPart.data(), static_cast<qsizetype>(shownPart.size()));
    if (shown != text()) {
        // QLabel tells screen readers itself that its name changed.
        setText(shown);
        return;
    }
    // The text changed beyond what the label draws (or not at all). Qt drops the event at once
    // when no screen reader listens, and it carries no text: the name is built when one asks.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString DisplayLabel::wholeText() const {
    return QString::fromLatin1(displayText_->data(), static_cast<qsizetype>(displayText_->size()));
}

} // namespace quelmira
