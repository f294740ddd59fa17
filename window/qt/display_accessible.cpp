#include "window/qt/display_accessible.h"

#include "window/abbreviated_text.h"
#include "window/qt/display_label.h"

#include <QAccessibleWidget>

namespace quelmira {

namespace {

// Qt's own description of a label is named by the label's text, which for Label1 is only the
// part that fits; this one reads the display text, and only when asked: whole up to a sentence's
// length, a longer one as its leading digits and its length (a copy gives the whole). Its role is a
// notification's: a screen reader speaks a notification that shows without taking the focus
// from the buttons, where it passes over a changed label (Qt 6.4 has no announcement of its
// own). Orca's flat review reads it as before, by its text alone.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(DisplayLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return QString::fromStdU16String(AbbreviatedText(
                static_cast<const DisplayLabel*>(widget())->displayText(), kSpokenLimit));
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* CreateDisplayAccessible(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<DisplayLabel*>(object);
    return label != nullptr ? new DisplayAccessible(label) : nullptr;
}

} // namespace

void InstallDisplayAccessible() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(CreateDisplayAccessible);
}

} // namespace quelmira
