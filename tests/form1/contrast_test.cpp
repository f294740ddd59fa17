// The contrast measure that the window tests apply to what they grab from the screen, against
// figures published with WCAG's definition.
#include "tests/shared/contrast.h"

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

} // namespace
} // namespace quelmira
