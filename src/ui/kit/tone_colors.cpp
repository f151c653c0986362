/*
 * Looks tones up in the palette current at the time of the call. A returned colour is a plain
 * value, so one kept across a theme change must be fetched again.
 */
#include "kit/tone_colors.h"

#include "palette.h"

namespace ToneColors {

QColor color(Tone tone)
{
    switch (tone) {
    case Tone::info:
        return QColor::fromRgba(Palette::current().blue);
    case Tone::success:
        return QColor::fromRgba(Palette::current().green);
    case Tone::warning:
        return QColor::fromRgba(Palette::current().amber);
    case Tone::danger:
        return QColor::fromRgba(Palette::current().red);
    case Tone::neutral:
        break;
    }
    return QColor::fromRgba(Palette::current().grey);
}

QColor soft(Tone tone)
{
    return soft(color(tone));
}

QColor soft(const QColor& color)
{
    QColor fill = color;
    // Replaces the colour's own alpha rather than scaling it, so a half-transparent colour also
    // ends at 12 percent.
    fill.setAlphaF(0.12f);
    return fill;
}

} // namespace ToneColors
