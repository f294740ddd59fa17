#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quelmira {

// Longer clipboard texts are refused whole, unread: no one pastes a number of sixteen million
// digits on purpose, and reading one would hold up the window.
constexpr std::size_t kMaxPasteCharacters = std::size_t{1} << 24;

// The number a clipboard text holds, if it is one that Form1 takes as typed: ASCII digits with at
// most one point and at least one digit, with blanks and line breaks around it allowed. Anything
// else (signs, exponents, letters, grouping, full-width digits, a second point, nothing) gives
// nullopt, so that a paste lands whole or not at all.
std::optional<std::u16string_view> PastableNumber(std::u16string_view clipboard);

} // namespace quelmira
