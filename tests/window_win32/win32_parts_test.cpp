// Parts of the native window that need no window: the fonts it asks for, and what it keeps of
// a request to hide focus marks (Wine implements no focus-mark state of its own, so the
// window's tests cannot see that filter at work).
#include "window/control_table.h"
#include "window/win32/focus_marks.h"
#include "window/win32/fonts.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quelmira {
namespace {

LOGFONTW Logical(const FontHandle& font) {
    LOGFONTW logical{};
    GetObjectW(font.get(), sizeof logical, &logical);
    return logical;
}

TEST(WindowFont, AsksForTheTableCharsetWhereTheFamilyIsInstalled) {
    const FontSetting buttons{60, 700, 0};
    const FontSetting command3{60, 700, 128};
    EXPECT_EQ(Logical(CreateWindowFont(buttons, 96, true)).lfCharSet, 0);
    EXPECT_EQ(Logical(CreateWindowFont(command3, 96, true)).lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(Logical(CreateWindowFont(buttons, 96, false)).lfCharSet, SHIFTJIS_CHARSET);
    const LOGFONTW font = Logical(CreateWindowFont({99.75, 700, 0}, 144, true));
    EXPECT_EQ(font.lfHeight, -200); // 199.5 pixels, rounded
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_STREQ(font.lfFaceName, L"ＭＳ ゴシック");
}

struct UiStateCase {
    const char* name;
    WPARAM change;
    std::optional<WPARAM> kept;
};

void PrintTo(const UiStateCase& change, std::ostream* out) {
    *out << "WM_CHANGEUISTATE 0x" << std::hex << change.change << std::dec;
}

class FocusMarksTest : public testing::TestWithParam<UiStateCase> {};

TEST_P(FocusMarksTest, NeverHidesFocusMarks) {
    EXPECT_EQ(WithoutHidingFocus(GetParam().change), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FocusMarksTest,
    testing::Values(UiStateCase{"hide_focus", MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), std::nullopt},
                    UiStateCase{"hide_focus_and_accelerators",
                                MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                                MAKEWPARAM(UIS_SET, UISF_HIDEACCEL)},
                    UiStateCase{"hide_accelerators", MAKEWPARAM(UIS_SET, UISF_HIDEACCEL),
                                MAKEWPARAM(UIS_SET, UISF_HIDEACCEL)},
                    UiStateCase{"show_focus", MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS),
                                MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)},
                    UiStateCase{"initialize", MAKEWPARAM(UIS_INITIALIZE, 0),
                                MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)},
                    UiStateCase{"initialize_focus_and_accelerators",
                                MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                                MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelmira
