#include "window/fonts.h"

namespace quelmira {

void AllowSynthesizedBoldAtAnySize() {
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
}

void SubstituteMissingFamily() {
    // Qt turns to a substitute only when the family itself is not installed. IPAGothic has the
    // same half- and full-width cells; Debian's fontconfig does not alias it.
    QFont::insertSubstitution(QString::fromUtf16(kFontFamily), QStringLiteral("IPAGothic"));
}

QFont WindowFont(qreal pointSize, QFont::Weight weight) {
    QFont font(QString::fromUtf16(kFontFamily));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace quelmira
