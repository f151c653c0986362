// The colours of the program, as 0xAARRGGBB: those that carry meaning and the neutral surfaces around them.
#pragma once

#include <QtGlobal>

namespace Palette {

constexpr quint32 blue = 0xFF2563EB;  // brand, neutral, active
constexpr quint32 green = 0xFF16A34A; // done, present, success
constexpr quint32 amber = 0xFFF59E0B; // pending, waiting, warning
constexpr quint32 red = 0xFFEF4444;   // rejected, absent, urgent, failure
constexpr quint32 grey = 0xFF64748B;  // secondary text, unrecognised values
constexpr quint32 pageBackground = 0xFFF5F7FB;

constexpr quint32 blueDark = 0xFF1E40AF;   // the far end of the brand gradient, pressed buttons
constexpr quint32 blueSoft = 0xFFEFF6FF;   // selected rows, secondary buttons
constexpr quint32 text = 0xFF0F172A;       // body text and headings
constexpr quint32 surface = 0xFFFFFFFF;    // cards, inputs, panels
constexpr quint32 border = 0xFFE2E8F0;     // card and input outlines
constexpr quint32 divider = 0xFFE5E7EB;    // rules between areas
constexpr quint32 disabled = 0xFFCBD5E1;   // disabled text and outlines
constexpr quint32 messageBar = 0xFF1E293B; // a plain message bar
constexpr quint32 redSoft = 0xFFFEF2F2;    // the background of an error box
constexpr quint32 amberSoft = 0xFFFFFBEB;   // an advice box: background, border and text
constexpr quint32 amberBorder = 0xFFFDE68A;
constexpr quint32 amberText = 0xFF92400E;
constexpr quint32 greenSoft = 0xFFF0FDF4;   // a confirmation box: background, border and text
constexpr quint32 greenBorder = 0xFFBBF7D0;
constexpr quint32 greenText = 0xFF166534;

} // namespace Palette
