/*
 * Gives Label1 at most the first kShownCharacters bytes of the display text, read as Latin-1.
 */
#include "window/shown_text.h"

#include <algorithm>

namespace quelmira {

QString ShownText(const std::string& displayText) {
    const std::size_t size = std::min(displayText.size(), kShownCharacters);
    return QString::fromLatin1(displayText.data(), static_cast<qsizetype>(size));
}

} // namespace quelmira
