#pragma once

#include <QString>
#include <array>

namespace quelmira {

// The sizes the icon is drawn at: 32 is the classic one, in 256 colours; the others serve task
// bars, docks and high-density screens.
constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};
constexpr int kClassicIconSize = 32;

inline QString IconFileName(int size) {
    return QStringLiteral("quelmira-%1.png").arg(size);
}

inline QString IconResourcePath(int size) {
    return QStringLiteral(":/icons/") + IconFileName(size);
}

} // namespace quelmira
