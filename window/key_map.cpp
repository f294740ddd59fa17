#include "window/key_map.h"

#include <QKeyEvent>

namespace quelmira {

std::optional<std::int16_t> CharacterCode(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() == 1) {
        return static_cast<std::int16_t>(text.front().unicode());
    }
    // Some platforms (the offscreen one among them) send Backspace without its "\b".
    if (text.isEmpty() && event.key() == Qt::Key_Backspace) {
        return std::int16_t{8};
    }
    return std::nullopt;
}

std::optional<int> MappedButton(const QKeyEvent& event) {
    const auto code = CharacterCode(event);
    if (!code) {
        return std::nullopt;
    }
    for (const KeyMapRow& row : KeyMap) {
        if (row.code == *code) {
            return row.button;
        }
    }
    return std::nullopt;
}

} // namespace quelmira
