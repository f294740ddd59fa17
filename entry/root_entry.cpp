/*
 * Keeps the number being typed only as its display text. Digits and a point are appended only
 * while input is taken. TakeRoot replaces the text with the text of its root and stops input until
 * StartEntry or ClearEntry.
 */
#include "entry/root_entry.h"

#include "entry/number_text.h"

namespace quelmira {

FocusToRoot RootEntry::StartEntry() {
    entryMode_ = TakingInput;
    pointTyped_ = 0;
    return FocusToRoot::No;
}

FocusToRoot RootEntry::ClearEntry() {
    displayText_.clear();
    entryMode_ = TakingInput;
    pointTyped_ = 0;
    return FocusToRoot::No;
}

FocusToRoot RootEntry::AppendDigit(char digit) {
    if (entryMode_ != TakingInput || digit < '0' || digit > '9') {
        return FocusToRoot::No;
    }
    displayText_.push_back(digit);
    return FocusToRoot::Yes;
}

// A second point is ignored until StartEntry or ClearEntry resets the flag.
FocusToRoot RootEntry::AppendPoint() {
    if (entryMode_ == TakingInput && pointTyped_ == 0) {
        displayText_.push_back('.');
        pointTyped_ = 1;
    }
    return FocusToRoot::No;
}

FocusToRoot RootEntry::TakeRoot() {
    displayText_ = RootText(displayText_);
    entryMode_ = RootShown;
    return FocusToRoot::Yes;
}

} // namespace quelmira
