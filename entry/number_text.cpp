#include "entry/number_text.h"

#include "entry/double_text.h"
#include "entry/exact_root.h"
#include "entry/leading_number.h"
#include "entry/significand_text.h"

#include <cmath>
#include <limits>

namespace quelmira {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Beyond these powers of ten no double can hold the value, whatever digits follow.
constexpr std::int64_t PowerAboveDoubles = 400;
constexpr std::int64_t PowerBelowDoubles = -400;

double NearestDoubleOf(const LeadingNumber& number) {
    if (number.IsZero()) {
        return 0.0;
    }
    if (number.leadingPower > PowerAboveDoubles) {
        return Infinity;
    }
    if (number.leadingPower < PowerBelowDoubles) {
        return 0.0;
    }
    return NearestDouble(number.written).value_or(number.leadingPower > 0 ? Infinity : 0.0);
}

// Below the smallest normal double a double keeps too few digits to be right to 15.
bool IsNormalDouble(double x) {
    return std::isfinite(x) && x >= std::numeric_limits<double>::min();
}

} // namespace

double NumberFromText(std::string_view text) {
    return NearestDoubleOf(ScanLeadingNumber(text));
}

std::string TextFromNumber(double x) {
    if (x == 0.0) {
        return "0";
    }
    if (std::signbit(x)) {
        return "-" + TextFromNumber(-x);
    }
    if (!std::isfinite(x)) {
        return std::isnan(x) ? "nan" : "inf"; // not a display value
    }
    return TextFromSignificand(Rounded15(x));
}

std::string RootText(std::string_view text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (number.IsZero()) {
        return "0";
    }
    const double value = NearestDoubleOf(number);
    if (IsNormalDouble(value)) {
        return TextFromNumber(std::sqrt(value));
    }
    return TextFromSignificand(ExactRoot(number));
}

} // namespace quelmira
