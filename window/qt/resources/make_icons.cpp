// Draws the program's icon at every size, and its maskable drawing, into the folder given as the
// only argument.
#include "window/control_table.h"
#include "window/qt/resources/icon_sizes.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QColor Colour(const quelmira::Rgb& colour) {
    return {colour.red, colour.green, colour.blue};
}

// The form's colours, and a dark green for the lines.
const QColor kInk(0, 64, 0);
const QColor kGreen = Colour(quelmira::kFormColour);
const QColor kYellow = Colour(quelmira::kDisplayColour);

// The icon's face on a 32-unit square: the yellow display and a root sign below it.
void DrawFace(QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kYellow);
    painter.drawRect(QRectF(4.5, 4.5, 23, 8));

    QPainterPath root;
    root.moveTo(5.5, 21);
    root.lineTo(9, 19);
    root.lineTo(13.5, 27);
    root.lineTo(18.5, 15.5);
    root.lineTo(27, 15.5);
    painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(root);
}

// A painter on image, which is size pixels square, drawing in units of a 32-unit square.
void Begin(QPainter& painter, QImage& image, int size) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
}

// The icon: the light green window, with its face.
QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter;
    Begin(painter, image, size);
    painter.setPen(QPen(kInk, 1.5));
    painter.setBrush(kGreen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    DrawFace(painter);
    painter.end();

    // The classic icon size is kept to 256 colours, as older desktops expect.
    if (size == quelmira::kClassicIconSize) {
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    }
    return image;
}

// The maskable icon: green to every edge, which a phone cuts to its own shape, and the face
// within the circle of 40 % of the size around the middle that every such shape keeps: scaled to
// three quarters, its farthest corners lie 12.7 units from the middle, the circle's radius 12.8.
QImage DrawMaskableIcon(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kGreen);
    QPainter painter;
    Begin(painter, image, size);
    painter.translate(16, 16);
    painter.scale(0.75, 0.75);
    painter.translate(-16, -16);
    DrawFace(painter);
    painter.end();
    return image;
}

// Writes image into folder as name; false, said, when it cannot.
bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int size : quelmira::kIconSizes) {
        if (!Save(DrawIcon(size), folder, quelmira::IconFileName(size))) {
            return 1;
        }
    }
    for (const int size : quelmira::kMaskableIconSizes) {
        if (!Save(DrawMaskableIcon(size), folder, quelmira::MaskableIconFileName(size))) {
            return 1;
        }
    }
    return 0;
}
