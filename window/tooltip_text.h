#pragma once

#include "window/abbreviated_text.h"

#include <string>
#include <string_view>

namespace quelmira {

// A tooltip is read, not heard, and the window wraps it to the screen, so it gives the whole of
// any number one would read digit by digit; a longer one is shortened like the spoken text. With
// its line breaks the text stays within the 1023 characters a Windows tooltip holds.
inline constexpr TextLimit kTooltipLimit{800, 800};

// What hovering the display shows: the display text, whole up to kTooltipLimit; nothing for an
// empty display.
inline std::u16string TooltipText(std::string_view displayText) {
    return AbbreviatedText(displayText, kTooltipLimit);
}

} // namespace quelmira
