// The key map: typed characters, sent through the window as a keyboard sends them, run the
// press handlers of the buttons.
#include "form1_fixture.h"
#include "window_test_support.h"

#include <QInputMethodEvent>

using namespace quelmira::test;

namespace {

// Counts the key presses that reach the window's buttons.
class ButtonKeyCounter : public QObject {
public:
    // Read only after the filter has been removed, so later events cannot raise it.
    int count = 0;

protected:
    // Counts only presses, not releases, and only on push buttons. Returning false lets every
    // event go on to its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched) != nullptr) {
            ++count;
        }
        return false;
    }
};

} // namespace

class KeyMapTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // Each row is typed through the window. Backspace takes the root: the root of nothing gives 0,
    // and the root of 0 is again 0. A second point is dropped, and the point leaves the focus on
    // Command1. In "5\r" the digit moves the focus to Command13, so Return takes the root of 5.
    void typedCharactersPressButtons_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("focus");
        QTest::newRow("every digit") << QByteArray("9876543210") << "9876543210"
                                     << "Command13";
        QTest::newRow("2 and Backspace") << QByteArray("2\b") << "1.4142135623731"
                                         << "Command13";
        QTest::newRow("point and 5, root") << QByteArray(".5\b") << "0.707106781186548"
                                           << "Command13";
        QTest::newRow("two points keep one") << QByteArray("..") << "."
                                             << "Command1";
        QTest::newRow("Backspace on nothing, twice") << QByteArray("\b\b") << "0"
                                                     << "Command13";
        QTest::newRow("7 after a root changes nothing") << QByteArray("16\b7") << "4"
                                                        << "Command13";
        QTest::newRow("Enter presses the focused root button")
            << QByteArray("5\r") << "2.23606797749979"
            << "Command13";
    }

    void typedCharactersPressButtons() {
        QFETCH(QByteArray, typed);
        QFETCH(QString, display);
        QFETCH(QString, focus);
        Type(*form_, typed);
        QCOMPARE(DisplayText(*form_), display);
        QCOMPARE(FocusName(), focus);
    }

    // Some platforms send Backspace with its "\b", others with no text at all.
    void backspaceWithoutTextTakesTheRoot() {
        // The Backspace here carries no text, yet the root of 9 still gives 3, so the key code
        // alone is enough.
        Type(*form_, "9");
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key_Backspace, QString(),
                            Qt::NoModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("3"));
    }

    // The click puts the focus on Command12. The point leaves it there, and the digit moves it to
    // Command13.
    void digitTakesFocusFromAnyButtonPointLeavesIt() {
        Click(*form_, {QStringLiteral("Command12")});
        Type(*form_, ".");
        QCOMPARE(FocusName(), QStringLiteral("Command12"));
        Type(*form_, "5");
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
        QCOMPARE(DisplayText(*form_), QStringLiteral(".5"));
    }

    // The character still reaches the focused button, once, and the button is not drawn pressed.
    void characterGoesOnToTheFocusedButton() {
        // Installed on the application, the counter sees events for every object, including a
        // button reached after the window maps the key. It is removed before the checks so that
        // nothing later is counted.
        ButtonKeyCounter counter;
        qApp->installEventFilter(&counter);
        Type(*form_, "5");
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.count, 1);
        QCOMPARE(DisplayText(*form_), QStringLiteral("5"));
        QVERIFY(!Button(*form_, QStringLiteral("Command5"))->isDown());
    }

    // Rows with Qt::Key_unknown leave only the text to decide, so full-width characters and two
    // characters at once are tested by their text alone.
    void otherKeysRunNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << int(Qt::Key_A) << "a";
        QTest::newRow("exponent E") << int(Qt::Key_E) << "E";
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-";
        QTest::newRow("comma") << int(Qt::Key_Comma) << ",";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f";
        QTest::newRow("full-width digit") << int(Qt::Key_unknown) << "２";
        QTest::newRow("full-width point") << int(Qt::Key_unknown) << "．";
        QTest::newRow("two characters at once") << int(Qt::Key_unknown) << "12";
    }

    // Neither the display nor the focus may move from the state the form starts in.
    void otherKeysRunNothing() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key(key), text,
                            Qt::NoModifier);
        QCOMPARE(DisplayText(*form_), QString());
        QCOMPARE(FocusName(), QStringLiteral("Command1"));
    }

    // With Alt or the Windows key held nothing types or presses; with Ctrl a digit or the point
    // types nothing. The keys are sent with the text the platform gives them.
    void modifierCombinationsRunNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+5") << int(Qt::Key_5) << "5" << int(Qt::AltModifier);
        QTest::newRow("Alt+point") << int(Qt::Key_Period) << "." << int(Qt::AltModifier);
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << "\b" << int(Qt::AltModifier);
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << "\r" << int(Qt::AltModifier);
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << " " << int(Qt::AltModifier);
        QTest::newRow("Meta+5") << int(Qt::Key_5) << "5" << int(Qt::MetaModifier);
        QTest::newRow("Meta+Space") << int(Qt::Key_Space) << " " << int(Qt::MetaModifier);
        QTest::newRow("Ctrl+5") << int(Qt::Key_5) << "5" << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+point") << int(Qt::Key_Period) << "." << int(Qt::ControlModifier);
    }

    void modifierCombinationsRunNothing() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(DisplayText(*form_), QString());
        QCOMPARE(FocusName(), QStringLiteral("Command1"));
    }

    // Ctrl+H types a Backspace, as Windows makes it; the key map takes it as one.
    void controlHIsBackspace() {
        // Unlike Ctrl+5 above, Ctrl+H carries "\b" and is taken as Backspace, so 9 becomes 3.
        Type(*form_, "9");
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key_H, QStringLiteral("\b"),
                            Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("3"));
    }

    // Held keys: Enter presses again with every repeat, Space once, as Windows' own buttons do.
    void heldEnterRepeatsHeldSpacePressesOnce() {
        // Three presses of Space with a single release press Command1 once, giving "1". Typing "6"
        // makes "16" and moves the focus to Command13. Two Return presses with no release then
        // take two roots: 16 → 4 → 2.
        for (int repeat = 0; repeat < 3; ++repeat) {
            QTest::sendKeyEvent(QTest::Press, form_->windowHandle(), Qt::Key_Space,
                                QStringLiteral(" "), Qt::NoModifier);
        }
        QTest::sendKeyEvent(QTest::Release, form_->windowHandle(), Qt::Key_Space,
                            QStringLiteral(" "), Qt::NoModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("1"));
        Type(*form_, "6");
        for (int repeat = 0; repeat < 2; ++repeat) {
            QTest::sendKeyEvent(QTest::Press, form_->windowHandle(), Qt::Key_Return,
                                QStringLiteral("\r"), Qt::NoModifier);
        }
        // Two roots of 16.
        QCOMPARE(DisplayText(*form_), QStringLiteral("2"));
    }

    // An input method or an automation tool may hand a key straight to a button, past the
    // window.
    void keySentStraightToAButtonIsMapped() {
        // The digit typed decides the result, not the button that receives the event: "7" sent to
        // Command1 enters 7, and "8" sent to Command4 appends 8.
        QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(Button(*form_, QStringLiteral("Command1")), &seven);
        QCOMPARE(DisplayText(*form_), QStringLiteral("7"));
        QKeyEvent eight(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
        QApplication::sendEvent(Button(*form_, QStringLiteral("Command4")), &eight);
        QCOMPARE(DisplayText(*form_), QStringLiteral("78"));
    }

    // Committed text, whether full-width or ASCII, is sent to the focused widget and must change
    // neither the display nor the focus.
    void inputMethodTextRunsNothing() {
        for (const QString& committed : {QStringLiteral("２"), QStringLiteral("2")}) {
            QInputMethodEvent event;
            event.setCommitString(committed);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
        QCOMPARE(DisplayText(*form_), QString());
        QCOMPARE(FocusName(), QStringLiteral("Command1"));
    }
};

QUELMIRA_WINDOW_TEST_MAIN(KeyMapTest)
#include "key_map_test.moc"
