// The program's icon, for the window, the side rail's logo and the desktop file.
#pragma once

#include <QIcon>

namespace AppIcon {

QIcon icon();
// Makes the kit's pictures (the icon, and those the style sheet names) readable; once is enough.
void registerResources();

} // namespace AppIcon
