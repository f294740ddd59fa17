/*
 * Hands each button's operation to the matching RootEntry method and passes on its FocusToRoot
 * answer; a value outside the four cases gives No.
 */
#include "window/operation.h"

namespace quelmira {

FocusToRoot Run(RootEntry& entry, const ButtonRow& button) {
    switch (button.operation) {
    case Operation::AppendDigit:
        return entry.AppendDigit(button.digit);
    case Operation::AppendPoint:
        return entry.AppendPoint();
    case Operation::ClearEntry:
        return entry.ClearEntry();
    case Operation::TakeRoot:
        return entry.TakeRoot();
    }
    return FocusToRoot::No;
}

} // namespace quelmira
