#pragma once

#include "entry/exponent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quelmira {

// The leading number of a text, split into its parts: digits, optional "." and digits, optional
// exponent ("E" or "e", optional sign, digits). Reading stops at the first character outside
// that form.
struct LeadingNumber {
    std::string_view written;  // the whole leading number as it stands in the text
    std::string_view whole;    // digits before the point
    std::string_view fraction; // digits after the point

    // Where the first nonzero digit stands, counting the digits of whole then fraction, and its
    // power of ten, exact however long the written exponent is; meaningful only when IsZero()
    // is false.
    std::size_t firstSignificant = 0;
    Exponent leadingPower;

    bool IsZero() const { return firstSignificant == DigitCount(); }
    std::size_t DigitCount() const { return whole.size() + fraction.size(); }
    // The i-th mantissa digit, counting across the point.
    char DigitAt(std::size_t i) const {
        return i < whole.size() ? whole[i] : fraction[i - whole.size()];
    }
};

LeadingNumber ScanLeadingNumber(std::string_view text);

} // namespace quelmira
