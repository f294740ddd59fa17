// What a screen reader hears after each press: the display announces itself after every press
// that changed it and after every root, once, with its new text (a long one shortened) and
// without taking the focus; a press that changed nothing, or emptied the display, announces
// nothing.
#include "form1_fixture.h"
#include "screen_reader.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace quelmira::test;

class AnnouncementTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // typed: the keys before the one that is listened to; key: that key. announced: the display
    // text heard after it, or nothing.
    void keysAnnounceEveryChange_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("first digit") << QByteArray() << QByteArray("1") << QStringList{"1"};
        QTest::newRow("second digit") << QByteArray("1") << QByteArray("6") << QStringList{"16"};
        QTest::newRow("digit beyond what the label draws")
            << QByteArray(300, '9') << QByteArray("5")
            << QStringList{QString(40, u'9') + QStringLiteral("… 301 桁")};
        QTest::newRow("point") << QByteArray("1") << QByteArray(".") << QStringList{"1."};
        QTest::newRow("Backspace roots")
            << QByteArray("16") << QByteArray("\b") << QStringList{"4"};
        QTest::newRow("Enter on the root button")
            << QByteArray("2") << QByteArray("\r") << QStringList{"1.4142135623731"};
        QTest::newRow("root of nothing") << QByteArray() << QByteArray("\b") << QStringList{"0"};
        QTest::newRow("root that gives the same text")
            << QByteArray("1\b") << QByteArray("\b") << QStringList{"1"};
        QTest::newRow("second point") << QByteArray("1.") << QByteArray(".") << QStringList{};
        QTest::newRow("digit after a root")
            << QByteArray("16\b") << QByteArray("5") << QStringList{};
        QTest::newRow("point after a root")
            << QByteArray("16\b") << QByteArray(".") << QStringList{};
        QTest::newRow("letter") << QByteArray("16") << QByteArray("a") << QStringList{};
        QTest::newRow("Tab") << QByteArray("16") << QByteArray("\t") << QStringList{};
    }

    void keysAnnounceEveryChange() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, key);
        QFETCH(QStringList, announced);
        checkAnnouncements([&] { Type(*form_, typed); }, [&] { Type(*form_, key); }, announced);
    }

    // "消" has no key. An empty display has nothing to say: announced, it would be heard as the
    // display's role alone ("notification").
    void clearAnnouncesNothing_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::newRow("number") << QByteArray("16");
        QTest::newRow("root") << QByteArray("16\b");
        QTest::newRow("empty display") << QByteArray();
    }

    void clearAnnouncesNothing() {
        QFETCH(QByteArray, typed);
        checkAnnouncements([&] { Type(*form_, typed); },
                           [&] { Click(*form_, {QStringLiteral("Command12")}); }, {});
    }

    // A paste shows its number once, not once per character, also where the display showed it
    // already; a refused one says nothing.
    void pasteAnnouncesOnce_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("number") << QByteArray("1") << "25.5" << QStringList{"25.5"};
        QTest::newRow("exponent form") << QByteArray("1") << "1e5" << QStringList{"100000"};
        QTest::newRow("after a root") << QByteArray("16\b") << "9" << QStringList{"9"};
        QTest::newRow("the number shown") << QByteArray("16") << "16" << QStringList{"16"};
        QTest::newRow("refused") << QByteArray("1") << "1,6" << QStringList{};
    }

    void pasteAnnouncesOnce() {
        QFETCH(QByteArray, typed);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, announced);
        checkAnnouncements(
            [&] {
                Type(*form_, typed);
                QGuiApplication::clipboard()->setText(clipboard);
            },
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier); },
            announced);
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
