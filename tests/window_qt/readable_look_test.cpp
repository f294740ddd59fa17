// Readable and clearly marked whatever the desktop's style: the display's digits against its
// background, and the focused button's mark against its unfocused look, both measured from the
// pixels as WCAG measures them. Each function runs in the style at hand (CTest runs the program
// in Fusion, under GNOME's theme light and dark, and at twice the pixel density) and again with
// a dark palette.
#include "tests/shared/contrast.h"
#include "window_test_support.h"

#include <QPalette>
#include <QStyle>
#include <memory>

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
