// The program's icon, for the window, the side rail's logo and the desktop file.
#pragma once

#include <QIcon>

namespace AppIcon {

QIcon icon();
// Makes the kit's pictures (the icon, and those the style sheet names) readable; once is enough.
void registerResources();
// The resource path of one of the kit's pictures by name ("check", "chevron-down"): drawn from its
// SVG at run time, or, where the program has no SVG reader (Windows), as pictures drawn when it was built.
QString picturePath(const QString& name);

} // namespace AppIcon
