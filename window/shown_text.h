#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmira {

// The characters of the display text that Label1 draws. The label shows a few dozen characters
// at its size; laying out the rest of a display text held down for minutes would make every
// keystroke slower.
constexpr std::size_t kShownCharacters = 256;

// The leading part of the display text that fills Label1.
constexpr std::string_view ShownText(const std::string& displayText) {
    return std::string_view(displayText).substr(0, kShownCharacters);
}

// For a label that draws either end of the display text, as the web page's does (its upright
// display keeps the characters typed last in view): the whole text up to kShownCharacters long,
// or the first and the last kShownCharacters / 2 characters of a longer one, whose join lies
// beyond what either end shows.
inline std::string ShownEnds(const std::string& displayText) {
    if (displayText.size() <= kShownCharacters) {
        return displayText;
    }
    constexpr std::size_t kEnd = kShownCharacters / 2;
    return displayText.substr(0, kEnd) + displayText.substr(displayText.size() - kEnd);
}

} // namespace quelmira
