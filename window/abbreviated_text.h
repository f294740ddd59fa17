#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmira {

// How much of a display text is given whole, and how much of a longer one is kept.
struct TextLimit {
    std::size_t whole;   // texts of up to this many characters are given as they are
    std::size_t leading; // of a longer one, this many leading characters are kept
};

// What a screen reader speaks for the display: a sentence or so. Hearing, or queueing, a number
// of a million digits helps no one; its first digits and its length do.
inline constexpr TextLimit kSpokenLimit{60, 40};

// The display text as is, or, when longer than limit.whole, its leading characters, an ellipsis
// and its length in digits: "1234567890…… 1000000 桁". The whole number stays what a copy gives.
std::u16string AbbreviatedText(std::string_view displayText, TextLimit limit);

} // namespace quelmira
