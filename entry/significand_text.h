#pragma once

#include "entry/exponent.h"

#include <cstdint>
#include <string>

namespace quelmira {

// A positive number already brought to 15 significant digits: significand * 10^(power - 14),
// with significand from 10^14 up to below 10^15, so power is the power of ten of its first digit.
struct Significand15 {
    std::uint64_t significand = 0;
    Exponent power;
};

inline constexpr std::uint64_t Significand15Min = 100'000'000'000'000;

// Writes the number as display text: plain notation for powers from -4 to 14, exponent
// notation ("1.5E+20", "1E-05") otherwise; trailing zeros of the fraction are dropped.
std::string TextFromSignificand(const Significand15& number);

} // namespace quelmira
