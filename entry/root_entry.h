#pragma once

#include <cstdint>
#include <string>

namespace quelmira {

// Tells the window whether to move the keyboard focus to the root button after an operation.
enum class FocusToRoot : bool { No = false, Yes = true };

// The state of the number being entered. The number exists only as its display text; the two
// codes say whether input is taken and whether a point was typed since the last clear.
class RootEntry {
public:
    // EntryMode codes.
    static constexpr std::int16_t NotStarted = 0;
    static constexpr std::int16_t TakingInput = 1;
    static constexpr std::int16_t RootShown = 2;

    FocusToRoot StartEntry();
    FocusToRoot ClearEntry();
    // digit is one ASCII digit '0'..'9'; anything else is ignored.
    FocusToRoot AppendDigit(char digit);
    FocusToRoot AppendPoint();
    FocusToRoot TakeRoot();

    std::int16_t EntryMode() const { return entryMode_; }
    std::int16_t PointTyped() const { return pointTyped_; }
    const std::string& DisplayText() const { return displayText_; }

private:
    std::int16_t entryMode_ = NotStarted;
    std::int16_t pointTyped_ = 0;
    std::string displayText_;
};

} // namespace quelmira
