#pragma once

#include <QString>
#include <cstddef>
#include <optional>

namespace quelmira {

// Puts the text on the system's clipboard. Gives whether the clipboard holds it afterwards: the
// platform may refuse it (on X11, another program that took the clipboard later than the last
// event the window saw; on Wayland, no seat), which Qt itself only writes to its log.
bool CopyToClipboard(const QString& text);

// Whether the clipboard offers text, from the list of what it offers, without the text being
// asked for: the program that owns the clipboard need not produce it (a spreadsheet range, say).
bool ClipboardOffersText();

// The clipboard's text, if it offers text of at most maxCharacters UTF-16 units. Where it offers
// UTF-8 (most programs do), a longer text is refused from the number of its bytes, before it is
// converted; Qt still receives all of it from the other program.
std::optional<QString> ClipboardText(std::size_t maxCharacters);

} // namespace quelmira
