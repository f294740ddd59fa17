// The display's tooltip on the native window: hovering the display with the mouse shows the whole
// display text, in lines that fit the screen, and a number too long to read shortened to its
// leading digits and its length.
#include "form1_window.h"
#include "tests/model/paste_cases.h"
#include "tests/model/tooltip_cases.h"
#include "window/win32/message_loop.h"
#include "window/win32/wide_text.h"

#include <chrono>
#include <string_view>

namespace quelmira::test {
namespace {

class DisplayTooltipTest : public Form1Window {
protected:
    // As Hover; the mouse then leaves the display again.
    std::wstring Hovered(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        std::wstring text = Hover(wait);
        std::vector<INPUT> away{MouseInput(CentreOf(form_->Command(1)), 0)};
        SendAll(away);
        return text;
    }

    // Moves the mouse onto the display's middle and gives what its tooltip shows once it shows,
    // or nothing when none shows within the wait; the mouse stays there.
    std::wstring Hover(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        std::vector<INPUT> move{MouseInput(CentreOf(form_->Label1()), 0)};
        SendAll(move);
        const auto deadline = std::chrono::steady_clock::now() + wait;
        MSG message;
        // The tooltip control is made when the pointer first comes over the display.
        while (!IsWindowVisible(form_->Label1Tooltip()) &&
               std::chrono::steady_clock::now() < deadline) {
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                HandleMessage(form_->Handle(), message);
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
        }
        return ShownTip();
    }

    // What the tooltip shows now, or nothing while it does not show.
    std::wstring ShownTip() {
        HWND tooltip = form_->Label1Tooltip();
        std::wstring text;
        if (IsWindowVisible(tooltip)) {
            text.resize(static_cast<std::size_t>(GetWindowTextLengthW(tooltip)) + 1);
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(tooltip, text.data(), static_cast<int>(text.size()))));
            GetWindowRect(tooltip, &tipRect_);
        }
        return text;
    }

    void Paste(std::u16string_view number) {
        SetClipboard(number);
        PressKey('V', {false, true});
    }

    RECT tipRect_{};
};

// Digits 1234567890 repeated, count of them.
std::wstring CountingDigits(std::size_t count) {
    std::wstring digits;
    for (std::size_t index = 0; index < count; ++index) {
        digits += static_cast<wchar_t>(L'0' + (index + 1) % 10);
    }
    return digits;
}

std::wstring WithoutLineBreaks(std::wstring text) {
    std::erase(text, L'\n');
    std::erase(text, L'\r');
    return text;
}

TEST_F(DisplayTooltipTest, ShowsAShortDisplayWhole) {
    Type("16\b");
    EXPECT_EQ(Hovered(), L"4");
}

// A key typed while the tooltip shows, the shared cases: the tooltip follows the display, also
// where the key moves the focus too.
class FollowingTooltipTest : public DisplayTooltipTest,
                             public testing::WithParamInterface<TooltipCase> {};

TEST_P(FollowingTooltipTest, FollowsAKeyTypedWhileItShows) {
    const TooltipCase& tip = GetParam();
    for (const char click : std::string_view(tip.clicksBefore)) {
        ClickCommand(ButtonFor(click));
    }
    Type(tip.typedBefore);
    EXPECT_EQ(Hover(), Widened(tip.hovered));
    Type(tip.typedWhileShown);
    EXPECT_EQ(ShownTip(), Widened(tip.shownAfter));
}

INSTANTIATE_TEST_SUITE_P(Keys, FollowingTooltipTest, testing::ValuesIn(TooltipCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTooltipTest, FollowsAPasteWhileItShows) {
    Type("16");
    EXPECT_EQ(Hover(), L"16");
    Paste(u"9");
    EXPECT_EQ(ShownTip(), L"9");
}

TEST_F(DisplayTooltipTest, ShowsNothingForAnEmptyDisplay) {
    EXPECT_EQ(Hovered(std::chrono::milliseconds(1500)), L"");
}

// More digits than the label shows, fewer than the tooltip's limit: all of them, in lines that
// fit the screen.
TEST_F(DisplayTooltipTest, ShowsALongNumberWholeInLinesThatFitTheScreen) {
    const std::wstring number = CountingDigits(700) + L"." + CountingDigits(99);
    Paste(std::u16string(number.begin(), number.end()));
    const std::wstring tooltip = Hovered();
    EXPECT_NE(tooltip.find(L'\n'), std::wstring::npos) << "one line only";
    EXPECT_EQ(WithoutLineBreaks(tooltip), number);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form_->Label1(), MONITOR_DEFAULTTONEAREST), &monitor);
    EXPECT_LE(tipRect_.right - tipRect_.left, monitor.rcWork.right - monitor.rcWork.left);
}

// A million digits: the first 800 and the count, and copying still gives them all.
TEST_F(DisplayTooltipTest, ShortensAMillionDigitsToTheirLeadingDigitsAndCount) {
    const std::wstring million = CountingDigits(1'000'000);
    Paste(std::u16string(million.begin(), million.end()));
    EXPECT_EQ(WithoutLineBreaks(Hovered()), million.substr(0, 800) + L"… 1000000 桁");
    SetClipboard(u"");
    PressKey('C', {false, true});
    EXPECT_EQ(Clipboard(), std::u16string(million.begin(), million.end()));
}

} // namespace
} // namespace quelmira::test
