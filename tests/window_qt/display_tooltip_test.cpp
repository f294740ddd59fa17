// The display's tooltip: the whole display text on hovering it, wrapped to the screen, and a
// number too long to read shortened to its leading digits and its length.
#include "form1_fixture.h"
#include "tests/model/paste_cases.h"
#include "tests/model/tooltip_cases.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

using namespace quelmira::test;

namespace {

// The mouse comes to rest on the display's middle; the tooltip, if any, stays shown.
void Hover(const QWidget& form) {
    QLabel* label = Label1(form);
    const QPoint middle = label->rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, label->mapToGlobal(middle));
    QApplication::sendEvent(label, &hover);
}

// What the tooltip shows now, or nothing while none shows.
QString ShownTooltip() {
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// What the display's tooltip shows when the mouse rests on its middle, or nothing.
QString HoveredTooltip(const QWidget& form) {
    Hover(form);
    const QString shown = ShownTooltip();
    QToolTip::hideText();
    return shown;
}

// Digits 1234567890 repeated, count of them.
QString CountingDigits(int count) {
    QString digits;
    for (int index = 0; index < count; ++index) {
        digits += QChar(u'0' + (index + 1) % 10);
    }
    return digits;
}

void Paste(QWidget& form, const QString& number) {
    QGuiApplication::clipboard()->setText(number);
    QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class DisplayTooltipTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void showsAShortDisplayWhole() {
        Type(*form_, "16\b");
        QCOMPARE(HoveredTooltip(*form_), QStringLiteral("4"));
        Type(*form_, "\b");
        QCOMPARE(HoveredTooltip(*form_), QStringLiteral("2"));
    }

    // A key typed while the tooltip shows, the shared cases: the tooltip follows the display,
    // also where the key moves the focus too.
    void followsAKeyTypedWhileItShows_data() {
        QTest::addColumn<int>("index");
        const auto& cases = TooltipCases();
        for (std::size_t index = 0; index < cases.size(); ++index) {
            QTest::newRow(cases[index].name) << static_cast<int>(index);
        }
    }

    void followsAKeyTypedWhileItShows() {
        QFETCH(int, index);
        const TooltipCase& tip = TooltipCases()[static_cast<std::size_t>(index)];
        for (const char click : QByteArray(tip.clicksBefore)) {
            Click(*form_, {QStringLiteral("Command%1").arg(ButtonFor(click))});
        }
        Type(*form_, tip.typedBefore);
        Hover(*form_);
        QCOMPARE(ShownTooltip(), QString::fromLatin1(tip.hovered));
        Type(*form_, tip.typedWhileShown);
        QCOMPARE(ShownTooltip(), QString::fromLatin1(tip.shownAfter));
        QToolTip::hideText();
    }

    void followsAPasteWhileItShows() {
        Type(*form_, "16");
        Hover(*form_);
        Paste(*form_, QStringLiteral("9"));
        QCOMPARE(ShownTooltip(), QStringLiteral("9"));
        QToolTip::hideText();
    }

    void showsNothingForAnEmptyDisplay() { QCOMPARE(HoveredTooltip(*form_), QString()); }

    // More digits than the label shows, fewer than the tooltip's limit: all of them, in lines
    // that fit the screen.
    void showsALongNumberWholeInLinesThatFitTheScreen() {
        const QString number = CountingDigits(700) + u'.' + CountingDigits(99);
        Paste(*form_, number);
        const QString tooltip = HoveredTooltip(*form_);
        const QStringList lines = tooltip.split(u'\n');
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QString()), number);
        const int screenWidth = form_->screen()->availableGeometry().width();
        const QFontMetrics metrics(QToolTip::font());
        for (const QString& line : lines) {
            QVERIFY(metrics.horizontalAdvance(line) < screenWidth);
        }
    }

    // A million digits: the first 800 and the count, and copying still gives them all.
    void shortensAMillionDigitsToTheirLeadingDigitsAndCount() {
        const QString million = CountingDigits(1'000'000);
        Paste(*form_, million);
        QString tooltip = HoveredTooltip(*form_);
        tooltip.remove(u'\n');
        QCOMPARE(tooltip, million.left(800) + QStringLiteral("… 1000000 桁"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), million);
    }
};

QUELMIRA_WINDOW_TEST_MAIN(DisplayTooltipTest)
#include "display_tooltip_test.moc"
