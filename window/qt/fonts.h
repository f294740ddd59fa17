#pragma once

#include "window/control_table.h"

#include <QFont>

namespace quelmira {

// Lets Qt synthesize bold at any size. The family has no bold face, and Qt stops synthesizing
// above 64 pixels unless told otherwise, which our 80- and 133-pixel captions are. Run it before
// the QApplication exists: it sets an environment variable, which other threads may read later.
void AllowSynthesizedBoldAtAnySize();

// Puts a font that is installed in place of the family where the family is missing.
void SubstituteMissingFamily();

// The family at the size and weight given; Qt fonts have no character set, and
// the family covers Japanese either way.
QFont WindowFont(const FontSetting& font);

} // namespace quelmira
