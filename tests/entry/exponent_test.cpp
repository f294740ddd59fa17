// Exponents of any size, checked against the machine's own int64 arithmetic wherever that holds
// the result: the values tried cross 10^18, where an exponent changes from an int64 to decimal
// digits, and reach both ends of int64.
#include "entry/exponent.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace quelmira {
namespace {

constexpr std::int64_t TenTo18 = 1'000'000'000'000'000'000;
constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();

// Anywhere in int64, near +-10^18 or near the ends, in equal shares.
std::int64_t RandomValue(std::mt19937_64& random) {
    const auto near = static_cast<std::int64_t>(random() % 2001) - 1000;
    switch (random() % 4) {
    case 0:
        return static_cast<std::int64_t>(random());
    case 1:
        return TenTo18 + near;
    case 2:
        return -TenTo18 + near;
    default:
        return near < 0 ? Lowest - near : Highest - near;
    }
}

std::int64_t FloorHalf(std::int64_t value) {
    return value / 2 - (value % 2 != 0 && value < 0 ? 1 : 0);
}

std::string Written(const Exponent& exponent) {
    const std::string digits = exponent.MagnitudeDigits();
    return exponent.IsNegative() ? "-" + digits : digits;
}

TEST(Exponent, AgreesWithInt64Arithmetic) {
    std::mt19937_64 random(12);
    for (int i = 0; i < 200'000; ++i) {
        const std::int64_t a = RandomValue(random);
        const std::int64_t b = RandomValue(random);
        const auto step = static_cast<std::int64_t>(random() % (2 * TenTo18 - 1)) - TenTo18 + 1;
        const Exponent exponent(a);
        SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b) + ", step " +
                     std::to_string(step));

        ASSERT_EQ(Written(exponent), std::to_string(a));
        ASSERT_EQ(exponent.IsOdd(), a % 2 != 0);
        ASSERT_EQ(Written(exponent.Half()), std::to_string(FloorHalf(a)));
        ASSERT_EQ(exponent <=> Exponent(b), a <=> b);
        ASSERT_EQ(exponent == Exponent(b), a == b);
        ASSERT_EQ(exponent.Small().has_value(), a > -TenTo18 && a < TenTo18);
        const bool sumFits = step >= 0 ? a <= Highest - step : a >= Lowest - step;
        if (sumFits) {
            ASSERT_EQ(exponent.Plus(step), Exponent(a + step));
            ASSERT_EQ(Written(exponent.Plus(step)), std::to_string(a + step));
        }
        const std::string magnitude = exponent.MagnitudeDigits();
        ASSERT_EQ(Exponent::Read(a < 0, "000" + magnitude), exponent);
    }
}

} // namespace
} // namespace quelmira
