#include "entry/number_text.h"

#include "entry/exact_root.h"
#include "entry/leading_number.h"
#include "entry/significand_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quelmira {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Beyond these powers of ten no double can hold the value, whatever digits follow.
constexpr std::int64_t PowerAboveDoubles = 400;
constexpr std::int64_t PowerBelowDoubles = -400;

double NearestDouble(const LeadingNumber& number) {
    if (number.IsZero()) {
        return 0.0;
    }
    if (number.leadingPower > PowerAboveDoubles) {
        return Infinity;
    }
    if (number.leadingPower < PowerBelowDoubles) {
        return 0.0;
    }
    double value = 0.0;
    const char* begin = number.written.data();
    const auto [end, error] = std::from_chars(begin, begin + number.written.size(), value);
    if (error == std::errc::result_out_of_range) {
        return number.leadingPower > 0 ? Infinity : 0.0;
    }
    return value;
}

// Below the smallest normal double a double keeps too few digits to be right to 15.
bool IsNormalDouble(double x) {
    return std::isfinite(x) && x >= std::numeric_limits<double>::min();
}

} // namespace

double NumberFromText(std::string_view text) {
    return NearestDouble(ScanLeadingNumber(text));
}

std::string TextFromNumber(double x) {
    if (x == 0.0) {
        return "0";
    }
    if (std::signbit(x)) {
        return "-" + TextFromNumber(-x);
    }
    // Correctly rounded, ties to even on the exact binary value: "d.ddddddddddddddde+ddd".
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
    if (!std::isfinite(x)) {
        return std::string(buffer, end); // not a display value; written as the library does
    }
    Significand15 number;
    number.significand = static_cast<std::uint64_t>(buffer[0] - '0');
    for (const char* digit = buffer + 2; digit < buffer + 16; ++digit) {
        number.significand = number.significand * 10 + static_cast<std::uint64_t>(*digit - '0');
    }
    const char* exponent = buffer + 17; // after the 'e'
    if (*exponent == '+') {
        ++exponent;
    }
    int power = 0;
    std::from_chars(exponent, end, power);
    number.power = power;
    return TextFromSignificand(number);
}

std::string RootText(std::string_view text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (number.IsZero()) {
        return "0";
    }
    const double value = NearestDouble(number);
    if (IsNormalDouble(value)) {
        return TextFromNumber(std::sqrt(value));
    }
    return TextFromSignificand(ExactRoot(number));
}

} // namespace quelmira
