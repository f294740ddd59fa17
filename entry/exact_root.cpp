#include "entry/exact_root.h"

#include <cmath>
#include <compare>

namespace quelmira {
namespace {

// Just enough unsigned 128-bit arithmetic for an integer square root, portable to compilers
// without a native 128-bit type.
struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend auto operator<=>(const U128&, const U128&) = default;
};

U128 Multiply(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t Mask = 0xffff'ffff;
    const std::uint64_t lowLow = (a & Mask) * (b & Mask);
    const std::uint64_t lowHigh = (a & Mask) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & Mask);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & Mask) + (highLow & Mask);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & Mask)};
}

U128 Add(U128 a, std::uint64_t b) {
    const std::uint64_t low = a.low + b;
    return {a.high + (low < b ? 1 : 0), low};
}

// The largest r with r * r <= m, for m below 10^36 (so r is below 10^18).
std::uint64_t IntegerSquareRoot(U128 m) {
    const double approximate =
        std::sqrt(std::ldexp(static_cast<double>(m.high), 64) + static_cast<double>(m.low));
    // The double is off by a few hundred units at most; bracket and bisect.
    const auto guess = static_cast<std::uint64_t>(approximate);
    constexpr std::uint64_t Margin = 4096;
    std::uint64_t low = guess > Margin ? guess - Margin : 0;
    std::uint64_t high = guess + Margin;
    while (Multiply(low, low) > m) {
        low /= 2;
    }
    while (Multiply(high, high) <= m) {
        high *= 2;
    }
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (Multiply(middle, middle) <= m ? low : high) = middle;
    }
    return low;
}

// count mantissa digits starting at digit index from, as an integer; digits past the end of the
// mantissa count as zeros. count is at most 18.
std::uint64_t DigitsAsInteger(const LeadingNumber& number, std::size_t from, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (i < number.DigitCount() ? number.DigitAt(i) - '0' : 0);
    }
    return value;
}

bool AnyNonzeroDigitFrom(const LeadingNumber& number, std::size_t from) {
    for (std::size_t i = from; i < number.DigitCount(); ++i) {
        if (number.DigitAt(i) != '0') {
            return true;
        }
    }
    return false;
}

constexpr std::uint64_t TenTo18 = 1'000'000'000'000'000'000;
constexpr std::uint64_t Significand15End = 10 * Significand15Min;

} // namespace

Significand15 ExactRoot(const LeadingNumber& number) {
    // Take the leading 35 or 36 significant digits as an integer m, choosing the count so that
    // the value is m * 10^scale with scale even: its root is then sqrt(m) * 10^(scale / 2), and
    // sqrt(m) has 18 whole digits, three more than the result keeps. With the leading power
    // 2h + 1 that is 36 digits and scale 2h - 34; with 2h, 35 digits and the same scale. Either
    // way the root's first digit stands at 10^h.
    const std::size_t count = number.leadingPower.IsOdd() ? 36 : 35;
    const std::size_t first = number.firstSignificant;
    const U128 m = Add(Multiply(DigitsAsInteger(number, first, count - 18), TenTo18),
                       DigitsAsInteger(number, first + count - 18, 18));
    const std::uint64_t root = IntegerSquareRoot(m);
    const bool exact = Multiply(root, root) == m && !AnyNonzeroDigitFrom(number, first + count);

    // The true root lies in [root, root + 1), so only a dropped part of exactly 500 needs the
    // exactness to decide: above the tie when inexact, ties to even when exact.
    Significand15 result{root / 1000, number.leadingPower.Half()};
    const std::uint64_t dropped = root % 1000;
    if (dropped > 500 || (dropped == 500 && (!exact || result.significand % 2 == 1))) {
        if (++result.significand == Significand15End) {
            result.significand = Significand15Min;
            result.power = result.power.Plus(1);
        }
    }
    return result;
}

} // namespace quelmira
