#pragma once

#include "window/control_table.h"
#include "window/win32/gdi_handle.h"

namespace quelmira {

// The font of a control at the window's DPI: the family, its size in points converted by the
// DPI, its weight and character set. Where the family is not installed, the font asks for the
// Shift-JIS character set instead, so that Windows' font mapping picks a Japanese font that has
// the full-width captions.
FontHandle CreateWindowFont(const FontSetting& setting, int dpi, bool familyInstalled);

// Whether the family of the window's fonts is installed.
bool FontFamilyInstalled();

// The character height of a font of the given points at the given DPI (negative: the em height,
// as LOGFONT wants it for a size in points).
int FontHeight(double points, int dpi);

} // namespace quelmira
