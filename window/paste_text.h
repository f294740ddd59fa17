#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quelmira {

// Longer clipboard texts are refused whole, unread, and so are numbers that would be longer
// written out: no one pastes a number of sixteen million digits on purpose, and reading or
// writing out one would hold up the window.
constexpr std::size_t kMaxPasteCharacters = std::size_t{1} << 24;

// The display text a clipboard text pastes as, if it holds one number that Form1 takes, with
// blanks and line breaks around it allowed. Digits are ASCII or full-width, the point "." or
// "．", and signs "+" or "-", full-width "＋" or "－", or the minus sign "−"; each stands for the
// ASCII one. Two forms are taken:
// - a non-negative decimal: digits with at most one point and at least one digit, taken as it is
//   written ("１２．５" gives "12.5", "007" stays "007", "7." stays "7.");
// - a number in the exponent form the program itself writes: such a decimal, "E" or "e", an
//   optional sign and digits. It is written out as the plain number it stands for: the point
//   moved by the exponent, the digits that stand before it with no leading zero, or "0" where
//   none but zeros do, then the point and the digits after it, the mantissa's own among them as
//   written, or no point where none follow: "1E-05" gives "0.00001", "1.5E+3" "1500", "1.50E+1"
//   "15.0", "0E5" and "00.0E2" "0", "0.00E1" "0.0", "7.E0" "7", "1E＋5" "100000". It is taken if
//   at most kMaxPasteCharacters long that way (so "0E+99999999999" is "0" but "1E+99999999" is
//   refused).
// Anything else (a sign before the number, grouping, letters, a second point, nothing) gives
// nullopt, so that a paste lands whole or not at all.
std::optional<std::string> PastedNumber(std::u16string_view clipboard);

} // namespace quelmira
