#pragma once

#include <QString>
#include <array>

namespace quelmira {

// The sizes the icon is drawn at: 32 is the classic one, in 256 colours; the others serve task
// bars, docks and high-density screens.
constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};
constexpr int kClassicIconSize = 32;

// The sizes the window carries, those title bars and task switchers draw it at. The larger ones
// serve the installed theme icon and the program file only: on X11 every size of the window's
// icon is decoded and sent to the display server at start-up, and 128 and 256 made that slow.
constexpr std::array<int, 5> kWindowIconSizes{16, 24, 32, 48, 64};

inline QString IconFileName(int size) {
    return QStringLiteral("quelmira-%1.png").arg(size);
}

inline QString IconResourcePath(int size) {
    return QStringLiteral(":/icons/") + IconFileName(size);
}

} // namespace quelmira
