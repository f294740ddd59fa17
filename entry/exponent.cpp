/*
 * Exact integer arithmetic on power-of-ten exponents, held as an int64 while the magnitude is
 * below 10^18 and as a sign plus decimal digits beyond. Every result goes through the int64
 * constructor or FromDigits, which choose the form by size, so a Plus or Half that shrinks a large
 * value below 10^18 returns to the int64 form. The helpers do schoolbook carry, borrow and halving
 * on digit strings and leave leading zeros for FromDigits to strip.
 */
#include "entry/exponent.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace quelmira {
namespace {

constexpr std::int64_t SmallEnd = 1'000'000'000'000'000'000; // 10^18
constexpr std::size_t SmallDigits = 18;

// Unsigned negation, so that the lowest int64 has a magnitude too.
std::uint64_t Magnitude(std::int64_t value) {
    // Negation in uint64 wraps modulo 2^64, so the lowest int64 gives 2^63.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string DigitsOf(std::uint64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The magnitudes digits + amount.
std::string AddToDigits(std::string digits, std::uint64_t amount) {
    // amount serves as the running carry: "999" + 5 ends with carry 1, which is put in front as
    // "1004".
    for (std::size_t i = digits.size(); i-- > 0 && amount > 0;) {
        amount += static_cast<std::uint64_t>(digits[i] - '0');
        digits[i] = static_cast<char>('0' + amount % 10);
        amount /= 10;
    }
    return amount > 0 ? DigitsOf(amount) + digits : digits;
}

// The magnitudes digits - amount, for amount not above digits; leading zeros are left in.
std::string SubtractFromDigits(std::string digits, std::uint64_t amount) {
    std::uint64_t borrow = 0;
    // Borrows 10 when the digit is smaller than what is taken, and stops once nothing is left to
    // take.
    for (std::size_t i = digits.size(); i-- > 0 && (amount > 0 || borrow > 0);) {
        const std::uint64_t take = amount % 10 + borrow;
        const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
        borrow = take > digit ? 1 : 0;
        digits[i] = static_cast<char>('0' + digit + 10 * borrow - take);
        amount /= 10;
    }
    return digits;
}

// The magnitude digits / 2, rounded down; leading zeros are left in.
std::string HalveDigits(std::string digits) {
    // "19" gives "09", and FromDigits strips the zero.
    int remainder = 0;
    for (char& digit : digits) {
        const int value = remainder * 10 + (digit - '0');
        digit = static_cast<char>('0' + value / 2);
        remainder = value % 2;
    }
    return digits;
}

} // namespace

Exponent::Exponent(std::int64_t value) {
    // Exactly ±10^18 already takes the digit form.
    if (value > -SmallEnd && value < SmallEnd) {
        small_ = value;
    } else {
        negative_ = value < 0;
        digits_ = DigitsOf(Magnitude(value));
    }
}

Exponent Exponent::Read(bool negative, std::string_view digits) {
    // A run of zeros reads as 0.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return FromDigits(negative, std::string(digits));
}

Exponent Exponent::FromDigits(bool negative, std::string digits) {
    digits.erase(0, digits.find_first_not_of('0'));
    Exponent result;
    // Over 18 digits means at least 10^18, while 18 or fewer fit an int64.
    if (digits.size() > SmallDigits) {
        result.negative_ = negative;
        result.digits_ = std::move(digits);
        return result;
    }
    std::int64_t magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    result.small_ = negative ? -magnitude : magnitude;
    return result;
}

Exponent Exponent::Plus(std::int64_t step) const {
    if (IsSmall()) {
        return small_ + step; // both below 10^18 in magnitude: the sum fits
    }
    // Beyond 10^18, a smaller step cannot change the sign.
    const std::uint64_t amount = Magnitude(step);
    // -10^18 plus 1 subtracts to "0999999999999999999", which FromDigits turns back into the int64
    // -999999999999999999.
    return FromDigits(negative_, (step < 0) == negative_ ? AddToDigits(digits_, amount)
                                                         : SubtractFromDigits(digits_, amount));
}

Exponent Exponent::Half() const {
    if (IsSmall()) {
        // Division truncates towards zero, so -7 is halved as -((1 + 7) / 2) = -4.
        return small_ >= 0 ? small_ / 2 : -((1 - small_) / 2);
    }
    const Exponent half = FromDigits(negative_, HalveDigits(digits_));
    // Rounding down takes a negative odd value one further from zero: -7 / 2 gives -4.
    return negative_ && IsOdd() ? half.Plus(-1) : half;
}

bool Exponent::IsOdd() const {
    return IsSmall() ? small_ % 2 != 0 : (digits_.back() - '0') % 2 != 0;
}

std::optional<std::int64_t> Exponent::Small() const {
    if (IsSmall()) {
        return small_;
    }
    return std::nullopt;
}

std::string Exponent::MagnitudeDigits() const {
    return IsSmall() ? DigitsOf(Magnitude(small_)) : digits_;
}

std::strong_ordering operator<=>(const Exponent& a, const Exponent& b) {
    if (a.IsSmall() && b.IsSmall()) {
        return a.small_ <=> b.small_;
    }
    if (a.IsNegative() != b.IsNegative()) {
        // false <=> true is less, so the negative one ranks below.
        return b.IsNegative() <=> a.IsNegative();
    }
    // The same sign, and at least one beyond 10^18: the longer magnitude is the larger.
    const std::string aDigits = a.MagnitudeDigits();
    const std::string bDigits = b.MagnitudeDigits();
    const std::strong_ordering magnitude = aDigits.size() != bDigits.size()
                                               ? aDigits.size() <=> bDigits.size()
                                               : aDigits.compare(bDigits) <=> 0;
    // For negatives, a larger magnitude is the smaller value.
    return a.IsNegative() ? 0 <=> magnitude : magnitude;
}

} // namespace quelmira
