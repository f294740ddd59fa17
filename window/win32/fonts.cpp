/*
 * Builds the window's control fonts. It picks a face by enumerating the screen's families for an
 * installed match. It then fills a LOGFONT from a FontSetting with the DPI-scaled height, the
 * weight, the character set and the face name.
 */
#include "window/win32/fonts.h"

#include <algorithm>
#include <cmath>

namespace quelmira {
namespace {

constexpr int kPointsPerInch = 72;

int CALLBACK NoteFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                       LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 stops the enumeration at the first match. If nothing matches, the callback never
    // runs and found stays false.
    return 0; // one is enough
}

void SetFaceName(LOGFONTW& font, std::u16string_view family) {
    // Longer names are cut to LF_FACESIZE - 1 units, leaving room for the terminating null.
    const auto length = std::min<std::size_t>(family.size(), LF_FACESIZE - 1);
    std::copy_n(family.begin(), length, font.lfFaceName);
    font.lfFaceName[length] = L'\0';
}

} // namespace

int FontHeight(double points, int dpi) {
    // For example, 9 points at 96 DPI gives 9 * 96 / 72 = 12, so the height is -12. The negative
    // sign requests character height rather than cell height.
    return -static_cast<int>(std::lround(points * dpi / kPointsPerInch));
}

bool FontFamilyInstalled(std::u16string_view family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(wanted, family);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

WindowFace ChooseWindowFace(const std::function<bool(std::u16string_view)>& installed) {
    if (installed(kFontFamily)) {
        return {kFontFamily, true};
    }
    // Left to the font mapping, Wine picked whichever Japanese font came first, such as Droid
    // Sans Fallback, which has no glyphs for ".", "√" and the display's digits.
    if (installed(kStandInFontFamily)) {
        return {kStandInFontFamily, false};
    }
    return {kFontFamily, false};
}

WindowFace InstalledWindowFace() {
    return ChooseWindowFace(FontFamilyInstalled);
}

FontHandle CreateWindowFont(const FontSetting& setting, int dpi, const WindowFace& face) {
    LOGFONTW font{};
    font.lfHeight = FontHeight(setting.points, dpi);
    font.lfWeight = setting.weight;
    // A face without the table's character sets gets Shift-JIS, steering font mapping to a
    // Japanese font.
    font.lfCharSet = static_cast<BYTE>(face.tableCharsets ? setting.charset : SHIFTJIS_CHARSET);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    SetFaceName(font, face.family);
    return FontHandle(CreateFontIndirectW(&font));
}

} // namespace quelmira
