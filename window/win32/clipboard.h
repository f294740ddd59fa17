#pragma once

#include "window/win32/win32.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmira {

// Puts the text on the clipboard as Unicode text; owner is the window that copies. Gives whether
// it is there.
bool CopyToClipboard(HWND owner, std::string_view text);

// Whether the clipboard offers Unicode text, which Windows tells without the clipboard being
// opened or the text rendered.
bool ClipboardOffersText();

// The clipboard's Unicode text, if it holds text of at most maxCharacters characters. Other
// formats and longer texts give nullopt, without the text being read.
std::optional<std::u16string> ClipboardText(HWND owner, std::size_t maxCharacters);

} // namespace quelmira
