// Readable and clearly marked whatever the desktop's style: the display's digits against its
// background, and the focused button's mark against its unfocused look, both measured from the
// pixels as WCAG measures them. Each function runs in the style at hand (CTest runs the program
// in Fusion, under GNOME's theme light and dark, and at twice the pixel density) and again with
// a dark palette.
#include "tests/shared/contrast.h"
#include "window_test_support.h"

#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace quelmira::test;
using quelmira::Rgb;

namespace {

Rgb RgbOf(QRgb pixel) {
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// A dark palette as dark desktop styles give it: light text on dark grey.
QPalette DarkPalette() {
    QPalette dark;
    const QColor text(240, 240, 240);
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The display's ink: its background is the label's bottom right pixel, where no digit reaches.
Ink InkOf(const QImage& image) {
    std::vector<Rgb> picture;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            picture.push_back(RgbOf(image.pixel(x, y)));
        }
    }
    return InkOn(RgbOf(image.pixel(image.width() - 2, image.height() - 2)), picture);
}

// WCAG 2.2's focus appearance: the pixels that change between the unfocused and the focused
// button by at least 3:1 must cover at least the area of a 2-pixel outline of the button.
struct FocusMark {
    int pixels = 0;      // changed by at least kFocusMarkContrast
    int required = 0;    // a 2-pixel perimeter: 2 * (2 * width + 2 * height), in device pixels
    double contrast = 1; // of the mark's colour against the face, halfway down the left side
};

FocusMark MeasureFocusMark(const QImage& unfocused, const QImage& focused, QSize size,
                           qreal scale) {
    FocusMark mark;
    mark.required = qRound(2 * (2 * size.width() + 2 * size.height()) * scale * scale);
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const double change =
                ContrastRatio(RgbOf(unfocused.pixel(x, y)), RgbOf(focused.pixel(x, y)));
            mark.pixels += change >= kFocusMarkContrast ? 1 : 0;
        }
    }
    const QPoint side(qRound(3.5 * scale), focused.height() / 2);
    mark.contrast = ContrastRatio(RgbOf(unfocused.pixel(side)), RgbOf(focused.pixel(side)));
    return mark;
}

QImage Picture(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels that change between two pictures by at least a contrast.
std::vector<QPoint> Changed(const QImage& before, const QImage& after, double contrast) {
    std::vector<QPoint> changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (ContrastRatio(RgbOf(before.pixel(x, y)), RgbOf(after.pixel(x, y))) >= contrast) {
                changed.emplace_back(x, y);
            }
        }
    }
    return changed;
}

// The least distance, counted in pixels across or along (a pixel touching another diagonally is
// at 1), between a pixel of one set and one of the other; limit when none comes closer.
int LeastDistance(const std::vector<QPoint>& some, const std::vector<QPoint>& others, int limit) {
    int least = limit;
    for (const QPoint& one : some) {
        for (const QPoint& other : others) {
            least = std::min(
                least, std::max(std::abs(one.x() - other.x()), std::abs(one.y() - other.y())));
        }
    }
    return least;
}

} // namespace

class ReadableLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        stylePalette_ = QApplication::palette();
        qInfo("style %s, platform theme %s, GTK_THEME %s, device pixel ratio %.2f",
              qPrintable(QApplication::style()->name()), qgetenv("QT_QPA_PLATFORMTHEME").data(),
              qgetenv("GTK_THEME").data(), qApp->devicePixelRatio());
    }

    void cleanup() {
        form_.reset();
        QApplication::setPalette(stylePalette_);
    }

    void displayDigitsStandOut_data() { addPalettes(); }

    void displayDigitsStandOut() {
        QFETCH(bool, dark);
        start(dark);
        Type(*form_, "2");
        const Ink ink = InkOf(Picture(Label1(*form_)));
        qInfo("display: ink against background %.2f:1, %d pixels at 4.5:1 or more", ink.contrast,
              ink.pixels);
        QVERIFY2(ink.contrast >= kTextContrast, qPrintable(QString::number(ink.contrast)));
        // The whole stroke of the 133-pixel "2", not a stray pixel.
        QVERIFY2(ink.pixels > 1000, qPrintable(QString::number(ink.pixels)));
    }

    // The focus moves to "√" by a digit, and from "１" by Tab; each button is seen before and
    // after.
    void focusMarkMeetsTheFocusAppearance_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        for (const bool dark : {false, true}) {
            for (const char* name : {"Command1", "Command12", "Command13"}) {
                QTest::addRow("%s, %s", dark ? "dark palette" : "style's palette", name)
                    << dark << QString::fromLatin1(name);
            }
        }
    }

    void focusMarkMeetsTheFocusAppearance() {
        QFETCH(bool, dark);
        QFETCH(QString, name);
        start(dark);
        QPushButton* button = Button(*form_, name);
        QImage unfocused;
        QImage focused;
        if (name == QStringLiteral("Command1")) {
            focused = Picture(button);
            QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
            unfocused = Picture(button);
        } else {
            unfocused = Picture(button);
            if (name == QStringLiteral("Command13")) {
                Type(*form_, "1");
            } else {
                button->setFocus(Qt::TabFocusReason);
            }
            focused = Picture(button);
        }
        QCOMPARE(FocusName() == name, name != QStringLiteral("Command1"));
        const FocusMark mark =
            MeasureFocusMark(unfocused, focused, button->size(), focused.devicePixelRatio());
        qInfo("focus mark of %s: %d pixels changed by 3:1 or more (a 2-pixel outline: %d), "
              "mark against face %.2f:1",
              qPrintable(name), mark.pixels, mark.required, mark.contrast);
        QVERIFY2(mark.pixels >= mark.required,
                 qPrintable(QStringLiteral("%1 < %2").arg(mark.pixels).arg(mark.required)));
        QVERIFY2(mark.contrast >= kFocusMarkContrast, qPrintable(QString::number(mark.contrast)));
    }

    // The caption's glyph keeps clear of the focus mark: face between the two, so that a
    // focused "√" does not read as a tick in a box with its top bar run into the ring.
    void captionStaysClearOfTheFocusMark_data() {
        QTest::addColumn<QString>("name");
        for (int number = 1; number <= 13; ++number) {
            const QString name = QStringLiteral("Command%1").arg(number);
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void captionStaysClearOfTheFocusMark() {
        QFETCH(QString, name);
        start(false);
        QPushButton* button = Button(*form_, name);
        // Another button has the focus while the caption's glyph is seen.
        Button(*form_, name == QStringLiteral("Command12") ? QStringLiteral("Command11")
                                                           : QStringLiteral("Command12"))
            ->setFocus(Qt::TabFocusReason);
        const QImage captioned = Picture(button);
        const QString caption = button->text();
        button->setText(QString());
        const QImage blank = Picture(button);
        button->setFocus(Qt::TabFocusReason);
        const QImage markedBlank = Picture(button);
        button->setText(caption);
        // Any visible ink of the glyph, its smoothed edge included; the mark as measured above.
        const std::vector<QPoint> glyph = Changed(blank, captioned, 1.2);
        const std::vector<QPoint> mark = Changed(blank, markedBlank, kFocusMarkContrast);
        QVERIFY(!glyph.empty());
        QVERIFY(!mark.empty());
        const qreal scale = captioned.devicePixelRatio();
        const int gap = LeastDistance(glyph, mark, qRound(20 * scale));
        qInfo("%s: the glyph comes within %d pixels of the focus mark", qPrintable(name), gap);
        // At least one pixel of face between them, at the window's scale.
        QVERIFY2(gap > qRound(scale), qPrintable(QString::number(gap)));
    }

private:
    void addPalettes() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("style's palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void start(bool dark) {
        if (dark) {
            QApplication::setPalette(DarkPalette());
        }
        form_ = StartForm1();
        QVERIFY(form_);
    }

    QPalette stylePalette_;
    std::unique_ptr<quelmira::Form1> form_;
};

QUELMIRA_WINDOW_TEST_MAIN(ReadableLookTest)
#include "readable_look_test.moc"
