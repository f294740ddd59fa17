#pragma once

#include <string>

namespace quelmira {

// Form1's control table and the names of the key codes and commands, as one JSON object, so that
// the page lays itself out from the table and speaks the key rules' language without a copy of
// either: the title, the client area, the display and each button (name, caption, place in
// twips, spoken name, font size in twips and weight), the colours with their high-contrast
// stand-ins, the font families, the menu's captions, and NamedKey and KeyCommandKind by name.
std::u16string LayoutJson();

} // namespace quelmira
