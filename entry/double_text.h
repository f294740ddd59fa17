#pragma once

#include "entry/significand_text.h"

#include <optional>
#include <string_view>

namespace quelmira {

// The double nearest to a decimal written as digits, an optional point and digits, and an
// optional exponent ("12.5", ".5", "1.5E+20"), ties to even; a value between zero and the
// smallest normal double gives its subnormal. nullopt when the value rounds beyond the doubles:
// from halfway between the largest double and 2^1024 up (a value less than half a unit in the
// last place above the largest gives the largest), or nonzero and no more than halfway from 0 to
// the smallest subnormal (halfway is a tie, which goes to 0).
std::optional<double> NearestDouble(std::string_view decimal);

// A positive finite double rounded to 15 significant digits, correctly rounded on its exact
// binary value with ties to even.
Significand15 Rounded15(double x);

} // namespace quelmira
