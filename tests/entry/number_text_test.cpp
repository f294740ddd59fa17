// Number text within the double range: reading, writing and the root of a display text.
#include "entry/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace quelmira {
namespace {

struct TextCase {
    std::string before;
    std::string after;
};

TEST(RootText, WorkedResults) {
    const TextCase cases[] = {
        {"", "0"},
        {".", "0"},
        {"2", "1.4142135623731"},
        {"3", "1.73205080756888"},
        {"10", "3.16227766016838"},
        {"16", "4"},
        {"99", "9.9498743710662"},
        {".5", "0.707106781186548"},
        {"1.4142135623731", "1.18920711500272"},
        {".0000000001", "1E-05"},
        {"1" + std::string(30, '0'), "1E+15"},
        {"004", "2"},
        {"9.", "3"},
        {"0000", "0"},
        {"0.00000000", "0"},
        // Shown results read back, exponent notation included.
        {"1E-05", "0.00316227766016838"},
        {"1E+15", "31622776.6016838"},
        {"1.34078079299426E+154", "1.15792089237316E+77"},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(RootText(before), after) << "root of \"" << before << '"';
    }
}

TEST(RootText, LargestDoubleHasThreeDigitExponent) {
    EXPECT_EQ(TextFromNumber(std::sqrt(std::numeric_limits<double>::max())),
              "1.34078079299426E+154");
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::numeric_limits<double>::max());
    EXPECT_EQ(RootText(text), "1.34078079299426E+154");
}

TEST(NumberFromText, ReadsTheLeadingNumberOnly) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},     {".", 0.0},      {"E5", 0.0},    {".e5", 0.0},         {"12.", 12.0},
        {"0007", 7.0}, {".25", 0.25},   {"1.5.3", 1.5}, {"12.5E3x", 12500.0}, {"2e-3", 0.002},
        {"1E", 1.0},   {"1E+", 1.0},    {"1e+x", 1.0},  {"3E+2E", 300.0},     {" 5", 0.0},
        {"7 8", 7.0},  {"1E-400", 0.0}, {"0.1", 0.1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(NumberFromText(text), value) << '"' << text << '"';
    }
    EXPECT_EQ(NumberFromText("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
}

// However long the exponent, beyond the double range the reading is +infinity or 0, and within
// it the value.
TEST(NumberFromText, HugeWrittenExponents) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"1E+99999999999999999999999", Infinity},   {"1E-99999999999999999999999", 0.0},
        {"1E+9223372036854775807", Infinity},       {"1E-9223372036854775808", 0.0},
        {"123E+9223372036854775807", Infinity},     {"0.00012E-9223372036854775808", 0.0},
        {"0.0001E+2000000000000000", Infinity},     {"1E+1" + std::string(1000, '0'), Infinity},
        {"1E-1" + std::string(1000, '0'), 0.0},     {"16E+" + std::string(30, '0'), 16.0},
        {"25E-" + std::string(30, '0') + "1", 2.5}, {"0E+99999999999999999999999", 0.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(NumberFromText(text), value) << '"' << text << '"';
    }
}

TEST(TextFromNumber, NotationBoundaries) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.1, "0.1"},
        {100000000000000.5, "100000000000000"}, // a tie at the 16th digit goes to even
        {100000000000001.5, "100000000000002"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.5, "1E+15"}, // the tie rounds up to even, into a new digit
        {1e100, "1E+100"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& [x, text] : cases) {
        EXPECT_EQ(TextFromNumber(x), text) << x;
    }
}

// glibc's printf "%.15G" in the C locale writes positive doubles by the same rules, exactly
// rounded with ties to even, so it serves as an independent reference.
std::string Reference(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", x);
    return text;
}

// Positive finite doubles spread over every exponent, plus short decimals that hit ties and
// the plain/exponent boundaries more often than random bits do.
double RandomDouble(std::mt19937_64& random) {
    if (random() % 2 == 0) {
        std::uint64_t bits = random() & 0x7fff'ffff'ffff'ffff;
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x); // std::bit_cast, which Emscripten's library lacks
        return std::isfinite(x) ? x : 1.0;
    }
    const double mantissa = static_cast<double>(random() % 100'000'000'000'000'000ULL);
    return mantissa * std::pow(10.0, static_cast<int>(random() % 60) - 40);
}

TEST(TextFromNumber, MatchesPrintfOnRandomDoubles) {
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 300'000; ++i) {
        const double x = RandomDouble(random);
        ASSERT_EQ(TextFromNumber(x), Reference(x)) << std::hexfloat << x;
    }
}

TEST(TextFromNumber, ReadsBackAsTheNumberToFifteenDigits) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 300'000; ++i) {
        const double x = RandomDouble(random);
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        const double expected = std::strtod(rounded, nullptr);
        if (!std::isfinite(expected)) {
            continue; // rounds above the largest double: read on the exact path instead
        }
        ASSERT_EQ(NumberFromText(TextFromNumber(x)), expected) << std::hexfloat << x;
    }
}

} // namespace
} // namespace quelmira
