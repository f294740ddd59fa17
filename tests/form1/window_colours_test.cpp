// The window's colours: the contrast measure the window tests use, against figures published
// with WCAG's definition, and the table's display readable by that measure.
#include "tests/shared/contrast.h"
#include "window/window_colours.h"

#include <gtest/gtest.h>

namespace quelmira {
namespace {

using test::ContrastRatio;

TEST(ContrastRatio, MatchesPublishedFigures) {
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({90, 90, 90}, {90, 90, 90}), 1.0);
    // The greys that just pass and just fail 4.5:1 on white.
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.005);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0x77, 0x77, 0x77}), 4.48, 0.005);
}

TEST(WindowColours, DisplayIsReadableInTheTablesColours) {
    EXPECT_GE(ContrastRatio(kDisplayText.own, kDisplayBackground.own), test::kTextContrast);
    // What the desktop's dark styles give as text, and high contrast themes as window text:
    // unreadable on the yellow, so the display never pairs it with its own background.
    EXPECT_LT(ContrastRatio({0xF1, 0xF1, 0xD8}, kDisplayBackground.own), 1.1);
    EXPECT_LT(ContrastRatio({255, 255, 255}, kDisplayBackground.own), 1.1);
}

} // namespace
} // namespace quelmira
