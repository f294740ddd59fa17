#include "window/win32/fonts.h"

#include "window/win32/wide_text.h"

#include <cmath>
#include <cwchar>

namespace quelmira {
namespace {

constexpr int kPointsPerInch = 72;

int CALLBACK NoteFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                       LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

} // namespace

int FontHeight(double points, int dpi) {
    return -static_cast<int>(std::lround(points * dpi / kPointsPerInch));
}

bool FontFamilyInstalled() {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(wanted.lfFaceName, LF_FACESIZE, Wide(kFontFamily), _TRUNCATE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

FontHandle CreateWindowFont(const FontSetting& setting, int dpi, bool familyInstalled) {
    LOGFONTW font{};
    font.lfHeight = FontHeight(setting.points, dpi);
    font.lfWeight = setting.weight;
    font.lfCharSet = static_cast<BYTE>(familyInstalled ? setting.charset : SHIFTJIS_CHARSET);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy_s(font.lfFaceName, LF_FACESIZE, Wide(kFontFamily), _TRUNCATE);
    return FontHandle(CreateFontIndirectW(&font));
}

} // namespace quelmira
