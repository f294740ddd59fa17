#include "window/win32/clipboard.h"

#include <algorithm>
#include <cwchar>

namespace quelmira {
namespace {

// Other programs open the clipboard for a moment now and then (clipboard history, a remote
// desktop, a password manager), and OpenClipboard fails while one has it. A copy and a paste
// wait for it, up to about half a second, rather than being lost.
constexpr int kOpenAttempts = 25;
constexpr DWORD kPauseBetweenAttempts = 20; // milliseconds

bool OpenClipboardPatiently(HWND owner) {
    for (int attempt = 1;; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        if (attempt == kOpenAttempts) {
            return false;
        }
        Sleep(kPauseBetweenAttempts);
    }
}

// Holds the clipboard open for one scope.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboardPatiently(owner)) {}
    ~OpenClipboardScope() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// Unicode text in a movable global block, as the clipboard takes it.
HGLOBAL GlobalText(std::string_view text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (block == nullptr) {
        return nullptr;
    }
    auto* characters = static_cast<wchar_t*>(GlobalLock(block));
    // The display text is ASCII, so each byte is one UTF-16 unit.
    std::transform(text.begin(), text.end(), characters,
                   [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    characters[text.size()] = L'\0';
    GlobalUnlock(block);
    return block;
}

} // namespace

bool CopyToClipboard(HWND owner, std::string_view text) {
    HGLOBAL block = GlobalText(text);
    if (block == nullptr) {
        return false;
    }
    const OpenClipboardScope clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard() ||
        SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        GlobalFree(block);
        return false;
    }
    return true; // the clipboard owns the block now
}

bool ClipboardOffersText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

std::optional<std::u16string> ClipboardText(HWND owner, std::size_t maxCharacters) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return std::nullopt;
    }
    const OpenClipboardScope clipboard(owner);
    HANDLE block = clipboard.IsOpen() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (block == nullptr) {
        return std::nullopt;
    }
    // The block may hold a terminating null or not, and anything after one; its size is what
    // bounds the reading.
    const std::size_t capacity = GlobalSize(block) / sizeof(wchar_t);
    if (capacity > maxCharacters + 1) {
        return std::nullopt;
    }
    const auto* characters = static_cast<const wchar_t*>(GlobalLock(block));
    if (characters == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = wcsnlen(characters, capacity);
    std::u16string text(reinterpret_cast<const char16_t*>(characters), length);
    GlobalUnlock(block);
    if (length > maxCharacters) {
        return std::nullopt;
    }
    return text;
}

} // namespace quelmira
