// Draws the program's icon at every size into the folder given as the only argument.
#include "window/qt/resources/icon_sizes.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The icon is drawn on a 32-unit square: the light green window, its yellow display and a root
// sign below.
QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    const QColor ink(0, 64, 0);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(QColor(128, 255, 128));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawRect(QRectF(4.5, 4.5, 23, 8));

    QPainterPath root;
    root.moveTo(5.5, 21);
    root.lineTo(9, 19);
    root.lineTo(13.5, 27);
    root.lineTo(18.5, 15.5);
    root.lineTo(27, 15.5);
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(root);
    painter.end();

    // The classic icon size is kept to 256 colours, as older desktops expect.
    if (size == quelmira::kClassicIconSize) {
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int size : quelmira::kIconSizes) {
        const QString path = folder.filePath(quelmira::IconFileName(size));
        if (!DrawIcon(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
