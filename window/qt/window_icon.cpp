#include "window/qt/window_icon.h"

#include "window/qt/resources/icon_sizes.h"

#include <QImageReader>
#include <QPixmap>

// The resources live in a static library, whose unreferenced objects the linker drops; this
// reference keeps them. It must stand outside any namespace.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace quelmira {

QIcon WindowIcon() {
    InitIconResources();
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        // Named as PNG, the file is read by Qt's own reader. Guessing the format instead would
        // load every image format plugin first (and the JPEG library with one of them).
        QImageReader reader(IconResourcePath(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace quelmira
