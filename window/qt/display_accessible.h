#pragma once

namespace quelmira {

// Makes Qt describe every DisplayLabel to screen readers as a notification named by the display
// text (a long one shortened to its leading digits and its length), so that they speak it when
// it changes. Safe to call more than once.
void InstallDisplayAccessible();

} // namespace quelmira
