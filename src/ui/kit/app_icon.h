// The program's icon, for the window, the side rail's logo and the desktop file.
#pragma once

#include <QIcon>

namespace AppIcon {

QIcon icon();

} // namespace AppIcon
