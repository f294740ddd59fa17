#include "window/qt/display_label.h"

#include "window/qt/display_accessible.h"
#include "window/shown_text.h"

#include <QAccessible>

namespace quelmira {

DisplayLabel::DisplayLabel(const std::string& displayText, QWidget* parent)
    : QLabel(parent), displayText_(&displayText) {
    InstallDisplayAccessible();
}

void DisplayLabel::refresh(bool announce) {
    const std::string_view shownPart = ShownText(*displayText_);
    const QString shown =
        QString::fromLatin1(shownPart.data(), static_cast<qsizetype>(shownPart.size()));
    if (shown != text()) {
        // QLabel tells screen readers itself that its name changed.
        setText(shown);
    } else if (announce) {
        // The text changed beyond what the label draws, or a root gave the same text again. Qt
        // drops the event at once when no screen reader listens, and it carries no text: the
        // name is built when one asks.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    if (announce) {
        // Screen readers pass over name changes of a label that has no focus, but speak a
        // notification that shows (Orca: "notification 16"). The label is already on screen;
        // the event only says that it shows something new.
        QAccessibleEvent shows(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shows);
    }
}

QString DisplayLabel::wholeText() const {
    return QString::fromLatin1(displayText_->data(), static_cast<qsizetype>(displayText_->size()));
}

} // namespace quelmira
