#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmira {

// The exponent of a power of ten, of any size. A written exponent can have more digits than any
// machine integer holds, and what is worked out from it (the power of the leading digit, the
// power of the root) must stay exact. Exponents below 10^18 in magnitude, all that a display
// text reaches in practice, are kept in an int64; larger ones as their decimal digits.
class Exponent {
public:
    Exponent() = default;
    Exponent(std::int64_t value); // implicit: any integer is an exponent

    // A written exponent: its sign and its digits, leading zeros allowed, any length.
    static Exponent Read(bool negative, std::string_view digits);

    // The sum with a step below 10^18 in magnitude.
    Exponent Plus(std::int64_t step) const;
    // floor(this / 2), rounding towards minus infinity, and whether this is odd.
    Exponent Half() const;
    bool IsOdd() const;

    bool IsNegative() const { return IsSmall() ? small_ < 0 : negative_; }
    // The value when it lies below 10^18 in magnitude.
    std::optional<std::int64_t> Small() const;
    // The decimal digits of the magnitude, without leading zeros ("0" for zero).
    std::string MagnitudeDigits() const;

    friend std::strong_ordering operator<=>(const Exponent& a, const Exponent& b);
    friend bool operator==(const Exponent& a, const Exponent& b) = default;

private:
    static Exponent FromDigits(bool negative, std::string digits);
    bool IsSmall() const { return digits_.empty(); }

    std::int64_t small_ = 0; // the value while its magnitude is below 10^18, else 0
    bool negative_ = false;  // beyond that, its sign
    std::string digits_;     // and its digits, 19 or more; empty while small
};

} // namespace quelmira
