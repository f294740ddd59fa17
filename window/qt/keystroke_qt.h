#pragma once

#include "window/keystroke.h"

class QKeyEvent;

namespace quelmira {

// A Qt key press as Form1's key handling sees it.
Keystroke KeystrokeFrom(const QKeyEvent& event);

} // namespace quelmira
