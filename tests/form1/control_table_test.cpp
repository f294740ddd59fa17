// The control table as a window lays it out: pixels from twips at any DPI, rounded as Windows'
// MulDiv rounds, every control inside the client area and none over another.
#include "window/control_table.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quelmira {
namespace {

struct PixelCase {
    int twips;
    int dpi;
    int pixels;
};

void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.twips << " twips at " << c.dpi << " DPI";
}

class PixelsTest : public testing::TestWithParam<PixelCase> {};

// Worked out by hand: twips * dpi / 1440, halves rounded up.
TEST_P(PixelsTest, RoundToTheNearestPixel) {
    EXPECT_EQ(Pixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Twips, PixelsTest,
                         testing::Values(PixelCase{120, 96, 8}, PixelCase{10410, 96, 694},
                                         PixelCase{1335, 120, 111}, PixelCase{1335, 144, 134},
                                         PixelCase{1935, 144, 194}, PixelCase{1455, 144, 146},
                                         PixelCase{1335, 192, 178}, PixelCase{0, 144, 0},
                                         PixelCase{7, 96, 0}, PixelCase{8, 96, 1}));

struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;
};

PixelRect At(const TwipsRect& twips, int dpi) {
    const int left = Pixels(twips.left, dpi);
    const int top = Pixels(twips.top, dpi);
    return {left, top, left + Pixels(twips.width, dpi), top + Pixels(twips.height, dpi)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class LayoutTest : public testing::TestWithParam<int> {};

TEST_P(LayoutTest, ControlsStayInsideAndApart) {
    const int dpi = GetParam();
    std::vector<PixelRect> controls{At(kLabel1Rect, dpi)};
    for (const ButtonRow& row : kButtons) {
        controls.push_back(At(row.rect, dpi));
    }
    const PixelRect client = At(kClientArea, dpi);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_GE(controls[i].left, 0) << i;
        EXPECT_GE(controls[i].top, 0) << i;
        EXPECT_LE(controls[i].right, client.right) << i;
        EXPECT_LE(controls[i].bottom, client.bottom) << i;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(controls[i], controls[j])) << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, testing::Values(96, 120, 144, 168, 192, 288));

} // namespace
} // namespace quelmira
