// What a screen reader hears after each press: the shared cases of tests/model/announcement_cases.h
// (once, with the new text, after every change and every root; nothing after a press that changed
// nothing or emptied the display), each announced without taking the focus; and what the display
// is to a screen reader.
#include "form1_fixture.h"
#include "screen_reader.h"
#include "tests/model/announcement_cases.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace quelmira::test;

class AnnouncementTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // The shared cases (tests/model/announcement_cases.h), by their index.
    void keysAnnounceEveryChange_data() { AddRows(KeyAnnouncementCases()); }

    void keysAnnounceEveryChange() {
        QFETCH(int, index);
        const KeyAnnouncementCase& row = KeyAnnouncementCases()[static_cast<std::size_t>(index)];
        checkAnnouncements([&] { Type(*form_, QByteArray::fromStdString(row.typedBefore)); },
                           [&] { Type(*form_, QByteArray(1, row.key)); }, Heard(row.announced));
    }

    void clearAnnouncesNothing_data() { AddRows(ClearAnnouncementCases()); }

    void clearAnnouncesNothing() {
        QFETCH(int, index);
        const ClearAnnouncementCase& row =
            ClearAnnouncementCases()[static_cast<std::size_t>(index)];
        checkAnnouncements([&] { Type(*form_, row.typedBefore); },
                           [&] { Click(*form_, {QStringLiteral("Command12")}); }, {});
    }

    void pasteAnnouncesOnce_data() { AddRows(PasteAnnouncementCases()); }

    void pasteAnnouncesOnce() {
        QFETCH(int, index);
        const PasteAnnouncementCase& row =
            PasteAnnouncementCases()[static_cast<std::size_t>(index)];
        checkAnnouncements(
            [&] {
                Type(*form_, row.typedBefore);
                QGuiApplication::clipboard()->setText(QString::fromStdU16String(row.clipboard));
            },
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier); },
            Heard(row.announced));
    }

    // A million digits: every press would have a screen reader queue the whole number. It hears
    // a sentence that ends with the length, and a copy still gives every digit.
    void longDisplayIsAnnouncedShortened() {
        const QString million(1'000'000, u'4');
        checkAnnouncements(
            [&] { QGuiApplication::clipboard()->setText(million); },
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier); },
            {QString(40, u'4') + QStringLiteral("… 1000000 桁")});
        QCOMPARE(DisplayText(*form_), million);
    }

    // A million digits pasted update the display once and are heard once, not a million times.
    void millionDigitPasteUpdatesOnce() {
        if (!ScreenReaderListening::Possible()) {
            QSKIP("this platform has no accessibility to switch on");
        }
        Type(*form_, "16");
        QGuiApplication::clipboard()->setText(QString(1'000'000, u'7'));
        const ScreenReaderListening listening;
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(listening.count(QAccessible::ObjectShow, Label1(*form_)), 1);
        QCOMPARE(listening.count(QAccessible::NameChanged, Label1(*form_)), 1);
    }

    // What the screen reader finds when it reads the announcing display.
    void displayIsANotificationNamedByItsText() {
        Type(*form_, QByteArray(60, '7'));
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(Label1(*form_));
        QCOMPARE(display->role(), QAccessible::Notification);
        QCOMPARE(display->text(QAccessible::Name), QString(60, u'7'));
        QVERIFY(!display->state().invisible);
        QVERIFY(!display->state().focusable);
        Type(*form_, "7");
        QCOMPARE(display->text(QAccessible::Name), QString(40, u'7') + QStringLiteral("… 61 桁"));
    }

private:
    template <typename Case> static void AddRows(const std::vector<Case>& cases) {
        QTest::addColumn<int>("index");
        for (std::size_t index = 0; index < cases.size(); ++index) {
            QTest::newRow(cases[index].name) << static_cast<int>(index);
        }
    }

    static QStringList Heard(const std::optional<std::u16string>& announced) {
        return announced ? QStringList{QString::fromStdU16String(*announced)} : QStringList{};
    }

    // Runs before unheard, then press while a screen reader listens. The press must announce
    // exactly the texts given, each from Label1 and with the focus already where the press left
    // it (on a button), so that the display is the last thing said.
    template <typename Before, typename Press>
    void checkAnnouncements(Before before, Press press, const QStringList& announced) {
        if (!ScreenReaderListening::Possible()) {
            QSKIP("this platform has no accessibility to switch on");
        }
        before();
        std::vector<HeardEvent> heard;
        {
            const ScreenReaderListening listening;
            press();
            // A screen reader speaks a notification when it shows, whichever object sent it.
            heard = listening.heard(QAccessible::ObjectShow);
        }
        QStringList texts;
        for (const HeardEvent& announcement : heard) {
            QCOMPARE(announcement.source, Label1(*form_));
            QCOMPARE(announcement.focus, FocusName());
            texts << announcement.name;
        }
        QCOMPARE(texts, announced);
        QVERIFY(FocusName().startsWith(QStringLiteral("Command")));
    }
};

QUELMIRA_WINDOW_TEST_MAIN(AnnouncementTest)
#include "announcement_test.moc"
