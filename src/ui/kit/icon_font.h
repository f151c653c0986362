// The program's icons: glyphs of the Material Design Icons font, by the names the screens use.
#pragma once

#include "icon.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace IconFont {

// The icon font at the given pixel size; loaded from the system's font folder on first use.
QFont font(int pixelSize);
bool isAvailable();
// The character that draws the icon in the icon font.
QString glyph(Icon icon);
// The icon drawn in a colour, for buttons and tabs.
QIcon icon(Icon icon, const QColor& color, int size = 24);

} // namespace IconFont
