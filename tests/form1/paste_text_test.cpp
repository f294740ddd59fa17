// Which clipboard texts paste: a plain non-negative decimal, blanks and line breaks around it,
// and nothing else, so that a paste lands whole or not at all.
#include "window/paste_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quelmira {
namespace {

struct Case {
    const char* name;
    std::u16string clipboard;
    std::optional<std::u16string> number;
};

class PastableNumberTest : public testing::TestWithParam<Case> {};

TEST_P(PastableNumberTest, TakesOnlyAPlainDecimal) {
    const auto number = PastableNumber(GetParam().clipboard);
    ASSERT_EQ(number.has_value(), GetParam().number.has_value());
    if (number) {
        EXPECT_EQ(std::u16string(*number), *GetParam().number);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, PastableNumberTest,
    testing::Values(Case{"digits", u"16", u"16"}, Case{"leading_point", u".25", u".25"},
                    Case{"trailing_point", u"7.", u"7."}, Case{"leading_zeros", u"004", u"004"},
                    Case{"blanks_and_line_breaks_around", u"  .25\n", u".25"},
                    Case{"windows_line_end_and_tab", u"\t12.5\r\n", u"12.5"},
                    Case{"grouping_comma", u"1,6", std::nullopt}, Case{"sign", u"-4", std::nullopt},
                    Case{"plus", u"+4", std::nullopt}, Case{"exponent", u"1e5", std::nullopt},
                    Case{"two_points", u"1.2.3", std::nullopt},
                    Case{"letter_after_digits", u"12a", std::nullopt},
                    Case{"full_width_digits", u"１２", std::nullopt},
                    Case{"blank_inside", u"1 2", std::nullopt},
                    Case{"line_break_inside", u"1\n2", std::nullopt},
                    Case{"lone_point", u".", std::nullopt}, Case{"empty", u"", std::nullopt},
                    Case{"blanks_only", u" \n ", std::nullopt},
                    Case{"nul_byte",
                         std::u16string(u"1\0"
                                        u"2",
                                        3),
                         std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PastableNumber, TakesAMillionDigits) {
    const std::u16string digits(1'000'000, u'7');
    const auto number = PastableNumber(digits);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->size(), digits.size());
}

TEST(PastableNumber, RefusesTextBeyondTheLimitWhole) {
    EXPECT_TRUE(PastableNumber(std::u16string(kMaxPasteCharacters, u'1')));
    EXPECT_FALSE(PastableNumber(std::u16string(kMaxPasteCharacters + 1, u'1')));
}

} // namespace
} // namespace quelmira
