// The yardstick for the start-up benchmark: a plain Qt Widgets window with the program's 14
// widgets, captions, fonts, sizes and colours, and no logic, icon or key handling. It asks for
// the same font family with the same stand-in and lifts Qt's bold limit as the program does, so
// that both draw the same synthesized bold glyphs.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

struct Control {
    const char* caption; // UTF-8
    QRect pixels;
};

// The buttons' captions and places in pixels, as the program lays them out.
const Control kButtons[] = {
    {"１", {8, 152, 89, 89}},   {"２", {104, 152, 89, 89}}, {"３", {200, 152, 89, 89}},
    {"４", {296, 152, 89, 89}}, {"５", {392, 152, 89, 89}}, {"６", {8, 248, 89, 89}},
    {"７", {104, 248, 89, 89}}, {"８", {200, 248, 89, 89}}, {"９", {296, 248, 89, 89}},
    {"０", {392, 248, 89, 89}}, {".", {496, 152, 89, 89}},  {"消", {592, 152, 97, 89}},
    {"√", {496, 248, 193, 89}},
};

QFont Font(qreal pointSize, QFont::Weight weight) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

void Fill(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    QApplication application(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Quelmira"));
    window.setFixedSize(694, 346);
    window.setFont(Font(9, QFont::Normal));
    Fill(window, QColor(128, 255, 128));

    auto* label = new QLabel(&window);
    label->setGeometry(8, 8, 681, 129);
    label->setFont(Font(99.75, QFont::Bold));
    Fill(*label, QColor(255, 255, 0));

    const QFont buttonFont = Font(60, QFont::Bold);
    for (const Control& control : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(control.caption), &window);
        button->setGeometry(control.pixels);
        button->setFont(buttonFont);
    }
    window.show();
    return QApplication::exec();
}
