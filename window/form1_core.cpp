#include "window/form1_core.h"

#include "window/control_table.h"
#include "window/key_map.h"
#include "window/operation.h"
#include "window/paste_text.h"

namespace quelmira {

void Form1Core::Load() {
    entry_.StartEntry();
}

PressOutcome Form1Core::Press(int number) {
    if (number < 1 || number > static_cast<int>(kButtons.size())) {
        return {};
    }
    const ButtonRow& button = Command(number);
    const std::size_t lengthBefore = entry_.DisplayText().size();
    PressOutcome outcome;
    outcome.focus = Run(entry_, button);
    // Every other operation only adds characters or clears them; a root may keep the length.
    const bool changed =
        button.operation == Operation::TakeRoot || entry_.DisplayText().size() != lengthBefore;
    // An emptied display has nothing to say: a screen reader would speak only the display's role.
    outcome.announce = changed && !entry_.DisplayText().empty();
    return outcome;
}

std::optional<PressOutcome> Form1Core::Paste(std::u16string_view clipboard) {
    const auto number = PastedNumber(clipboard);
    if (!number) {
        return std::nullopt;
    }
    Press(kClearButton);
    PressOutcome pasted;
    for (const char character : *number) {
        // A pasted number is digits and at most one point, all of them in the key map.
        const PressOutcome typed = Press(MappedButton(character).value_or(0));
        if (typed.focus == FocusToRoot::Yes) {
            pasted.focus = FocusToRoot::Yes;
        }
    }
    // Heard once, even where the display shows what it showed before.
    pasted.announce = true;
    return pasted;
}

} // namespace quelmira
