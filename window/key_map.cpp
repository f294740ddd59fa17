/*
 * Finds the button a typed character code presses; the first matching row wins.
 */
#include "window/key_map.h"

namespace quelmira {

std::optional<int> MappedButton(std::int16_t code) {
    for (const KeyMapRow& row : KeyMap) {
        if (row.code == code) {
            return row.button;
        }
    }
    return std::nullopt;
}

} // namespace quelmira
