#pragma once

#include "entry/leading_number.h"
#include "entry/significand_text.h"

namespace quelmira {

// The square root of the number's exact decimal value, correctly rounded to 15 significant
// digits (ties to even), however large or small the number is. The number must not be zero.
// Only its first 36 significant digits and whether any later digit is nonzero decide the result,
// so the cost is one pass over the digits.
Significand15 ExactRoot(const LeadingNumber& number);

} // namespace quelmira
