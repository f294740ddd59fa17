#pragma once

#include "entry/root_entry.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmira {

// What a press did, for the window to show.
struct PressOutcome {
    FocusToRoot focus = FocusToRoot::No; // move the keyboard focus to Command13
    bool announce = false; // the display changed or a root was taken, and it shows something
};

// Everything Form1 does that needs no toolkit: it owns the entry, runs the operation of each
// button, and pastes. Each window turns its toolkit's events into these calls and shows the
// display text afterwards.
class Form1Core {
public:
    // Form1's Load.
    void Load();

    // The press handler of Command<number>, run by a click and by the key map alike.
    PressOutcome Press(int number);

    // Puts the number a clipboard text holds in place of whatever the display shows, in either
    // mode, as "消" and then typing it would (see PastedNumber); nullopt, with nothing changed,
    // when the text holds no number Form1 takes.
    std::optional<PressOutcome> Paste(std::u16string_view clipboard);

    const std::string& DisplayText() const { return entry_.DisplayText(); }
    const RootEntry& Entry() const { return entry_; }

private:
    RootEntry entry_;
};

} // namespace quelmira
