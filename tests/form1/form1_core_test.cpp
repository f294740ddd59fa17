// Form1's press handler without a window: each button's operation with its focus request and
// whether screen readers are told, and pasting as typing.
#include "window/form1_core.h"

#include <gtest/gtest.h>

namespace quelmira {
namespace {

constexpr int kPoint = 11;
constexpr int kClear = 12;
constexpr int kRoot = 13;

class Form1CoreTest : public testing::Test {
protected:
    Form1CoreTest() { core_.Load(); }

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
    for (int number = 1; number <= 10; ++number) {
        const PressOutcome outcome = core_.Press(number);
        EXPECT_EQ(outcome.focus, FocusToRoot::Yes) << number;
        EXPECT_TRUE(outcome.announce) << number;
    }
    EXPECT_EQ(core_.DisplayText(), "1234567890");
}

TEST_F(Form1CoreTest, AnnouncesChangesAndEveryRootOnly) {
    EXPECT_FALSE(core_.Press(kClear).announce) << "clearing nothing changes nothing";
    EXPECT_TRUE(core_.Press(kPoint).announce);
    EXPECT_FALSE(core_.Press(kPoint).announce) << "a second point is ignored";
    EXPECT_EQ(core_.Press(kPoint).focus, FocusToRoot::No);
    PressAll({kClear, 9});
    const PressOutcome root = core_.Press(kRoot);
    EXPECT_EQ(core_.DisplayText(), "3");
    EXPECT_TRUE(root.announce) << "9 and its root 3 are the same length";
    EXPECT_EQ(root.focus, FocusToRoot::Yes);
    const PressOutcome ignored = core_.Press(5);
    EXPECT_FALSE(ignored.announce);
    EXPECT_EQ(ignored.focus, FocusToRoot::No) << "a digit after a root leaves the focus";
    EXPECT_FALSE(core_.Press(kClear).announce) << "an emptied display has nothing to say";
    EXPECT_TRUE(core_.Press(kRoot).announce) << "the root of nothing shows 0";
}

TEST_F(Form1CoreTest, PressesOutsideTheTableDoNothing) {
    for (const int number : {0, 14, -1}) {
        const PressOutcome outcome = core_.Press(number);
        EXPECT_EQ(outcome.focus, FocusToRoot::No);
        EXPECT_FALSE(outcome.announce);
    }
    EXPECT_EQ(core_.DisplayText(), "");
}

TEST_F(Form1CoreTest, PasteTypesTheNumberAsKeysWould) {
    const auto pasted = core_.Paste(u"  .25\n");
    ASSERT_TRUE(pasted);
    EXPECT_EQ(core_.DisplayText(), ".25");
    EXPECT_EQ(pasted->focus, FocusToRoot::Yes);
    EXPECT_TRUE(pasted->announce);
    EXPECT_EQ(core_.Entry().PointTyped(), 1);

    // A second point is ignored, as typing it would be.
    ASSERT_TRUE(core_.Paste(u"1.5"));
    EXPECT_EQ(core_.DisplayText(), ".2515");
}

TEST_F(Form1CoreTest, PasteAfterARootTakesNothing) {
    PressAll({1, 6, kRoot});
    const auto pasted = core_.Paste(u"25");
    ASSERT_TRUE(pasted) << "the text is a number; the entry ignores it as it ignores keys";
    EXPECT_EQ(core_.DisplayText(), "4");
    EXPECT_EQ(pasted->focus, FocusToRoot::No);
    EXPECT_FALSE(pasted->announce);
}

TEST_F(Form1CoreTest, RefusedPasteChangesNothing) {
    PressAll({1, kPoint});
    for (const char16_t* refused : {u"1,6", u"-4", u"1e5", u"1.2.3", u"12a", u"１２", u""}) {
        EXPECT_FALSE(core_.Paste(refused));
    }
    EXPECT_EQ(core_.DisplayText(), "1.");
    EXPECT_EQ(core_.Entry().PointTyped(), 1);
}

TEST_F(Form1CoreTest, PasteOfAMillionDigitsLandsWhole) {
    const std::u16string digits(1'000'000, u'3');
    ASSERT_TRUE(core_.Paste(digits));
    EXPECT_EQ(core_.DisplayText(), std::string(1'000'000, '3'));
}

} // namespace
} // namespace quelmira
