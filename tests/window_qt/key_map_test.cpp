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
    int count = 0;

protected:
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
        Type(*form_, "9");
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key_Backspace, QString(),
                            Qt::NoModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("3"));
    }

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
        ButtonKeyCounter counter;
        qApp->installEventFilter(&counter);
        Type(*form_, "5");
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.count, 1);
        QCOMPARE(DisplayText(*form_), QStringLiteral("5"));
        QVERIFY(!Button(*form_, QStringLiteral("Command5"))->isDown());
    }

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

    void otherKeysRunNothing() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key(key), text,
                            Qt::NoModifier);
        QCOMPARE(DisplayText(*form_), QString());
        QCOMPARE(FocusName(), QStringLiteral("Command1"));
    }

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
