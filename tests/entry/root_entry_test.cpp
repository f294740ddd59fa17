// The entry's operations, driven as a user would press the buttons: each scenario is a sequence
// of presses with the display text, codes and focus request expected after each one.
#include "entry/root_entry.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quelmira {
namespace {

// These short aliases let the scenario rows below read as plain tables.
constexpr FocusToRoot Yes = FocusToRoot::Yes;
constexpr FocusToRoot No = FocusToRoot::No;

// A press: a digit, '.' for the point, 'C' for clear, 'R' for root.
struct Step {
    char press;
    std::string display;
    FocusToRoot focus;
    // EntryMode code expected after the press: 1 while typing and 2 once a root is shown, as the
    // scenarios expect.
    std::int16_t entryMode;
    // 1 once a point has been typed, back to 0 only after a clear.
    std::int16_t pointTyped;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Any press other than '.', 'C' or 'R' goes to AppendDigit, which returns No for non-digits.
FocusToRoot Press(RootEntry& entry, char press) {
    switch (press) {
    case '.':
        return entry.AppendPoint();
    case 'C':
        return entry.ClearEntry();
    case 'R':
        return entry.TakeRoot();
    default:
        return entry.AppendDigit(press);
    }
}

// Each scenario starts from a new entry after StartEntry, and each step lists the state after its
// press. A point returns No and a digit Yes. After a root, digits and points are ignored until a
// clear.
const std::vector<Scenario> Scenarios = {
    {"RootOfEmptyIsZero", {{'R', "0", Yes, 2, 0}, {'R', "0", Yes, 2, 0}}},
    {"PointThenDigit",
     {{'.', ".", No, 1, 1}, {'5', ".5", Yes, 1, 1}, {'R', "0.707106781186548", Yes, 2, 1}}},
    {"SecondRootIsOfShownText",
     {{'2', "2", Yes, 1, 0},
      {'R', "1.4142135623731", Yes, 2, 0},
      {'R', "1.18920711500272", Yes, 2, 0}}},
    {"RootsOfSixteen",
     {{'1', "1", Yes, 1, 0}, {'6', "16", Yes, 1, 0}, {'R', "4", Yes, 2, 0}, {'R', "2", Yes, 2, 0}}},
    {"SecondPointIgnored",
     {{'9', "9", Yes, 1, 0}, {'.', "9.", No, 1, 1}, {'.', "9.", No, 1, 1}, {'R', "3", Yes, 2, 1}}},
    {"LeadingZerosKept",
     {{'0', "0", Yes, 1, 0},
      {'0', "00", Yes, 1, 0},
      {'4', "004", Yes, 1, 0},
      {'R', "2", Yes, 2, 0}}},
    {"InputIgnoredAfterRoot",
     {{'4', "4", Yes, 1, 0},
      {'R', "2", Yes, 2, 0},
      {'7', "2", No, 2, 0},
      {'.', "2", No, 2, 0},
      {'R', "1.4142135623731", Yes, 2, 0}}},
    {"ClearAfterRootAllowsPointAgain",
     {{'.', ".", No, 1, 1},
      {'R', "0", Yes, 2, 1},
      {'C', "", No, 1, 0},
      {'.', ".", No, 1, 1},
      {'1', ".1", Yes, 1, 1}}},
    {"ClearWhileTyping",
     {{'3', "3", Yes, 1, 0},
      {'.', "3.", No, 1, 1},
      {'C', "", No, 1, 0},
      {'C', "", No, 1, 0},
      {'8', "8", Yes, 1, 0}}},
    {"TrailingPointReadsAsWhole",
     {{'2', "2", Yes, 1, 0},
      {'5', "25", Yes, 1, 0},
      {'.', "25.", No, 1, 1},
      {'R', "5", Yes, 2, 1}}},
};

// This lets gtest print a scenario by its name instead of dumping its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class RootEntryScenario : public testing::TestWithParam<Scenario> {};

TEST_P(RootEntryScenario, EachPressGivesItsDisplayCodesAndFocus) {
    RootEntry entry;
    ASSERT_EQ(entry.StartEntry(), No);
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(std::string("after pressing ") + step.press);
        EXPECT_EQ(Press(entry, step.press), step.focus);
        EXPECT_EQ(entry.DisplayText(), step.display);
        EXPECT_EQ(entry.EntryMode(), step.entryMode);
        EXPECT_EQ(entry.PointTyped(), step.pointTyped);
    }
}

// Test names come from the scenario names, so they must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Presses, RootEntryScenario, testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RootEntry, StartsEmptyAndStartEntryOpensInput) {
    RootEntry entry;
    // Before StartEntry the mode is NotStarted. StartEntry opens an empty entry in mode 1.
    EXPECT_EQ(entry.EntryMode(), RootEntry::NotStarted);
    EXPECT_EQ(entry.StartEntry(), No);
    EXPECT_EQ(entry.DisplayText(), "");
    EXPECT_EQ(entry.EntryMode(), 1);
    EXPECT_EQ(entry.PointTyped(), 0);
}

TEST(RootEntry, EveryDigitAppendsItselfAndNothingElseIsADigit) {
    RootEntry entry;
    entry.StartEntry();
    for (char digit = '0'; digit <= '9'; ++digit) {
        EXPECT_EQ(entry.AppendDigit(digit), Yes);
    }
    EXPECT_EQ(entry.DisplayText(), "0123456789");
    // Bytes next to the digits in ASCII, plus '\0', '-' and 'E', are all refused with No and leave
    // the text as it was.
    for (const char notDigit : {'a', '/', ':', ' ', '\0', '-', 'E'}) {
        EXPECT_EQ(entry.AppendDigit(notDigit), No) << notDigit;
    }
    EXPECT_EQ(entry.DisplayText(), "0123456789");
}

TEST(RootEntry, LongEntryKeepsEveryDigitAndRoots) {
    RootEntry entry;
    entry.StartEntry();
    for (int i = 0; i < 100'000; ++i) {
        entry.AppendDigit('9');
    }
    EXPECT_EQ(entry.DisplayText(), std::string(100'000, '9'));
    // The second root is taken of the shown "1E+50000", whose even exponent halves exactly to
    // 25000.
    entry.TakeRoot(); // (10^100000 - 1) has the root 10^50000 to 15 digits
    EXPECT_EQ(entry.DisplayText(), "1E+50000");
    entry.TakeRoot();
    EXPECT_EQ(entry.DisplayText(), "1E+25000");
}

} // namespace
} // namespace quelmira
