#pragma once

#include <QIcon>

namespace quelmira {

// The program's own icon, in every size it is drawn at.
QIcon WindowIcon();

} // namespace quelmira
