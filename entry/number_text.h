#pragma once

#include <string>
#include <string_view>

namespace quelmira {

// The leading number of text ("12.5E3xyz" reads 12500), converted to the nearest double; 0 when
// the mantissa has no digit. Gives +infinity when the value rounds beyond the largest double, 0
// when it rounds below the smallest subnormal (see NearestDouble).
double NumberFromText(std::string_view text);

// A non-negative double as display text: 15 significant digits, plain notation for powers of ten
// from -4 to 14, otherwise exponent notation such as "1E+15" or "1.5E-07".
std::string TextFromNumber(double x);

// The display text of the square root of the number that text shows. Within the normal double
// range this is TextFromNumber(sqrt(NumberFromText(text))); beyond it, the exact root of the
// exact decimal value, written by the same rules, so that huge and tiny entries keep their digits.
std::string RootText(std::string_view text);

} // namespace quelmira
