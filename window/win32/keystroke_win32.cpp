#include "window/win32/keystroke_win32.h"

namespace quelmira {
namespace {

// The keypad's decimal key (Del without Num Lock): scan code 0x53, not an extended key. Its
// character depends on the layout, "." or ",".
constexpr UINT kKeypadDecimalScanCode = 0x53;

bool Held(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The Menu key and Shift+F10 are left to Windows, which turns them into WM_CONTEXTMENU.
NamedKey NamedKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return NamedKey::Enter;
    case VK_SPACE:
        return NamedKey::Space;
    case VK_INSERT:
        return NamedKey::Insert;
    case 'C':
        return NamedKey::LetterC;
    case 'V':
        return NamedKey::LetterV;
    default:
        return NamedKey::Other;
    }
}

bool FromKeypadDecimal(LPARAM lParam) {
    const auto scanCode = static_cast<UINT>((lParam >> 16) & 0xff);
    const bool extended = ((lParam >> 24) & 1) != 0;
    return scanCode == kKeypadDecimalScanCode && !extended;
}

Modifiers HeldModifiers(UINT message) {
    Modifiers held;
    held.shift = Held(VK_SHIFT);
    held.control = Held(VK_CONTROL);
    held.alt = Held(VK_MENU);
    held.meta = Held(VK_LWIN) || Held(VK_RWIN);
    // AltGr reaches Windows as Ctrl+Alt; a character it types is an ordinary typed character.
    if (message == WM_CHAR && held.control && held.alt) {
        held.control = false;
        held.alt = false;
    }
    return held;
}

} // namespace

Keystroke KeystrokeFrom(UINT message, WPARAM wParam, LPARAM lParam) {
    Keystroke stroke;
    stroke.modifiers = HeldModifiers(message);
    if (message == WM_CHAR) {
        stroke.key = FromKeypadDecimal(lParam) ? NamedKey::KeypadDecimal : NamedKey::Other;
        stroke.character = static_cast<std::int16_t>(static_cast<std::uint16_t>(wParam));
    } else {
        stroke.key = NamedKeyOf(wParam);
    }
    return stroke;
}

} // namespace quelmira
