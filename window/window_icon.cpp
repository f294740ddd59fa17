#include "window/window_icon.h"

#include "window/resources/icon_sizes.h"

// The resources live in a static library, whose unreferenced objects the linker drops; this
// reference keeps them. It must stand outside any namespace.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace quelmira {

QIcon WindowIcon() {
    InitIconResources();
    QIcon icon;
    for (const int size : kIconSizes) {
        icon.addFile(IconResourcePath(size), QSize(size, size));
    }
    return icon;
}

} // namespace quelmira
