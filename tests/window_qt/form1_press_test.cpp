// Pressing Form1's buttons with the mouse and with the keyboard's standard press of the focused
// button, and a display text far wider than the label.
#include "form1_fixture.h"
#include "window_test_support.h"

using namespace quelmira::test;

class Form1PressTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void clicksRunTheirOperations_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("focus");
        QTest::newRow("every digit, in table order")
            << QStringList{"Command1", "Command2", "Command3", "Command4", "Command5",
                           "Command6", "Command7", "Command8", "Command9", "Command10"}
            << "1234567890"
            << "Command13";
        QTest::newRow("a digit moves the focus to the root") << QStringList{"Command7"} << "7"
                                                             << "Command13";
        QTest::newRow("the point keeps the focus") << QStringList{"Command11"} << "."
                                                   << "Command11";
        QTest::newRow("a second point is ignored")
            << QStringList{"Command9", "Command11", "Command11"} << "9."
            << "Command11";
        QTest::newRow("clear keeps the focus") << QStringList{"Command2", "Command12"} << ""
                                               << "Command12";
        QTest::newRow("root of nothing") << QStringList{"Command13"} << "0"
                                         << "Command13";
        QTest::newRow("root") << QStringList{"Command2", "Command13"} << "1.4142135623731"
                              << "Command13";
        QTest::newRow("root of the shown root")
            << QStringList{"Command2", "Command13", "Command13"} << "1.18920711500272"
            << "Command13";
        QTest::newRow("a digit after a root changes nothing and keeps the focus")
            << QStringList{"Command1", "Command6", "Command13", "Command5"} << "4"
            << "Command5";
        QTest::newRow("clear after a root takes a point again")
            << QStringList{"Command2", "Command13", "Command12", "Command11", "Command5"} << ".5"
            << "Command13";
    }

    void clicksRunTheirOperations() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, display);
        QFETCH(QString, focus);
        Click(*form_, clicks);
        QCOMPARE(DisplayText(*form_), display);
        QCOMPARE(Label1(*form_)->text(), display);
        QCOMPARE(FocusName(), focus);
    }

    // Space and Enter press the focused button once, whatever the platform theme does with them.
    void keyboardPressesFocusedButtonOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("display");
        const QList<std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers>> keys{
            {"Space", Qt::Key_Space, Qt::NoModifier},
            {"Return", Qt::Key_Return, Qt::NoModifier},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        };
        for (const auto& [keyName, key, modifiers] : keys) {
            // Twice pressed would show 11 and the root of the root.
            QTest::addRow("%s at start enters 1", keyName)
                << int(key) << int(modifiers) << QStringList{} << "1";
            QTest::addRow("%s after ７ takes the root", keyName)
                << int(key) << int(modifiers) << QStringList{"Command7"} << "2.64575131106459";
        }
    }

    void keyboardPressesFocusedButtonOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, clicks);
        QFETCH(QString, display);
        Click(*form_, clicks);
        QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(DisplayText(*form_), display);
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
    }

    // Proves the theme of this run is in force: GNOME's presses a focused button on Return
    // itself, so that run tests the guard against a double press; Qt's own theme does not.
    void themeOwnPressOnReturn() {
        QPushButton bare(QStringLiteral("bare"));
        bare.show();
        QVERIFY(QTest::qWaitForWindowActive(&bare));
        QSignalSpy clicked(&bare, &QPushButton::clicked);
        QTest::keyClick(bare.windowHandle(), Qt::Key_Return);
        const bool gnome = qgetenv("QT_QPA_PLATFORMTHEME") == "gtk3";
        QCOMPARE(clicked.count(), gnome ? 1 : 0);
    }

    // A key held down for minutes: every press stays instant, and the label keeps its size and
    // shows the leading digits.
    void longDisplayStillAppendsAndRoots() {
        QPushButton* one = Button(*form_, QStringLiteral("Command1"));
        QPushButton* zero = Button(*form_, QStringLiteral("Command10"));
        one->click();
        for (int count = 1; count < 100'000; ++count) {
            zero->click();
        }
        QLabel* label = Label1(*form_);
        QCOMPARE(DisplayText(*form_).size(), 100'000);
        // The label lays out the leading digits that fill it, not a hundred thousand of them.
        QVERIFY(DisplayText(*form_).startsWith(label->text()));
        QVERIFY(label->text().size() <= 1000);
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width());

        // Its cost stays flat however long the text grows: see the keystroke benchmark.
        QTest::mouseClick(zero, Qt::LeftButton);
        label->grab();
        QCOMPARE(DisplayText(*form_).size(), 100'001);

        QTest::mouseClick(Button(*form_, QStringLiteral("Command13")), Qt::LeftButton);
        QCOMPARE(DisplayText(*form_), QStringLiteral("1E+50000"));
        QCOMPARE(label->geometry(), QRect(8, 8, 681, 129));
    }
};

QUELMIRA_WINDOW_TEST_MAIN(Form1PressTest)
#include "form1_press_test.moc"
