/*
 * Works out Form1's three painted colours, from the table's RGB values or, in high contrast, from
 * system colours, and keeps solid brushes for both backgrounds.
 */
#include "window/win32/window_paint.h"

#include "window/window_colours.h"

namespace quelmira {
namespace {

int SystemIndex(SystemColour colour) {
    switch (colour) {
    case SystemColour::Window:
        return COLOR_WINDOW;
    case SystemColour::WindowText:
        return COLOR_WINDOWTEXT;
    case SystemColour::ButtonFace:
        return COLOR_BTNFACE;
    }
    // Reached only for a value outside the enumeration; it falls back to the window colour.
    return COLOR_WINDOW;
}

COLORREF Resolved(const WindowColour& colour, bool highContrast) {
    if (highContrast) {
        return GetSysColor(SystemIndex(colour.highContrast));
    }
    return RGB(colour.own.red, colour.own.green, colour.own.blue);
}

} // namespace

bool SystemHighContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as no high contrast.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

WindowPaint::WindowPaint(bool highContrast) {
    Remake(highContrast);
}

void WindowPaint::Remake(bool highContrast) {
    const COLORREF form = Resolved(kFormBackground, highContrast);
    displayBackground_ = Resolved(kDisplayBackground, highContrast);
    displayText_ = Resolved(kDisplayText, highContrast);
    // reset deletes the brush it replaces, so a handle taken earlier from FormBrush or
    // DisplayBrush is stale after Remake.
    formBrush_.reset(CreateSolidBrush(form));
    displayBrush_.reset(CreateSolidBrush(displayBackground_));
}

} // namespace quelmira
