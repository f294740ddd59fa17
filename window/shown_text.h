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

} // namespace quelmira
