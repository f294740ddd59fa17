#pragma once
// Independent checks shared by the fuzz targets: the shape of a shown result, read by hand, and
// the exact root of a decimal text by arbitrary-precision integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmira::fuzz {

// A positive value with 15 significant digits: significand * 10^(power - 14), significand from
// 10^14 up to below 10^15. Zero is significand 0 and power "0". The power can be of any size, so
// it is kept as its decimal text: no leading zeros, "-" before a negative one.
struct Digits15 {
    std::uint64_t significand = 0;
    std::string power = "0";
    friend bool operator==(const Digits15&, const Digits15&) = default;
};

// Reads a result text as the program must write it: "0"; plain notation with no leading zeros,
// no trailing zeros after the point and a power of ten from -4 to 14; otherwise one digit,
// optional point and digits without trailing zeros, "E", a sign and at least two exponent
// digits, for powers from 15 up or from -5 down. At most 15 significant digits. Gives nothing
// when the text breaks any of these rules.
std::optional<Digits15> ReadDisplayText(std::string_view text);

// The exact square root of the text's decimal value, rounded to 15 significant digits with
// ties to even, worked out on all of its digits. text is a whole decimal: digits, optional "."
// and digits, optional "E"/"e", sign and exponent digits, as many as there are. Gives nothing for
// any other text.
std::optional<Digits15> ReferenceRoot(std::string_view text);

} // namespace quelmira::fuzz
