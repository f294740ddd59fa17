// An entry of ten million digits: the window roots it and typing goes on as usual. A stall (work
// that grows with the length on every press) shows as this test running into its CTest timeout;
// the cost of a keystroke at such lengths is measured in bench/window_bench.cpp.
#include "form1_fixture.h"
#include "window_test_support.h"

using namespace quelmira::test;

class LongEntryTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void tenMillionDigitsRootAndTypingGoesOn() {
        // Ten million key events would take hours; a button's click() runs the same press
        // handler as a key of the key map does, entry operation and label included.
        Button(*form_, QStringLiteral("Command1"))->click();
        QPushButton* zero = Button(*form_, QStringLiteral("Command10"));
        for (int count = 2; count < kDigits; ++count) {
            zero->click();
        }
        // The last digit takes the keyboard's road, through the window and the key map.
        Type(*form_, "0");
        const QString typed = DisplayText(*form_);
        QCOMPARE(typed.size(), kDigits);
        QVERIFY(typed.startsWith(QStringLiteral("10000")) && typed.endsWith(QStringLiteral("00")));
        QLabel* label = Label1(*form_);
        QVERIFY(typed.startsWith(label->text()));
        QCOMPARE(label->geometry(), QRect(8, 8, 681, 129));
        QCOMPARE(FocusName(), QStringLiteral("Command13"));

        // 10 to the power 9,999,999.
        Type(*form_, "\b");
        QCOMPARE(DisplayText(*form_), QStringLiteral("3.16227766016838E+4999999"));
        QCOMPARE(label->text(), DisplayText(*form_));
        Type(*form_, "\b");
        QCOMPARE(DisplayText(*form_), QStringLiteral("5.62341325190349E+2499999"));

        Click(*form_, {QStringLiteral("Command12")});
        Type(*form_, "16\b");
        QCOMPARE(DisplayText(*form_), QStringLiteral("4"));
        QCOMPARE(label->text(), QStringLiteral("4"));
    }

private:
    static constexpr int kDigits = 10'000'000;
};

QUELMIRA_WINDOW_TEST_MAIN(LongEntryTest)
#include "long_entry_test.moc"
