#pragma once

namespace quelmira {

// Makes Qt describe every DisplayLabel to screen readers as static text named by the whole
// display text. Safe to call more than once.
void InstallDisplayAccessible();

} // namespace quelmira
