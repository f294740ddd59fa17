// Which clipboard texts paste, and as what: a non-negative decimal of ASCII or full-width digits,
// or the program's own exponent form written out as the plain number, blanks and line breaks
// around it, and nothing else, so that a paste lands whole or not at all.
#include "tests/shared/decimal_reading.h"
#include "window/paste_text.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace quelmira {
namespace {

struct Case {
    const char* name;
    std::u16string clipboard;
    std::optional<std::string> pasted;
};

std::u16string Utf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << testing::PrintToString(c.clipboard);
}

class PastedNumberTest : public testing::TestWithParam<Case> {};

TEST_P(PastedNumberTest, GivesTheNumberOrNothing) {
    EXPECT_EQ(PastedNumber(GetParam().clipboard), GetParam().pasted);
}

INSTANTIATE_TEST_SUITE_P(
    PlainDecimals, PastedNumberTest,
    testing::Values(Case{"digits", u"16", "16"}, Case{"leading_point", u".25", ".25"},
                    Case{"trailing_point", u"7.", "7."}, Case{"leading_zeros", u"004", "004"},
                    Case{"blanks_and_line_breaks_around", u"  .25\n", ".25"},
                    Case{"windows_line_end_and_tab", u"\t12.5\r\n", "12.5"},
                    Case{"ideographic_spaces_around", u"\u3000１２\u3000", "12"},
                    Case{"full_width_digits_and_point", u"１２．５", "12.5"},
                    Case{"every_full_width_digit", u"０１２３４５６７８９", "0123456789"},
                    Case{"full_width_and_ascii_mixed", u"1２.５", "12.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Written out as the plain number: the point moved, "0." first where it lands before the digits,
// zeros after where it lands beyond them, no leading zero but one "0" before the point, and the
// digits written after the mantissa's point as they are.
INSTANTIATE_TEST_SUITE_P(
    ExponentForms, PastedNumberTest,
    testing::Values(
        Case{"small_result", u"1E-05", "0.00001"}, Case{"lower_case_e", u"1e5", "100000"},
        Case{"point_moved_inside", u"3.16227766016838E+5", "316227.766016838"},
        Case{"zeros_after", u"1.5E+3", "1500"}, Case{"point_moved_to_the_end", u"1.5E+1", "15"},
        Case{"exponent_zero", u"2.5E0", "2.5"},
        Case{"negative_exponent_inside", u"12.5E-1", "1.25"},
        Case{"point_lands_first", u"25E-2", "0.25"}, Case{"trailing_zero_kept", u"1.50E+1", "15.0"},
        Case{"mantissa_leading_point", u".5e1", "5"},
        Case{"mantissa_trailing_point", u"7.E2", "700"},
        Case{"exponent_leading_zeros", u"1E+0000000000000003", "1000"},
        Case{"full_width_digits", u"１．５E２", "150"},
        Case{"blanks_around", u" 1E+15\r\n", "1000000000000000"}, Case{"zero", u"0E5", "0"},
        Case{"zeros_with_a_point", u"00.0E2", "0"},
        Case{"zero_keeps_the_places_after_the_point", u"0.00E1", "0.0"},
        Case{"zero_below_one", u"0E-2", "0.00"}, Case{"leading_zeros_dropped", u"0012.5E1", "125"},
        Case{"leading_zeros_dropped_below_one", u"005E-1", "0.5"},
        Case{"leading_zeros_and_zeros_after", u"01E2", "100"},
        Case{"zero_with_an_exponent_beyond_any_integer", u"0E+99999999999999999999999", "0"},
        Case{"full_width_plus", u"1E＋5", "100000"}, Case{"full_width_minus", u"1E－5", "0.00001"},
        Case{"minus_sign", u"1E−5", "0.00001"},
        Case{"full_width_but_the_mark", u"１．５E－３", "0.0015"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Refused, PastedNumberTest,
    testing::Values(
        Case{"grouping_comma", u"1,6", std::nullopt}, Case{"sign", u"-4", std::nullopt},
        Case{"plus", u"+4", std::nullopt}, Case{"full_width_plus", u"＋4", std::nullopt},
        Case{"full_width_minus", u"－4", std::nullopt}, Case{"minus_sign", u"−4", std::nullopt},
        Case{"two_points", u"1.2.3", std::nullopt},
        Case{"full_width_two_points", u"1．2.3", std::nullopt},
        Case{"letter_after_digits", u"12a", std::nullopt},
        Case{"blank_inside", u"1 2", std::nullopt},
        Case{"line_break_inside", u"1\n2", std::nullopt}, Case{"lone_point", u".", std::nullopt},
        Case{"empty", u"", std::nullopt}, Case{"blanks_only", u" \n ", std::nullopt},
        Case{"nul_byte",
             std::u16string(u"1\0"
                            u"2",
                            3),
             std::nullopt},
        Case{"negative_number_in_exponent_form", u"-1E5", std::nullopt},
        Case{"exponent_without_digits", u"1E", std::nullopt},
        Case{"exponent_sign_without_digits", u"1E+", std::nullopt},
        Case{"exponent_without_mantissa", u"E5", std::nullopt},
        Case{"point_as_mantissa", u".E5", std::nullopt},
        Case{"two_exponents", u"1E5E5", std::nullopt},
        Case{"point_in_exponent", u"1E5.5", std::nullopt},
        Case{"two_signs", u"1E+-5", std::nullopt},
        Case{"two_signs_full_width", u"1E＋－5", std::nullopt},
        Case{"zero_written_out_beyond_the_limit", u"0E-99999999", std::nullopt},
        Case{"full_width_e", u"1Ｅ5", std::nullopt},
        Case{"blank_before_exponent", u"1 E5", std::nullopt},
        Case{"infinity", u"inf", std::nullopt},
        Case{"written_out_beyond_the_limit", u"1E+99999999", std::nullopt},
        Case{"written_out_beyond_the_limit_below_one", u"1E-99999999", std::nullopt},
        Case{"exponent_beyond_any_integer", u"1E+99999999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PastedNumber, TakesAMillionDigits) {
    const std::u16string digits(1'000'000, u'7');
    EXPECT_EQ(PastedNumber(digits), std::string(1'000'000, '7'));
}

TEST(PastedNumber, RefusesTextBeyondTheLimitWhole) {
    EXPECT_TRUE(PastedNumber(std::u16string(kMaxPasteCharacters, u'1')));
    EXPECT_FALSE(PastedNumber(std::u16string(kMaxPasteCharacters + 1, u'1')));
}

// The limit holds for the text written out, at its edge above one and below it, leading zeros
// of the mantissa left out.
TEST(PastedNumber, RefusesExponentFormsWrittenOutBeyondTheLimit) {
    const auto limit = static_cast<long long>(kMaxPasteCharacters);
    struct Edge {
        const char* mantissa;
        long long exponent;
        bool fits;
    };
    // "1" and limit - 1 zeros; "0.", limit - 3 zeros and "1".
    for (const Edge edge : {Edge{"1", limit - 1, true}, Edge{"1", limit, false},
                            Edge{"1", -(limit - 2), true}, Edge{"1", -(limit - 1), false},
                            Edge{"0001", limit - 1, true}, Edge{"0001", limit, false}}) {
        const std::string form = edge.mantissa + ("E" + std::to_string(edge.exponent));
        const auto pasted = PastedNumber(Utf16(form));
        EXPECT_EQ(pasted.has_value(), edge.fits) << form;
        if (pasted) {
            EXPECT_EQ(pasted->size(), kMaxPasteCharacters) << form;
        }
    }
}

// The written-out number is the same number, read digit by digit apart from the parser: the
// same significant digits and power of ten, the digits written after the mantissa's point that
// stay after it, and nothing to spare; for random mantissas (leading zeros, zeros only and a
// point anywhere among them) and exponents that move the point far to either side.
TEST(PastedNumber, WritesOutTheSameNumber) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> zeros(0, 3);
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> exponent(-400, 400);
    for (int round = 0; round < 2000; ++round) {
        std::string digits(static_cast<std::size_t>(zeros(random)), '0');
        for (int index = length(random); index > 0; --index) {
            digits += static_cast<char>('0' + digit(random));
        }
        if (digits.empty()) {
            digits = "0";
        }
        std::string mantissa = digits;
        const auto point = std::uniform_int_distribution<std::size_t>(0, digits.size())(random);
        if (point < digits.size() || round % 2 == 0) {
            mantissa.insert(point, ".");
        }
        const std::string form = mantissa + "E" + std::to_string(exponent(random));
        const auto pasted = PastedNumber(Utf16(form));
        ASSERT_TRUE(pasted) << form;
        const auto written = test::ReadDecimal(form);
        const auto read = test::ReadDecimal(*pasted);
        ASSERT_TRUE(read && test::IsPlainNumber(*pasted)) << form << " gave " << *pasted;
        EXPECT_EQ(read->significant, written->significant) << form << " gave " << *pasted;
        EXPECT_EQ(read->power, written->power) << form << " gave " << *pasted;
        EXPECT_EQ(read->places, std::max<std::int64_t>(0, written->places))
            << form << " gave " << *pasted;
    }
}

} // namespace
} // namespace quelmira
