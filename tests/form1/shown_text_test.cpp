// What a label draws of a display text: the page's label, which shows either end, is given both
// ends of a text too long to lay out whole, and the whole of any other.
#include "window/shown_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quelmira {
namespace {

// Digits counting up from 1, so that every place of the text is known by its neighbours.
std::string Counting(std::size_t length) {
    std::string text;
    for (std::size_t index = 0; index < length; ++index) {
        text += static_cast<char>('0' + (index + 1) % 10);
    }
    return text;
}

TEST(ShownEnds, GivesTextsUpToTheLabelsLengthWhole) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{21}, kShownCharacters}) {
        EXPECT_EQ(ShownEnds(Counting(length)), Counting(length)) << length;
    }
}

TEST(ShownEnds, KeepsTheStartAndTheDigitTypedLastOfALongerText) {
    const std::string typed = Counting(300) + "7";
    const std::string shown = ShownEnds(typed);
    EXPECT_EQ(shown.size(), kShownCharacters);
    EXPECT_EQ(shown.substr(0, 20), typed.substr(0, 20));
    EXPECT_EQ(shown.substr(shown.size() - 20), typed.substr(typed.size() - 20));
    EXPECT_EQ(ShownText(typed), typed.substr(0, kShownCharacters)) << "the desktop windows' label";
}

} // namespace
} // namespace quelmira
