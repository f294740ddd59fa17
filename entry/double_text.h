#pragma once

#include "entry/significand_text.h"

#include <optional>
#include <string_view>

namespace quelmira {

// The double nearest to a decimal written as digits, an optional point and digits, and an
// optional exponent ("12.5", ".5", "1.5E+20"); a value between zero and the smallest normal
// double gives its subnormal. nullopt when the value lies beyond the doubles: above the largest,
// or nonzero and nearer to 0 than to the smallest subnormal.
std::optional<double> NearestDouble(std::string_view decimal);

// A positive finite double rounded to 15 significant digits, correctly rounded on its exact
// binary value with ties to even.
Significand15 Rounded15(double x);

} // namespace quelmira
