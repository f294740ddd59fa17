#pragma once

#include "window/win32/win32.h"

#include <memory>
#include <type_traits>

namespace quelmira {

// Owns a GDI object (font, brush) and deletes it with DeleteObject.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <typename Handle>
using GdiHandle = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using FontHandle = GdiHandle<HFONT>;
using BrushHandle = GdiHandle<HBRUSH>;

} // namespace quelmira
