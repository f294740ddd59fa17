#pragma once

namespace quelmira {

// Makes Qt describe every DisplayLabel to screen readers as a notification named by the whole
// display text, so that they speak it when it changes. Safe to call more than once.
void InstallDisplayAccessible();

} // namespace quelmira
