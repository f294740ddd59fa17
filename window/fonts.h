#pragma once

#include <QFont>

namespace quelmira {

// The family of every font in the window.
inline constexpr char16_t kFontFamily[] = u"ＭＳ ゴシック";

// Lets Qt synthesize bold at any size. The family has no bold face, and Qt stops synthesizing
// above 64 pixels unless told otherwise, which our 80- and 133-pixel captions are. Run it before
// the QApplication exists: it sets an environment variable, which other threads may read later.
void AllowSynthesizedBoldAtAnySize();

// Puts a font that is installed in place of the family where the family is missing.
void SubstituteMissingFamily();

// The family at the given size in points (1/72 inch at 96 pixels per inch) and weight.
QFont WindowFont(qreal pointSize, QFont::Weight weight);

} // namespace quelmira
