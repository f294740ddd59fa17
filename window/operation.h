#pragma once

#include "entry/root_entry.h"
#include "window/control_table.h"

namespace quelmira {

// Runs a button's operation on the entry.
FocusToRoot Run(RootEntry& entry, const ButtonRow& button);

} // namespace quelmira
