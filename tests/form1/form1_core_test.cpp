// Form1's press handler without a window: each button's operation with its focus request and
// whether screen readers are told, and pasting in place of the display.
#include "tests/model/paste_cases.h"
#include "window/form1_core.h"
#include "window/key_map.h"

#include <gtest/gtest.h>
#include <string_view>

namespace quelmira {
namespace {

// Button numbers as Press takes them: 1 to 9 type their digit and 10 types 0, so pressing 1
// through 10 in turn shows "1234567890", then point, clear and root; the table runs 1..13 and
// presses outside it are ignored.
constexpr int kPoint = 11;
constexpr int kClear = 12;
constexpr int kRoot = 13;

class Form1CoreTest : public testing::Test {
protected:
    // Load runs before every test, and the first test expects an empty display, entry mode 1 and
    // no point typed after it.
    Form1CoreTest() { core_.Load(); }

    // Only the last press's outcome is returned and the earlier ones are dropped; an empty list
    // returns a default-constructed PressOutcome.
    PressOutcome PressAll(std::initializer_list<int> numbers) {
        PressOutcome last;
        for (const int number : numbers) {
            last = core_.Press(number);
        }
        return last;
    }

    Form1Core core_;
};

TEST_F(Form1CoreTest, StartsTakingInputWithAnEmptyDisplay) {
    EXPECT_EQ(core_.DisplayText(), "");
    EXPECT_EQ(core_.Entry().EntryMode(), 1);
    EXPECT_EQ(core_.Entry().PointTyped(), 0);
}

TEST_F(Form1CoreTest, DigitButtonsAppendTheirDigitAndAskForTheRootButton) {
    // Each digit button asks for focus on the root button and is announced, and each press appends
    // to what is already shown.
    for (int number = 1; number <= 10; ++number) {
        const PressOutcome outcome = core_.Press(number);
        EXPECT_EQ(outcome.focus, FocusToRoot::Yes) << number;
        EXPECT_TRUE(outcome.announce) << number;
    }
    EXPECT_EQ(core_.DisplayText(), "1234567890");
}

TEST_F(Form1CoreTest, AnnouncesChangesAndEveryRootOnly) {
    // Announcement follows whether the display changed: clearing an empty display, a repeated
    // point and a digit after a root are all silent. A root is announced even when the text keeps
    // its length, as 9 becoming 3 shows.
    EXPECT_FALSE(core_.Press(kClear).announce) << "clearing nothing changes nothing";
    EXPECT_TRUE(core_.Press(kPoint).announce);
    EXPECT_FALSE(core_.Press(kPoint).announce) << "a second point is ignored";
    // A third point is ignored like the second one, and an ignored press leaves the focus where it
    // is.
    EXPECT_EQ(core_.Press(kPoint).focus, FocusToRoot::No);
    PressAll({kClear, 9});
    const PressOutcome root = core_.Press(kRoot);
    EXPECT_EQ(core_.DisplayText(), "3");
    EXPECT_TRUE(root.announce) << "9 and its root 3 are the same length";
    EXPECT_EQ(root.focus, FocusToRoot::Yes);
    const PressOutcome ignored = core_.Press(5);
    EXPECT_FALSE(ignored.announce);
    EXPECT_EQ(ignored.focus, FocusToRoot::No) << "a digit after a root leaves the focus";
    // Clearing after the root empties the display, and an empty display announces nothing.
    EXPECT_FALSE(core_.Press(kClear).announce) << "an emptied display has nothing to say";
    EXPECT_TRUE(core_.Press(kRoot).announce) << "the root of nothing shows 0";
}

TEST_F(Form1CoreTest, PressesOutsideTheTableDoNothing) {
    // 0 and 14 sit just outside the table on either side, and -1 checks negatives.
    for (const int number : {0, 14, -1}) {
        const PressOutcome outcome = core_.Press(number);
        EXPECT_EQ(outcome.focus, FocusToRoot::No);
        EXPECT_FALSE(outcome.announce);
    }
    EXPECT_EQ(core_.DisplayText(), "");
}

class Form1CorePasteTest : public Form1CoreTest,
                           public testing::WithParamInterface<test::PasteCase> {
protected:
    // Characters with no mapped button become 0, which Press ignores (see
    // PressesOutsideTheTableDoNothing), so unmapped keys in typedAfter change nothing.
    void Type(std::string_view keys) {
        for (const char key : keys) {
            core_.Press(MappedButton(key).value_or(0));
        }
    }
};

TEST_P(Form1CorePasteTest, ReplacesTheDisplayOrChangesNothing) {
    const test::PasteCase& paste = GetParam();
    for (const char click : std::string_view(paste.clicksBefore)) {
        core_.Press(test::ButtonFor(click));
    }
    // A copy of the entry is taken before pasting, so a refused paste can be checked to leave the
    // display, mode and point flag exactly as they were.
    const RootEntry before = core_.Entry();
    const auto outcome = core_.Paste(paste.clipboard);
    // ASSERT rather than EXPECT, so a mismatch stops the test before the optional paste.pasted is
    // dereferenced.
    ASSERT_EQ(outcome.has_value(), paste.pasted.has_value());
    if (outcome) {
        EXPECT_EQ(core_.DisplayText(), *paste.pasted);
        EXPECT_EQ(core_.Entry().EntryMode(), 1);
        EXPECT_EQ(outcome->focus, FocusToRoot::Yes);
        EXPECT_TRUE(outcome->announce);
    } else {
        EXPECT_EQ(core_.DisplayText(), before.DisplayText());
        EXPECT_EQ(core_.Entry().EntryMode(), before.EntryMode());
        EXPECT_EQ(core_.Entry().PointTyped(), before.PointTyped());
    }
    // Typing after the paste checks that entry goes on from the pasted state, whether or not the
    // paste landed.
    Type(paste.typedAfter);
    EXPECT_EQ(core_.DisplayText(), paste.displayAfter);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, Form1CorePasteTest, testing::ValuesIn(test::PasteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// After "1." the point flag is set; a paste sets the flag again from its own text, so "25" clears
// it and "2.5" sets it.
TEST_F(Form1CoreTest, PointTypedFollowsThePastedNumber) {
    PressAll({1, kPoint});
    ASSERT_TRUE(core_.Paste(u"25"));
    EXPECT_EQ(core_.Entry().PointTyped(), 0);
    ASSERT_TRUE(core_.Paste(u"2.5"));
    EXPECT_EQ(core_.Entry().PointTyped(), 1);
}

// A million-character paste must come out untruncated, turning from the UTF-16 clipboard into the
// narrow display string digit for digit.
TEST_F(Form1CoreTest, PasteOfAMillionDigitsLandsWhole) {
    PressAll({1, kPoint});
    const std::u16string digits(1'000'000, u'3');
    ASSERT_TRUE(core_.Paste(digits));
    EXPECT_EQ(core_.DisplayText(), std::string(1'000'000, '3'));
}

} // namespace
} // namespace quelmira
