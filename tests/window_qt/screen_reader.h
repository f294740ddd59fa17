#pragma once

#include "window_test_support.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

namespace quelmira::test {

// An accessibility event as a screen reader takes it: its kind, the object it is about, that
// object's name and the focused widget at that moment.
struct HeardEvent {
    QAccessible::Event type;
    const QObject* source;
    QString name;
    QString focus;
};

// While it lives, Qt acts as when a screen reader listens (Qt sends its accessibility events
// only then; switching it on needs Qt's platform layer, qt6-base-private-dev), and every event
// is kept.
class ScreenReaderListening {
public:
    ScreenReaderListening() {
        heard_.clear();
        previous_ = QAccessible::installUpdateHandler(Hear);
        Platform()->setActive(true);
    }
    ~ScreenReaderListening() {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    ScreenReaderListening(const ScreenReaderListening&) = delete;
    ScreenReaderListening& operator=(const ScreenReaderListening&) = delete;

    static bool Possible() { return Platform() != nullptr; }

    std::vector<HeardEvent> heard(QAccessible::Event type) const {
        std::vector<HeardEvent> events;
        for (const HeardEvent& event : heard_) {
            if (event.type == type) {
                events.push_back(event);
            }
        }
        return events;
    }

    int count(QAccessible::Event type, const QObject* source) const {
        int found = 0;
        for (const HeardEvent& event : heard(type)) {
            found += event.source == source ? 1 : 0;
        }
        return found;
    }

private:
    static QPlatformAccessibility* Platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void Hear(QAccessibleEvent* event) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        const QString name =
            accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
        heard_.push_back({event->type(), event->object(), name, FocusName()});
    }

    static inline std::vector<HeardEvent> heard_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace quelmira::test
