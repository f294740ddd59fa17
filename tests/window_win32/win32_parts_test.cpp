// Parts of the native window that need no window: the fonts it asks for, and what it keeps of
// a request to hide focus marks (Wine implements no focus-mark state of its own, so the
// window's tests cannot see that filter at work).
#include "window/control_table.h"
#include "window/win32/focus_marks.h"
#include "window/win32/fonts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string_view>
#include <vector>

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
    const WindowFace family{kFontFamily, true};
    const WindowFace standIn{kStandInFontFamily, false};
    EXPECT_EQ(Logical(CreateWindowFont(buttons, 96, family)).lfCharSet, 0);
    EXPECT_EQ(Logical(CreateWindowFont(command3, 96, family)).lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(Logical(CreateWindowFont(buttons, 96, standIn)).lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_STREQ(Logical(CreateWindowFont(buttons, 96, standIn)).lfFaceName, L"IPAGothic");
    const LOGFONTW font = Logical(CreateWindowFont({99.75, 700, 0}, 144, family));
    EXPECT_EQ(font.lfHeight, -200); // 199.5 pixels, rounded
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_STREQ(font.lfFaceName, L"ＭＳ ゴシック");
}

// Which face the window asks for, by which families a system has. Any other Japanese font a
// system may have (Droid Sans Fallback, which has no Latin glyphs) never changes the choice.
TEST(WindowFont, StandInOnlyWhereTheFamilyIsMissing) {
    struct Case {
        std::vector<std::u16string_view> installed;
        std::u16string_view family;
        bool tableCharsets;
    };
    const std::vector<Case> cases = {
        {{kFontFamily, kStandInFontFamily, u"Droid Sans Fallback"}, kFontFamily, true},
        {{kStandInFontFamily, u"Droid Sans Fallback"}, kStandInFontFamily, false},
        {{u"Droid Sans Fallback"}, kFontFamily, false},
        {{}, kFontFamily, false},
    };
    for (const Case& system : cases) {
        const WindowFace face = ChooseWindowFace([&](std::u16string_view family) {
            return std::find(system.installed.begin(), system.installed.end(), family) !=
                   system.installed.end();
        });
        EXPECT_TRUE(face.family == system.family) << system.installed.size() << " installed";
        EXPECT_EQ(face.tableCharsets, system.tableCharsets) << system.installed.size();
    }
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
