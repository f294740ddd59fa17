// Reading and writing doubles against the standard library's own conversions: <charconv> where
// the library has it for doubles, else the C library's strtod and printf (musl, in the
// WebAssembly build), both exact.
#include "entry/double_text.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace quelmira {
namespace {

std::optional<double> ReferenceRead(const std::string& text) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    return value;
#else
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (value == 0.0 || value == HUGE_VAL)) {
        return std::nullopt;
    }
    return value;
#endif
}

// "d.ddde+dd" with precision digits after the point.
std::string ReferenceScientific(double x, int precision) {
    std::vector<char> text(static_cast<std::size_t>(precision) + 32);
#if defined(__cpp_lib_to_chars)
    const auto end = std::to_chars(text.data(), text.data() + text.size(), x,
                                   std::chars_format::scientific, precision)
                         .ptr;
    return {text.data(), end};
#else
    const int length = std::snprintf(text.data(), text.size(), "%.*e", precision, x);
    return {text.data(), static_cast<std::size_t>(length)};
#endif
}

Significand15 ReferenceRounded15(double x) {
    const std::string text = ReferenceScientific(x, 14);
    const std::size_t e = text.find('e');
    Significand15 number;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            number.significand =
                number.significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    }
    number.power = std::strtoll(text.c_str() + e + 1, nullptr, 10);
    return number;
}

double FromBits(std::uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x); // std::bit_cast, which Emscripten's library lacks
    return x;
}

std::uint64_t Bits(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    return bits;
}

// A positive finite double of any size: random bits, every fourth one a subnormal.
double RandomDouble(std::mt19937_64& random) {
    const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t biased = random() % 4 == 0 ? 0 : 1 + random() % 2046;
    const double x = FromBits((biased << 52) | fraction);
    return x == 0.0 ? DBL_TRUE_MIN : x;
}

#if defined(__MINGW32__)
constexpr bool kMinGW = true;
#else
constexpr bool kMinGW = false;
#endif

// The next double up from a positive finite x: its bits plus one.
double NextUp(double x) {
    return FromBits(Bits(x) + 1);
}

// The exact decimal of odd * 2^power as "0.ddd...e+n", by schoolbook arithmetic on decimal
// digits, least significant first.
struct ExactDecimal {
    std::string digits;  // most significant first, no leading zero
    long long power = 0; // the value is 0.digits * 10^power
    std::string Text(const std::string& after = "") const {
        return "0." + digits + after + "e" + std::to_string(power);
    }
};

ExactDecimal Exact(std::uint64_t odd, int power) {
    std::vector<std::uint64_t> digits;
    for (; odd != 0; odd /= 10) {
        digits.push_back(odd % 10);
    }
    // Multiplies by 2 or 5, up to 20 at a time: a digit times 5^20 plus the carry fits 64 bits.
    const std::uint64_t base = power >= 0 ? 2 : 5;
    for (int left = std::abs(power); left > 0;) {
        const int step = std::min(left, 20);
        left -= step;
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= base;
        }
        std::uint64_t carry = 0;
        for (auto& digit : digits) {
            const std::uint64_t product = digit * factor + carry;
            digit = product % 10;
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) {
            digits.push_back(carry % 10);
        }
    }
    ExactDecimal exact;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        exact.digits += static_cast<char>('0' + *digit);
    }
    exact.power = static_cast<long long>(digits.size()) + (power < 0 ? power : 0);
    return exact;
}

// The same decimal less one unit in its last digit.
ExactDecimal LessOneUnit(ExactDecimal decimal) {
    std::size_t i = decimal.digits.size();
    while (decimal.digits[--i] == '0') {
        decimal.digits[i] = '9';
    }
    --decimal.digits[i];
    return decimal;
}

// The point halfway between x and the next double up.
ExactDecimal Midpoint(double x) {
    const std::uint64_t bits = Bits(x);
    const std::uint64_t biased = bits >> 52;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int unit = biased == 0 ? -1074 : static_cast<int>(biased) - 1075;
    return Exact(2 * significand + 1, unit - 1);
}

void ExpectReads(const std::string& text, std::optional<double> expected) {
    const std::optional<double> value = NearestDouble(text);
    ASSERT_EQ(value.has_value(), expected.has_value()) << text.substr(0, 200);
    if (expected) {
        ASSERT_EQ(Bits(*value), Bits(*expected))
            << text.substr(0, 200) << " read as " << std::hexfloat << *value;
    }
}

TEST(NearestDouble, WrittenDoublesReadBackAsTheReferenceReadsThem) {
    // Random doubles written to every precision, most of which fall between two doubles.
    std::mt19937_64 random(1234);
    for (int i = 0; i < 100'000; ++i) {
        const double x = RandomDouble(random);
        const std::string text = ReferenceScientific(x, static_cast<int>(random() % 25));
        ExpectReads(text, ReferenceRead(text));
    }
}

TEST(NearestDouble, RandomDecimalsAcrossTheRangeAndBeyond) {
    std::mt19937_64 random(99);
    for (int i = 0; i < 100'000; ++i) {
        std::string text;
        const auto length = 1 + random() % 40;
        const auto point = random() % (length + 1);
        for (std::size_t d = 0; d < length; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        const long long power = static_cast<long long>(random() % 700) - 360;
        text += (random() % 2 == 0 ? "e" : "E") + std::to_string(power);
        ExpectReads(text, ReferenceRead(text));
    }
}

// Exactly halfway between two doubles, the even one; any digit beyond decides.
TEST(NearestDouble, HalfwayBetweenDoublesGoesToEven) {
    std::mt19937_64 random(5);
    std::vector<double> lows = {DBL_TRUE_MIN, FromBits(0x000f'ffff'ffff'ffff),
                                DBL_MIN,      FromBits(Bits(DBL_MAX) - 1),
                                1.0,          0.1};
    for (int i = 0; i < 2'000; ++i) {
        lows.push_back(RandomDouble(random));
    }
    for (const double low : lows) {
        if (low == DBL_MAX) {
            continue;
        }
        const double high = NextUp(low);
        const ExactDecimal midpoint = Midpoint(low);
        const double even = Bits(low) % 2 == 0 ? low : high;
        ExpectReads(midpoint.Text(), even);
        ExpectReads(midpoint.Text("0000000000000000000000000000001"), high);
        ExpectReads(LessOneUnit(midpoint).Text("9999999999999999999999"), low);
        // MinGW's reference reads subnormal halfway points far off (3 * 2^-1075 as the smallest
        // normal double): there the exact expectations above stand alone.
        if (!kMinGW || low >= DBL_MIN) {
            ExpectReads(midpoint.Text(), ReferenceRead(midpoint.Text()));
        }
    }
}

TEST(NearestDouble, LimitsOfTheDoubles) {
    const std::string maxDigits = Exact((std::uint64_t{1} << 53) - 1, 971).Text();
    // Above the largest double, from halfway to the next power of two on, is beyond the range.
    const ExactDecimal roundUp = Midpoint(DBL_MAX);
    const ExactDecimal half = Exact(1, -1075); // halfway from 0 to the smallest subnormal
    const struct {
        std::string text;
        std::optional<double> expected;
    } cases[] = {
        {maxDigits, DBL_MAX},
        {"1.7976931348623157e308", DBL_MAX},
        {roundUp.Text(), std::nullopt},
        {LessOneUnit(roundUp).Text("9999"), DBL_MAX},
        {"1e309", std::nullopt},
        {"1e99999999999999999999999999", std::nullopt},
        {Exact(1, -1074).Text(), DBL_TRUE_MIN},
        {"4.9406564584124654e-324", DBL_TRUE_MIN},
        {"5e-324", DBL_TRUE_MIN},
        {half.Text("1"), DBL_TRUE_MIN},
        {half.Text(), std::nullopt}, // a tie: to 0, the even one
        {LessOneUnit(half).Text("9"), std::nullopt},
        {"1e-400", std::nullopt},
        {"1e-99999999999999999999999999", std::nullopt},
        {"2.2250738585072014e-308", DBL_MIN},
        {"0e99999999999999999999999999", 0.0},
        {"0.000", 0.0},
        {".", 0.0},
        {"", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        ExpectReads(text, expected);
        ExpectReads(text, ReferenceRead(text));
    }
}

TEST(NearestDouble, WrittenForms) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.5", 12.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E5", 1e5},
        {"1e+5", 1e5},
        {"1e-5", 1e-5},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"0012.50e-1", 1.25},
        {"1e-00000000000000000000000000000000000005", 1e-5},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& [text, expected] : cases) {
        ExpectReads(text, expected);
    }
}

// Only the first digits and whether any later one is nonzero can matter, however many there
// are; a million digits on either side of a tie, or before it as zeros.
TEST(NearestDouble, LongDigitStrings) {
    const double low = 0x1.23456789abcdep-3;
    const double high = NextUp(low);
    const ExactDecimal midpoint = Midpoint(low);
    const std::string zeros(1'000'000, '0');
    ExpectReads(midpoint.Text(zeros), low); // low is even
    ExpectReads(midpoint.Text(zeros + "1"), high);
    ExpectReads(LessOneUnit(midpoint).Text(std::string(1'000'000, '9')), low);
    ExpectReads("0." + zeros + midpoint.digits + "e" + std::to_string(midpoint.power + 1'000'000),
                low);
    ExpectReads(std::string(1'000'000, '7'), std::nullopt);
    // 7777777777.777...: far from any midpoint, so its first 30 digits round alike. (MinGW's
    // reference takes the million digits for a number beyond the range.)
    ExpectReads(std::string(1'000'000, '7') + "e-999990",
                ReferenceRead("7777777777.77777777777777777777"));
}

// The largest numbers reading works with: as many significant digits as it keeps (the 801st
// standing for any beyond), at the lowest power of the first digit it works out (its divisor
// 10^1125) and one above, among the subnormals (its numerator shifted up by 1074 bits).
TEST(NearestDouble, LargestNumbersItWorksWith) {
    const std::string kept(801, '7');
    ExpectReads("0." + std::string(324, '0') + kept, std::nullopt);     // 7.8E-325: nearer to 0
    ExpectReads("0." + std::string(323, '0') + kept, 2 * DBL_TRUE_MIN); // 7.8E-324
    ExpectReads("0." + std::string(323, '0') + kept + std::string(1000, '7'), 2 * DBL_TRUE_MIN);
}

TEST(Rounded15, MatchesTheReferenceOnDoublesOfEverySize) {
    std::mt19937_64 random(4321);
    for (int i = 0; i < 200'000; ++i) {
        const double x = RandomDouble(random);
        const Significand15 expected = ReferenceRounded15(x);
        const Significand15 rounded = Rounded15(x);
        ASSERT_EQ(rounded.significand, expected.significand) << std::hexfloat << x;
        ASSERT_EQ(rounded.power, expected.power) << std::hexfloat << x;
    }
}

TEST(Rounded15, Limits) {
    for (const double x : {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, FromBits(0x000f'ffff'ffff'ffff), 1.0,
                           9.999999999999995e14, 999999999999999.5, 0.1}) {
        const Significand15 expected = ReferenceRounded15(x);
        const Significand15 rounded = Rounded15(x);
        EXPECT_EQ(rounded.significand, expected.significand) << std::hexfloat << x;
        EXPECT_EQ(rounded.power, expected.power) << std::hexfloat << x;
    }
    EXPECT_EQ(Rounded15(DBL_MAX).significand, 179'769'313'486'232u);
    EXPECT_EQ(Rounded15(DBL_TRUE_MIN).power, -324);
    // Ties to even that carry into the next power of ten.
    EXPECT_EQ(Rounded15(999999999999999.5).significand, Significand15Min);
    EXPECT_EQ(Rounded15(999999999999999.5).power, 15);
}

// Doubles whose exact value has 16 significant digits ending in 5, odd * 2^-j with odd * 5^j
// of 16 digits: exactly halfway between two 15-digit decimals, rounded to the even one.
TEST(Rounded15, SixteenDigitTiesGoToEven) {
    std::mt19937_64 random(77);
    constexpr std::uint64_t Low = 1'000'000'000'000'000;
    for (int i = 0; i < 20'000; ++i) {
        const int j = static_cast<int>(random() % 23);
        std::uint64_t five = 1;
        for (int k = 0; k < j; ++k) {
            five *= 5;
        }
        const std::uint64_t lowest = (Low + five - 1) / five;
        const std::uint64_t highest = std::min((10 * Low - 1) / five, (std::uint64_t{1} << 53) - 1);
        if (lowest > highest) {
            continue;
        }
        const std::uint64_t odd = (lowest + random() % (highest - lowest + 1)) | 1;
        const std::uint64_t exact = odd * five; // the 16 digits, ending in 5
        if (odd > highest || exact % 10 != 5) {
            continue;
        }
        const double x = std::ldexp(static_cast<double>(odd), -j);
        std::uint64_t expected = exact / 10;
        expected += expected % 2;
        const Significand15 rounded = Rounded15(x);
        const long long power = expected == 10 * Significand15Min ? 16 - j : 15 - j;
        ASSERT_EQ(rounded.significand,
                  expected == 10 * Significand15Min ? Significand15Min : expected)
            << exact << "e-" << j;
        ASSERT_EQ(rounded.power, power) << exact << "e-" << j;
        ASSERT_EQ(rounded.significand, ReferenceRounded15(x).significand) << exact << "e-" << j;
    }
}

} // namespace
} // namespace quelmira
