// The palette's colours for each tone: the one place a record's meaning becomes a colour.
#pragma once

#include "tone.h"

#include <QColor>

namespace ToneColors {

// The tone's own colour: marks, icons, status text.
QColor color(Tone tone);
// A light fill behind content of the tone (a tile, a pill, a notice).
QColor soft(Tone tone);
// The same light fill for a colour of its own, such as an application's colour from the hub.
QColor soft(const QColor& color);

} // namespace ToneColors
