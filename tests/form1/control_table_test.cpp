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

struct LayoutCase {
    const char* name;
    Arrangement arrangement;
    int dpi;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name << " at " << c.dpi << " DPI";
}

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ControlsStayInsideAndApart) {
    const auto& [name, arrangement, dpi] = GetParam();
    std::vector<PixelRect> controls{At(arrangement.display, dpi)};
    for (const TwipsRect& button : arrangement.buttons) {
        controls.push_back(At(button, dpi));
    }
    const PixelRect client = At(arrangement.clientArea, dpi);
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

INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest,
                         testing::Values(LayoutCase{"desktop", DesktopArrangement(), 96},
                                         LayoutCase{"desktop", DesktopArrangement(), 120},
                                         LayoutCase{"desktop", DesktopArrangement(), 144},
                                         LayoutCase{"desktop", DesktopArrangement(), 168},
                                         LayoutCase{"desktop", DesktopArrangement(), 192},
                                         LayoutCase{"desktop", DesktopArrangement(), 288},
                                         LayoutCase{"upright", kUprightArrangement, 96},
                                         LayoutCase{"upright", kUprightArrangement, 144}));

// On the 360 by 640 screen the upright client area stands for, every key is at least 64 pixels
// each way, as large a target as a thumb needs.
TEST(UprightArrangement, KeysFitAThumb) {
    for (const TwipsRect& key : kUprightArrangement.buttons) {
        EXPECT_GE(Pixels(key.width), 64);
        EXPECT_GE(Pixels(key.height), 64);
    }
}

// The upright keypad reads as a phone's dial pad, whatever order the table lists its buttons in:
// "1" to "9" in three columns in reading order, then "0", "." and "消", and "√" across the
// bottom as wide as the three. Where each button stands follows from what it does.
TwipsRect DialPadPlace(const ButtonRow& button) {
    switch (button.operation) {
    case Operation::AppendDigit:
        if (button.digit == '0') {
            return UprightKey(0, 3);
        }
        return UprightKey((button.digit - '1') % 3, (button.digit - '1') / 3);
    case Operation::AppendPoint:
        return UprightKey(1, 3);
    case Operation::ClearEntry:
        return UprightKey(2, 3);
    case Operation::TakeRoot:
        break;
    }
    return UprightKey(0, 4, 3);
}

bool operator==(const TwipsRect& a, const TwipsRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(UprightArrangement, KeysStandAsOnADialPad) {
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        EXPECT_TRUE(kUprightArrangement.buttons[index] == DialPadPlace(kButtons[index]))
            << kButtons[index].name;
    }
}

} // namespace
} // namespace quelmira
