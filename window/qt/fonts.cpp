#include "window/qt/fonts.h"

namespace quelmira {

void AllowSynthesizedBoldAtAnySize() {
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
}

void SubstituteMissingFamily() {
    // Qt turns to a substitute only when the family itself is not installed; Debian's fontconfig
    // does not alias the stand-in.
    QFont::insertSubstitution(QString::fromUtf16(kFontFamily),
                              QString::fromUtf16(kStandInFontFamily));
}

QFont WindowFont(const FontSetting& setting) {
    QFont font(QString::fromUtf16(kFontFamily));
    font.setPointSizeF(setting.points);
    font.setWeight(static_cast<QFont::Weight>(setting.weight));
    return font;
}

} // namespace quelmira
