#pragma once

#include <string>
#include <string_view>

namespace quelmira {

// The table's UTF-16 texts as the wide-character API takes them: wchar_t is UTF-16 on Windows.
inline const wchar_t* Wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

// ASCII text (the display text) widened for the wide-character API.
inline std::wstring Widened(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace quelmira
