#pragma once

#include <string>

namespace quelmira {

// What the page's scripts need of Form1's control table and key rules, as one JSON object, so
// that they speak the rules' language without a copy of them: the root button's number, the
// menu's captions, and NamedKey and KeyCommandKind by name. (The form itself is in the page's
// HTML and CSS, written from the table when the page is built: page_markup.h.)
std::u16string LayoutJson();

} // namespace quelmira
