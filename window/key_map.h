#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quelmira {

struct KeyMapRow {
    std::int16_t code; // character code of the typed key
    int button;        // n of the Command<n> whose press handler runs
    const char* name;  // the key as the user's documents name it
};

// Typed characters that stand in for clicks: the digits, the point, and Backspace for the root.
constexpr std::array<KeyMapRow, 12> KeyMap{{
    {48, 10, "0"},
    {49, 1, "1"},
    {50, 2, "2"},
    {51, 3, "3"},
    {52, 4, "4"},
    {53, 5, "5"},
    {54, 6, "6"},
    {55, 7, "7"},
    {56, 8, "8"},
    {57, 9, "9"},
    {46, 11, "."},
    {8, 13, "Backspace"},
}};

// The button whose press a typed character code stands for, if any; rows are tried in order.
std::optional<int> MappedButton(std::int16_t code);

} // namespace quelmira
