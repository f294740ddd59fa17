#include "window/paste_text.h"

namespace quelmira {
namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<std::u16string_view> PastableNumber(std::u16string_view clipboard) {
    if (clipboard.size() > kMaxPasteCharacters) {
        return std::nullopt;
    }
    const std::size_t first = clipboard.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) {
        return std::nullopt;
    }
    const std::u16string_view number =
        clipboard.substr(first, clipboard.find_last_not_of(kBlanks) - first + 1);
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char16_t c : number) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == u'.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    return number;
}

} // namespace quelmira
