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
// blanks and line breaks around it allowed:
// - a non-negative decimal of ASCII or full-width digits with at most one point ("." or "．")
//   and at least one digit, taken as it is written ("１２．５" gives "12.5", "007" stays "007");
// - a number in the exponent form the program itself writes (such a decimal, "E" or "e", an
//   optional sign and digits), written out exactly in plain digits ("1E-05" gives "0.00001",
//   "1.5E+3" gives "1500"), if at most kMaxPasteCharacters long that way.
// Anything else (signs, grouping, letters, a second point, nothing) gives nullopt, so that a
// paste lands whole or not at all.
std::optional<std::string> PastedNumber(std::u16string_view clipboard);

// Whether PastedNumber takes the text, without writing the number out.
bool IsPastable(std::u16string_view clipboard);

} // namespace quelmira
