#pragma once

#include <QString>
#include <string>

namespace quelmira {

// The characters of the display text that Label1 lays out. The label shows at most a few dozen
// characters at its size; laying out the rest of a display text held down for minutes would
// make every keystroke slower.
constexpr std::size_t kShownCharacters = 256;

// The leading part of the display text that fills Label1.
QString ShownText(const std::string& displayText);

} // namespace quelmira
