#pragma once

#include "window/win32/gdi_handle.h"
#include "window/win32/win32.h"

#include <functional>

namespace quelmira {

// Whether the user has asked for high contrast (a contrast theme is on). A test may stand in for
// the system's answer, which Wine does not let it set.
using HighContrastQuery = std::function<bool()>;

// The system's answer: SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON.
bool SystemHighContrast();

// What Form1 paints its own parts with: the form's background and the display's background and
// text. Outside high contrast the table's colours; in high contrast the system's pairs, so that
// the user's colours win (window_colours.h). The buttons draw themselves in the system's colours.
class WindowPaint {
public:
    explicit WindowPaint(bool highContrast);

    // Takes the system's colours anew, after they or the high contrast setting changed.
    void Remake(bool highContrast);

    HBRUSH FormBrush() const { return formBrush_.get(); }
    HBRUSH DisplayBrush() const { return displayBrush_.get(); }
    COLORREF DisplayBackground() const { return displayBackground_; }
    COLORREF DisplayText() const { return displayText_; }

private:
    BrushHandle formBrush_;
    BrushHandle displayBrush_;
    COLORREF displayBackground_ = 0;
    COLORREF displayText_ = 0;
};

} // namespace quelmira
