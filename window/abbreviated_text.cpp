/*
 * Shortens a display text for speech. Texts of up to limit.whole characters come back unchanged;
 * longer ones keep limit.leading characters followed by the ellipsis and their digit count.
 */
#include "window/abbreviated_text.h"

#include <algorithm>

namespace quelmira {
namespace {

// Each byte becomes one char16_t, so only ASCII text keeps its meaning.
std::u16string Widened(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Only '0' to '9' are counted, so the point is left out of the length.
std::size_t DigitCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

std::u16string AbbreviatedText(std::string_view displayText, TextLimit limit) {
    // With kSpokenLimit, a text of 60 digits and a point (61 characters) becomes its first 40
    // characters followed by "… 60 桁".
    if (displayText.size() <= limit.whole) {
        return Widened(displayText);
    }
    std::u16string shortened = Widened(displayText.substr(0, limit.leading));
    shortened += u"… ";
    shortened += Widened(std::to_string(DigitCount(displayText)));
    shortened += u" 桁";
    return shortened;
}

} // namespace quelmira
