#pragma once

#include "window/win32/win32.h"

#include <memory>
#include <type_traits>

namespace quelmira {

// The window's own icons: the small one of the title bar and the large one of Alt+Tab and the
// taskbar, drawn from the program's icon at the sizes Windows uses at the window's DPI (16 and
// 32 pixels at 96 DPI, 32 and 64 at 192), so that neither is an image stretched from another
// size. Made again for each DPI the window moves to; destroy the window before this.
class WindowIcons {
public:
    WindowIcons(HINSTANCE instance, int resource) : instance_(instance), resource_(resource) {}

    // Gives the window its icons for the DPI, in place of those it had.
    void Apply(HWND window, int dpi);

private:
    struct IconDeleter {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    IconHandle load(int sizeMetric, int dpi) const;

    HINSTANCE instance_;
    int resource_;
    IconHandle small_;
    IconHandle large_;
};

} // namespace quelmira
