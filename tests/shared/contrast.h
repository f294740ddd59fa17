#pragma once

// Contrast between two colours as WCAG 2 defines it: (L1 + 0.05) / (L2 + 0.05) of the relative
// luminances, lighter over darker; 1 for equal colours, 21 for black and white. Shared by both
// windows' tests, which measure what they grab from the screen.
#include "window/control_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelmira::test {

// One sRGB channel of 0 to 255, linearised.
inline double LinearChannel(std::uint8_t value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

inline double RelativeLuminance(const Rgb& colour) {
    return 0.2126 * LinearChannel(colour.red) + 0.7152 * LinearChannel(colour.green) +
           0.0722 * LinearChannel(colour.blue);
}

inline double ContrastRatio(const Rgb& one, const Rgb& other) {
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// WCAG's minimum for text (1.4.3) and for a focus mark against its unfocused look (2.4.13).
constexpr double kTextContrast = 4.5;
constexpr double kFocusMarkContrast = 3.0;

// The ink of text drawn on a plain background: the contrast of the pixel that stands out most
// from the background, and how many pixels reach kTextContrast (a stroke, not a stray pixel).
struct Ink {
    double contrast = 1;
    int pixels = 0;
};

inline Ink InkOn(const Rgb& background, const std::vector<Rgb>& picture) {
    Ink ink;
    for (const Rgb& pixel : picture) {
        const double contrast = ContrastRatio(pixel, background);
        ink.contrast = std::max(ink.contrast, contrast);
        ink.pixels += contrast >= kTextContrast ? 1 : 0;
    }
    return ink;
}

} // namespace quelmira::test
