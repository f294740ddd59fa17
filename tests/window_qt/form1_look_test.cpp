// Form1 as it first appears: the window, its controls, fonts, colours, focus and what a screen
// reader is told.
#include "form1_fixture.h"
#include "screen_reader.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>

using namespace quelmira::test;

namespace {

// Pixels whose grey level is below the middle: the ink of black text.
int InkPixels(const QImage& image) {
    // Counts the pixels whose Qt grey level is below 128. The window's colours stay out of the
    // count: the yellow of the display, 255,255,0, has a grey level of 215, and the light green of
    // 128,255,128 has 191. Only dark text strokes add to it.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// The leftmost column of the image that holds ink, or -1.
int FirstInkColumn(const QImage& image) {
    // Scans column by column, so the first dark pixel found lies in the leftmost inked column. A
    // row-first scan would find the topmost pixel instead.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                return x;
            }
        }
    }
    // On a blank image the -1 divided by the scale stays negative, so the left-edge check fails
    // rather than passing.
    return -1;
}

} // namespace

// Each slot gets a newly started Form1 from the fixture, so a test that changes a font or clicks a
// button leaves nothing behind for the next.
class Form1LookTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // The display takes no focus, so Tab and typed keys only ever reach the buttons.
    void startsEmptyWithFocusOnCommand1() {
        QCOMPARE(Label1(*form_)->text(), QString());
        QCOMPARE(DisplayText(*form_), QString());
        QCOMPARE(FocusName(), QStringLiteral("Command1"));
        QCOMPARE(Label1(*form_)->focusPolicy(), Qt::NoFocus);
    }

    void windowIsFixedWithCloseBoxOnly() {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Quelmira"));
        // With minimum and maximum equal to the size, the window cannot be resized by any means.
        QCOMPARE(form_->size(), QSize(694, 346));
        QCOMPARE(form_->minimumSize(), form_->size());
        QCOMPARE(form_->maximumSize(), form_->size());
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    }

    // The runtime icon must carry every listed square size, and the 32-pixel resource must be an
    // 8-bit indexed image, which holds at most 256 colours.
    void iconHasTheWindowSizesAnd256ColoursAt32() {
        const QList<QSize> sizes = form_->windowIcon().availableSizes();
        for (const int side : {16, 24, 32, 48, 64}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        }
        const QImage classic(QStringLiteral(":/icons/quelmira-32.png"));
        QCOMPARE(classic.size(), QSize(32, 32));
        QCOMPARE(classic.format(), QImage::Format_Indexed8);
    }

    void controlsFollowTheTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("rect");
        // The spoken name differs from the caption: a full-width "１" is read as "1", and the
        // symbols are read as words.
        QTest::addColumn<QString>("spoken");
        // Pixels: the table's twips divided by 15.
        QTest::newRow("Command1") << "Command1"
                                  << "１" << QRect(8, 152, 89, 89) << "1";
        // The right edges line up at 689: Command12 starts at 592 and is 97 wide, Command13 starts
        // at 496 and is 193 wide, and Label1 spans 8 to 689.
        QTest::newRow("Command2") << "Command2"
                                  << "２" << QRect(104, 152, 89, 89) << "2";
        QTest::newRow("Command3") << "Command3"
                                  << "３" << QRect(200, 152, 89, 89) << "3";
        QTest::newRow("Command4") << "Command4"
                                  << "４" << QRect(296, 152, 89, 89) << "4";
        QTest::newRow("Command5") << "Command5"
                                  << "５" << QRect(392, 152, 89, 89) << "5";
        QTest::newRow("Command6") << "Command6"
                                  << "６" << QRect(8, 248, 89, 89) << "6";
        QTest::newRow("Command7") << "Command7"
                                  << "７" << QRect(104, 248, 89, 89) << "7";
        QTest::newRow("Command8") << "Command8"
                                  << "８" << QRect(200, 248, 89, 89) << "8";
        QTest::newRow("Command9") << "Command9"
                                  << "９" << QRect(296, 248, 89, 89) << "9";
        QTest::newRow("Command10") << "Command10"
                                   << "０" << QRect(392, 248, 89, 89) << "0";
        QTest::newRow("Command11") << "Command11"
                                   << "." << QRect(496, 152, 89, 89) << "小数点";
        QTest::newRow("Command12") << "Command12"
                                   << "消" << QRect(592, 152, 97, 89) << "消去";
        QTest::newRow("Command13") << "Command13"
                                   << "√" << QRect(496, 248, 193, 89) << "平方根";
    }

    void controlsFollowTheTable() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, rect);
        QFETCH(QString, spoken);
        QPushButton* button = Button(*form_, name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), rect);
        // No button is default or auto-default, so none is drawn as the window's default button.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
        QCOMPARE(button->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(button->font().pointSizeF(), 60.0);
        QCOMPARE(button->font().weight(), QFont::Bold);
        QVERIFY(!button->font().italic() && !button->font().underline());
        // 60 points at 96 pixels per inch.
        QCOMPARE(QFontInfo(button->font()).pixelSize(), 80);
    }

    void label1FollowsTheTable() {
        QLabel* label = Label1(*form_);
        QCOMPARE(label->geometry(), QRect(8, 8, 681, 129));
        QCOMPARE(label->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(label->font().pointSizeF(), 99.75);
        QCOMPARE(label->font().weight(), QFont::Bold);
        // The label's 99.75 points at 96 pixels per inch give 99.75 × 96 / 72 = 133 pixels.
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 133);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        // Without word wrap the display stays on one line, however long the text grows.
        QVERIFY(!label->wordWrap());
    }

    // Runs only where the requested family is absent, and then expects both the label and a button
    // to resolve to IPAGothic.
    void substituteStandsInForMissingFamily() {
        if (QFontDatabase::families().contains(QStringLiteral("ＭＳ ゴシック"))) {
            QSKIP("the family itself is installed");
        }
        QCOMPARE(QFontInfo(Label1(*form_)->font()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(Button(*form_, QStringLiteral("Command3"))->font()).family(),
                 QStringLiteral("IPAGothic"));
    }

    // Clicking Command1 first puts "1" on the display, so the label image has ink to find. The
    // point (2,2) lies in the margin left of the label, which starts at (8,8), and shows the
    // form's green. The point (687,135) lies just inside the label's bottom-right corner and shows
    // its yellow.
    void coloursAndTextStartAtLeftEdge() {
        Click(*form_, {QStringLiteral("Command1")});
        // Pictures are in device pixels; the points below are in the window's own.
        const QImage window = form_->grab().toImage();
        const qreal scale = window.devicePixelRatio();
        QCOMPARE(QColor(window.pixel(QPoint(2, 2) * scale)), QColor(128, 255, 128));
        QCOMPARE(QColor(window.pixel(QPoint(687, 135) * scale)), QColor(255, 255, 0));
        const QImage label = Label1(*form_)->grab().toImage();
        // The first ink column is turned back into window pixels, so the text must start less than
        // 20 of them from the label's left edge.
        const qreal firstInk = FirstInkColumn(label) / scale;
        QVERIFY2(firstInk >= 0 && firstInk < 20, qPrintable(QString::number(firstInk)));
    }

    // The family has no bold face; a synthesized one must show at these sizes.
    void captionsRenderBold_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Label1") << "Label1";
        QTest::newRow("Command8") << "Command8";
    }

    // Command8 puts "8" on the display so both widgets hold the same glyph. Each widget is grabbed
    // bold, then again after its own font is set to normal weight. Integer arithmetic sets the
    // bar: with 1000 regular ink pixels, bold needs more than 1200.
    void captionsRenderBold() {
        QFETCH(QString, name);
        Click(*form_, {QStringLiteral("Command8")});
        auto* widget = form_->findChild<QWidget*>(name);
        const int boldInk = InkPixels(widget->grab().toImage());
        QFont regular = widget->font();
        regular.setWeight(QFont::Normal);
        widget->setFont(regular);
        const int regularInk = InkPixels(widget->grab().toImage());
        QVERIFY2(boldInk > regularInk * 6 / 5,
                 qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
    }

    // Starting on Command1, thirteen presses of Tab visit the other twelve buttons in order and
    // come back to Command1. The display is never visited because it takes no focus.
    void tabGoesThroughTheButtonsAndRound() {
        QStringList visited;
        for (int step = 0; step < 13; ++step) {
            QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
            visited << FocusName();
        }
        const QStringList expected{"Command2",  "Command3",  "Command4", "Command5",  "Command6",
                                   "Command7",  "Command8",  "Command9", "Command10", "Command11",
                                   "Command12", "Command13", "Command1"};
        QCOMPARE(visited, expected);
    }

    // Backspace takes the root of 2, and the accessible name follows the display to the
    // 15-significant-digit result.
    void screenReaderReadsTheDisplay() {
        Type(*form_, "2");
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Label1(*form_));
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("2"));
        Type(*form_, "\b");
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("1.4142135623731"));
        QCOMPARE(label->role(), QAccessible::Notification);
    }

    // The label draws only the leading digits of a long number; the screen reader still hears
    // that the number changed.
    void screenReaderHearsOfEveryChange_data() {
        QTest::addColumn<QByteArray>("typedBefore");
        QTest::newRow("short number") << QByteArray("12");
        QTest::newRow("number longer than the label draws") << QByteArray(300, '9');
    }

    // The leading digits are typed before listening starts, so only the change caused by "5" is
    // counted. The inner block ends the listening before the checks. The test asks for at least
    // one notice rather than exactly one.
    void screenReaderHearsOfEveryChange() {
        QFETCH(QByteArray, typedBefore);
        if (!ScreenReaderListening::Possible()) {
            QSKIP("this platform has no accessibility to switch on");
        }
        Type(*form_, typedBefore);
        int nameChanges = 0;
        {
            const ScreenReaderListening listening;
            Type(*form_, "5");
            nameChanges = listening.count(QAccessible::NameChanged, Label1(*form_));
        }
        QVERIFY(nameChanges >= 1);
        // With 300 nines typed first, the display must hold all 301 characters even though the
        // label draws fewer.
        QCOMPARE(DisplayText(*form_), QString::fromLatin1(typedBefore + '5'));
    }
};

QUELMIRA_WINDOW_TEST_MAIN(Form1LookTest)
#include "form1_look_test.moc"
