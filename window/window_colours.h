#pragma once

#include "window/control_table.h"

namespace quelmira {

// The system colours a window can take from the desktop.
enum class SystemColour { Window, WindowText, ButtonFace };

// One colour of Form1: the table's own, and the system colour that takes its place when the
// user has asked for high contrast. A background and the text on it always come from the same
// side, never the table's background with the system's text: either may be anything.
struct WindowColour {
    Rgb own;
    SystemColour highContrast;
};

constexpr WindowColour kFormBackground{kFormColour, SystemColour::ButtonFace};
constexpr WindowColour kDisplayBackground{kDisplayColour, SystemColour::Window};
constexpr WindowColour kDisplayText{kDisplayTextColour, SystemColour::WindowText};
// The buttons keep the system's own colours at all times.

} // namespace quelmira
