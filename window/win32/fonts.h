#pragma once

#include "window/control_table.h"
#include "window/win32/gdi_handle.h"

#include <functional>
#include <string_view>

namespace quelmira {

// The family the window's fonts ask for, and whether they keep the table's character sets.
struct WindowFace {
    std::u16string_view family;
    bool tableCharsets = true;
};

// The table's family where it is installed. Otherwise the stand-in family, where that is
// installed, with the Shift-JIS character set. Otherwise the table's family with the Shift-JIS
// character set, so that Windows' font mapping picks a Japanese font that has the full-width
// captions (with the table's character set 0 it would pick a Latin font without them).
WindowFace ChooseWindowFace(const std::function<bool(std::u16string_view)>& installed);

// ChooseWindowFace for the fonts installed on this system.
WindowFace InstalledWindowFace();

// The font of a control at the window's DPI: the face, its size in points converted by the DPI,
// its weight and character set.
FontHandle CreateWindowFont(const FontSetting& setting, int dpi, const WindowFace& face);

// Whether a font family is installed.
bool FontFamilyInstalled(std::u16string_view family);

// The character height of a font of the given points at the given DPI (negative: the em height,
// as LOGFONT wants it for a size in points).
int FontHeight(double points, int dpi);

} // namespace quelmira
