#include "entry/double_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Both conversions are exact integer arithmetic of the core's own, the same on every platform:
// no <charconv> for doubles (Emscripten's libc++ lacks it) and no C library conversions (in the
// WebAssembly module they bring printf and 128-bit long double arithmetic). Each comes down to
// dividing two natural numbers with a quotient below 2^64, whose remainder decides the rounding.

namespace quelmira {
namespace {

// The limbs of a natural number, kept in place: no conversion allocates. How many the largest
// numbers need is checked below, from the limits of the conversions.
class Limbs {
public:
    static constexpr std::size_t Capacity = 160; // 5120 bits

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t& operator[](std::size_t i) { return limbs_[i]; }
    std::uint32_t operator[](std::size_t i) const { return limbs_[i]; }
    std::uint32_t back() const { return limbs_[size_ - 1]; }
    std::uint32_t* begin() { return limbs_.data(); }
    std::uint32_t* end() { return limbs_.data() + size_; }
    void push_back(std::uint32_t limb) {
        assert(size_ < Capacity);
        limbs_[size_++] = limb;
    }
    void pop_back() { --size_; }
    // count zero limbs in front, shifting the others up.
    void PrependZeros(std::size_t count) {
        assert(count <= Capacity - size_);
        std::copy_backward(begin(), end(), end() + count);
        std::fill(begin(), begin() + count, 0);
        size_ += count;
    }

private:
    std::array<std::uint32_t, Capacity> limbs_{};
    std::size_t size_ = 0;
};

// A natural number in base 2^32, least significant limb first, without leading zero limbs.
class Natural {
public:
    explicit Natural(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    std::size_t BitLength() const {
        return limbs_.empty() ? 0
                              : 32 * (limbs_.size() - 1) +
                                    static_cast<std::size_t>(std::bit_width(limbs_.back()));
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    // As 5^power * 2^power, 5^13 being the largest power of five in a limb.
    void MultiplyByPowerOfTen(std::int64_t power) {
        std::int64_t fives = power;
        for (; fives >= 13; fives -= 13) {
            MultiplyAdd(1'220'703'125, 0);
        }
        for (; fives > 0; --fives) {
            MultiplyAdd(5, 0);
        }
        MultiplyByPowerOfTwo(power);
    }

    void MultiplyByPowerOfTwo(std::int64_t power) {
        if (limbs_.empty() || power <= 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(power / 32);
        const auto bits = static_cast<unsigned>(power % 32);
        if (bits != 0) {
            limbs_.push_back(0);
            for (std::size_t i = limbs_.size() - 1; i > 0; --i) {
                limbs_[i] = (limbs_[i] << bits) | (limbs_[i - 1] >> (32 - bits));
            }
            limbs_[0] <<= bits;
            Trim();
        }
        limbs_.PrependZeros(whole);
    }

    // The sign of this - other * 2^(32 * shift).
    int CompareShifted(const Natural& other, std::size_t shift) const {
        if (other.IsZero()) {
            return IsZero() ? 0 : 1;
        }
        const std::size_t otherSize = other.limbs_.size() + shift;
        if (limbs_.size() != otherSize) {
            return limbs_.size() < otherSize ? -1 : 1;
        }
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint32_t theirs = i >= shift ? other.limbs_[i - shift] : 0;
            if (limbs_[i] != theirs) {
                return limbs_[i] < theirs ? -1 : 1;
            }
        }
        return 0;
    }

    // this -= other * factor * 2^(32 * shift), which must not exceed this.
    void SubtractShifted(const Natural& other, std::uint32_t factor, std::size_t shift) {
        std::uint64_t carry = 0;
        std::uint32_t borrow = 0;
        for (std::size_t i = 0; i < other.limbs_.size() || carry != 0 || borrow != 0; ++i) {
            std::uint64_t product = carry;
            if (i < other.limbs_.size()) {
                product += std::uint64_t{other.limbs_[i]} * factor;
            }
            carry = product >> 32;
            const std::uint64_t difference =
                std::uint64_t{limbs_[i + shift]} - static_cast<std::uint32_t>(product) - borrow;
            limbs_[i + shift] = static_cast<std::uint32_t>(difference);
            borrow = static_cast<std::uint32_t>(difference >> 63);
        }
        Trim();
    }

    // The limbs from index at, two of them as one number (zero beyond the top).
    std::uint64_t TwoLimbsAt(std::size_t at) const {
        const auto limb = [this](std::size_t i) {
            return i < limbs_.size() ? std::uint64_t{limbs_[i]} : std::uint64_t{0};
        };
        return (limb(at + 1) << 32) | limb(at);
    }

    std::size_t LimbCount() const { return limbs_.size(); }
    std::uint32_t TopLimb() const { return limbs_.back(); }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    Limbs limbs_;
};

struct Quotient {
    std::uint64_t value = 0;
    int halfRemainder = 0; // the sign of 2 * remainder - divisor: where the dropped part lies
    bool exact = true;     // whether the remainder is zero
};

// numerator / divisor, for a nonzero divisor and a quotient below 2^64. Schoolbook division by
// limbs: with the divisor's top bit set, dividing the remainder's top two limbs by the divisor's
// top limb plus one never overestimates a quotient limb and falls short of it by at most 2, so
// at most 3 subtractions follow each estimate. The estimate only saves work: each limb ends when
// the remainder is below the divisor, checked exactly.
Quotient Divide(Natural numerator, Natural divisor) {
    const int normalize = std::countl_zero(divisor.TopLimb());
    numerator.MultiplyByPowerOfTwo(normalize);
    divisor.MultiplyByPowerOfTwo(normalize);
    const std::size_t top = divisor.LimbCount() - 1;
    const std::uint64_t topPlusOne = std::uint64_t{divisor.TopLimb()} + 1;
    Quotient quotient;
    for (std::size_t limb = 2; limb-- > 0;) {
        auto digit = static_cast<std::uint32_t>(numerator.TwoLimbsAt(top + limb) / topPlusOne);
        numerator.SubtractShifted(divisor, digit, limb);
        while (numerator.CompareShifted(divisor, limb) >= 0) {
            numerator.SubtractShifted(divisor, 1, limb);
            ++digit;
        }
        quotient.value = (quotient.value << 32) | digit;
    }
    quotient.exact = numerator.IsZero();
    numerator.MultiplyByPowerOfTwo(1);
    quotient.halfRemainder = numerator.CompareShifted(divisor, 0);
    return quotient;
}

// Rounds value + (the dropped part) to nearest, ties to even.
std::uint64_t RoundHalfEven(Quotient quotient) {
    const bool up =
        quotient.halfRemainder > 0 || (quotient.halfRemainder == 0 && quotient.value % 2 == 1);
    return quotient.value + (up ? 1 : 0);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every midpoint between neighbouring doubles, and between 0 and the smallest subnormal, has at
// most 768 significant digits (an odd multiple of 2^-1075 below 2^1024). So a decimal rounds like
// its first 800 significant digits followed by a 1 when any later digit is nonzero: nothing it
// is compared with can fall between the two. This bounds the work however long the text is.
constexpr std::size_t KeptDigits = 800;
// Written exponents are clamped here: far beyond any double, and sums with digit counts stay
// within an int64.
constexpr std::int64_t ExponentClamp = 1'000'000'000'000'000;

// A decimal as digits * 10^power, with at most KeptDigits + 1 digits; digits is zero for zero.
struct Decimal {
    Natural digits;
    std::int64_t power = 0;
    std::int64_t count = 0; // how many digits
};

Decimal ReadDecimal(std::string_view text) {
    std::size_t at = 0;
    const auto digitRun = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        return text.substr(from, at - from);
    };
    const std::string_view whole = digitRun();
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = digitRun();
    }
    std::int64_t written = 0;
    if (at + 1 < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        const bool negative = text[at] == '-';
        at += (text[at] == '-' || text[at] == '+') ? 1 : 0;
        for (const char c : digitRun()) {
            written = std::min(written * 10 + (c - '0'), ExponentClamp);
        }
        written = negative ? -written : written;
    }

    Decimal decimal;
    std::uint32_t chunk = 0;
    std::uint32_t chunkScale = 1;
    bool more = false; // a nonzero digit beyond the kept ones
    std::int64_t position = static_cast<std::int64_t>(whole.size());
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            --position; // the power of ten of c's place, before the written exponent
            if (decimal.count == 0 && c == '0') {
                continue;
            }
            if (decimal.count == static_cast<std::int64_t>(KeptDigits)) {
                more = more || c != '0';
                continue;
            }
            chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
            chunkScale *= 10;
            if (chunkScale == 1'000'000'000) {
                decimal.digits.MultiplyAdd(chunkScale, chunk);
                chunk = 0;
                chunkScale = 1;
            }
            ++decimal.count;
            decimal.power = position;
        }
    }
    if (more) {
        chunk = chunk * 10 + 1;
        chunkScale *= 10;
        ++decimal.count;
        --decimal.power;
    }
    decimal.digits.MultiplyAdd(chunkScale, chunk);
    decimal.power += written;
    return decimal;
}

constexpr std::uint64_t Hidden = std::uint64_t{1} << 52; // the implicit bit of a normal double
constexpr std::int64_t LowestScale = -1074; // the power of two of the smallest subnormal's unit
constexpr std::int64_t HighestScale = 971;  // that of the largest double's unit

constexpr std::uint64_t Significand15End = 10 * Significand15Min;

// Beyond these powers of its first digit a decimal's value is above the largest double or
// nearer to 0 than to the smallest subnormal; within them the powers reading works with stay
// small.
constexpr std::int64_t HighestLeadingPower = 309;
constexpr std::int64_t LowestLeadingPower = -325;
// The powers of the first digit of a positive double's value, from the smallest subnormal
// (4.9E-324) to the largest (1.8E+308).
constexpr std::int64_t LowestDoublePower = -324;
constexpr std::int64_t HighestDoublePower = 308;

constexpr auto KeptDigitCount = static_cast<std::int64_t>(KeptDigits);

// No fewer bits than 10^power has, for a power from 0: log2(10) is below 3.3220.
constexpr std::int64_t PowerOfTenBits(std::int64_t power) {
    return (power * 33'220 + 9'999) / 10'000;
}

// The largest numbers that the conversions divide, in bits. Reading: a numerator of at most
// KeptDigits + 1 digits (or, with a power above 0, a value below 10^(HighestLeadingPower + 1)),
// shifted up by at most 1074 bits; a divisor of 10^(digits after the point), or one shifted up
// to 53 bits below the numerator. Writing: a significand of 53 bits times 2^HighestScale or
// 10^(14 - LowestDoublePower); a divisor of 2^-LowestScale or 10^(HighestDoublePower - 14).
constexpr std::int64_t LargestBits = std::max({
    std::max(PowerOfTenBits(KeptDigitCount + 1), PowerOfTenBits(HighestLeadingPower + 1)) -
        LowestScale,
    PowerOfTenBits(KeptDigitCount - LowestLeadingPower),
    53 + std::max(HighestScale, PowerOfTenBits(14 - LowestDoublePower)),
    std::max(-LowestScale, PowerOfTenBits(HighestDoublePower - 14)),
});
// Divide shifts both numbers up by less than a limb and doubles the remainder, and a shift takes
// one limb more before it trims the top.
static_assert((LargestBits + 31 + 1 + 31) / 32 + 1 <= static_cast<std::int64_t>(Limbs::Capacity),
              "Limbs hold the largest numbers the conversions make");

// std::bit_cast, which Emscripten's library lacks.
double DoubleFromBits(std::uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::uint64_t BitsOfDouble(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    return bits;
}

} // namespace

std::optional<double> NearestDouble(std::string_view decimal) {
    const Decimal number = ReadDecimal(decimal);
    if (number.digits.IsZero()) {
        return 0.0;
    }
    const std::int64_t leadingPower = number.power + number.count - 1;
    if (leadingPower > HighestLeadingPower || leadingPower < LowestLeadingPower) {
        return std::nullopt;
    }
    // value = numerator / divisor, between 2^(bits - 1) and 2^(bits + 1).
    Natural numerator = number.digits;
    numerator.MultiplyByPowerOfTen(number.power);
    Natural divisor(1);
    divisor.MultiplyByPowerOfTen(-number.power);
    const auto bits = static_cast<std::int64_t>(numerator.BitLength()) -
                      static_cast<std::int64_t>(divisor.BitLength());
    // value / 2^scale from 2^52 up to below 2^54, or below 2^52 at the subnormals' scale.
    const std::int64_t scale = std::max(bits - 53, LowestScale);
    numerator.MultiplyByPowerOfTwo(-scale);
    divisor.MultiplyByPowerOfTwo(scale);
    Quotient quotient = Divide(numerator, divisor);
    std::int64_t unit = scale;
    if (quotient.value >= 2 * Hidden) {
        // One bit too many: the last bit and the remainder are what is dropped, exactly half
        // when the bit is 1 and the remainder 0.
        const bool odd = quotient.value % 2 == 1;
        quotient.value /= 2;
        quotient.halfRemainder = !odd ? -1 : quotient.exact ? 0 : 1;
        ++unit;
    }
    std::uint64_t significand = RoundHalfEven(quotient);
    if (significand == 2 * Hidden) {
        significand = Hidden;
        ++unit;
    }
    if (significand == 0 || unit > HighestScale) {
        return std::nullopt;
    }
    if (significand < Hidden) {
        return DoubleFromBits(significand); // a subnormal
    }
    const auto biased = static_cast<std::uint64_t>(unit - LowestScale + 1);
    return DoubleFromBits((biased << 52) | (significand - Hidden));
}

Significand15 Rounded15(double x) {
    const auto bits = BitsOfDouble(x);
    const auto biased = static_cast<std::int64_t>(bits >> 52);
    const std::uint64_t fraction = bits & (Hidden - 1);
    if (x <= 0.0 || biased >= 2047) {
        return {}; // not a positive finite double
    }
    // x = significand * 2^unit exactly.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | Hidden;
    const std::int64_t unit = biased == 0 ? LowestScale : biased - 1075;
    // x lies from 2^(length - 1) up to below 2^length, so its first digit's power is the floor
    // of (length - 1) * log10(2) or one more. The constant, log10(2) cut to 12 digits, gives
    // that floor for every length a double has; should it not, the checks below correct it.
    const std::int64_t length = static_cast<std::int64_t>(std::bit_width(significand)) + unit;
    const std::int64_t scaled = (length - 1) * 301'029'995'663;
    constexpr std::int64_t TenTo12 = 1'000'000'000'000;
    std::int64_t power = scaled / TenTo12 - (scaled % TenTo12 < 0 ? 1 : 0);
    for (;;) {
        // x / 10^(power - 14) = numerator / divisor
        Natural numerator(significand);
        numerator.MultiplyByPowerOfTwo(unit);
        numerator.MultiplyByPowerOfTen(14 - power);
        Natural divisor(1);
        divisor.MultiplyByPowerOfTwo(-unit);
        divisor.MultiplyByPowerOfTen(power - 14);
        Quotient quotient = Divide(numerator, divisor);
        if (quotient.value < Significand15Min) {
            --power;
            continue;
        }
        if (quotient.value >= 10 * Significand15End) {
            ++power;
            continue;
        }
        if (quotient.value >= Significand15End) {
            // One digit too many: the last digit and the remainder are what is dropped, exactly
            // half when the digit is 5 and the remainder 0.
            const std::uint64_t last = quotient.value % 10;
            quotient.value /= 10;
            quotient.halfRemainder = last < 5 ? -1 : last > 5 || !quotient.exact ? 1 : 0;
            ++power;
        }
        const std::uint64_t rounded = RoundHalfEven(quotient);
        if (rounded == Significand15End) {
            return {Significand15Min, Exponent(power + 1)};
        }
        return {rounded, Exponent(power)};
    }
}

} // namespace quelmira
