#include "window/win32/window_icons.h"

namespace quelmira {

WindowIcons::IconHandle WindowIcons::load(int sizeMetric, int dpi) const {
    const int size = GetSystemMetricsForDpi(sizeMetric, static_cast<UINT>(dpi));
    // The program's icon holds an image of each size of the common DPIs; at others Windows
    // scales the nearest one.
    return IconHandle(static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(resource_), IMAGE_ICON, size, size, 0)));
}

void WindowIcons::Apply(HWND window, int dpi) {
    IconHandle small = load(SM_CXSMICON, dpi);
    IconHandle large = load(SM_CXICON, dpi);
    // The window lets go of the old icons before they are destroyed.
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    small_ = std::move(small);
    large_ = std::move(large);
}

} // namespace quelmira
