// The program's icons: glyphs of the Material Design Icons font, by the names the screens use.
#pragma once

#include "icon.h"
#include "tone.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <functional>

namespace IconFont {

// The icon font at the given pixel size; loaded from the system's font folder on first use.
QFont font(int pixelSize);
bool isAvailable();
// The character that draws the icon in the icon font.
QString glyph(Icon icon);
// The icon drawn in a colour, for buttons and tabs.
QIcon icon(Icon icon, const QColor& color, int size = 24);
// The icon drawn, whenever it is shown, in the colour the function gives then: it follows a switch
// between light and dark.
QIcon icon(Icon icon, std::function<QColor()> color, int size = 24);
// The same in the tone's colour of the palette in use.
QIcon icon(Icon icon, Tone tone, int size = 24);
// The same for a blue fill (a primary button).
QIcon iconOnBlue(Icon icon, int size = 24);

} // namespace IconFont
