// The colours that carry meaning across the program, as 0xAARRGGBB.
#pragma once

#include <QtGlobal>

namespace Palette {

constexpr quint32 blue = 0xFF2563EB;  // brand, neutral, active
constexpr quint32 green = 0xFF16A34A; // done, present, success
constexpr quint32 amber = 0xFFF59E0B; // pending, waiting, warning
constexpr quint32 red = 0xFFEF4444;   // rejected, absent, urgent, failure
constexpr quint32 grey = 0xFF64748B;  // secondary text, unrecognised values
constexpr quint32 pageBackground = 0xFFF5F7FB;

} // namespace Palette
