/*
 * Remembers which colour scheme is shown and measures how well text stands out from its
 * background. setCurrent changes the single value behind current and currentScheme, so a reference
 * taken from current earlier keeps pointing at the former palette until the caller asks again.
 * textPairs works on whichever palette it is given, shown or not, and contrast turns the two
 * colours of a pair into a ratio.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace Palette {

namespace {

Scheme shown = Scheme::light;

double channel(quint32 argb, int shift)
{
    // Shift 16 picks red, 8 green and 0 blue. The curve below undoes the sRGB encoding, because
    // the luminance weights apply to linear light: the red of 0xFF2563EB is 37, about 0.145, and
    // becomes about 0.0185.
    const double value = double((argb >> shift) & 0xFF) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(quint32 argb)
{
    return 0.2126 * channel(argb, 16) + 0.7152 * channel(argb, 8) + 0.0722 * channel(argb, 0);
}

} // namespace

const PaletteRoles& roles(Scheme scheme)
{
    return scheme == Scheme::dark ? dark : light;
}

const PaletteRoles& current()
{
    return roles(shown);
}

Scheme currentScheme()
{
    return shown;
}

void setCurrent(Scheme scheme)
{
    shown = scheme;
}

double contrast(quint32 first, quint32 second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 also
    // keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QList<TextPair> textPairs(const PaletteRoles& p)
{
    return {
        {QStringLiteral("text on a surface"), p.text, p.surface},
        {QStringLiteral("text on the page"), p.text, p.pageBackground},
        {QStringLiteral("text on a chosen row"), p.text, p.blueSoft},
        {QStringLiteral("secondary text on a surface"), p.secondaryText, p.surface},
        {QStringLiteral("secondary text on the page"), p.secondaryText, p.pageBackground},
        {QStringLiteral("secondary text on a chosen row"), p.secondaryText, p.blueSoft},
        {QStringLiteral("a link or button text on a surface"), p.blue, p.surface},
        {QStringLiteral("a link on the page"), p.blue, p.pageBackground},
        {QStringLiteral("a pill"), p.blue, p.blueSoft},
        {QStringLiteral("failure text on a surface"), p.redText, p.surface},
        {QStringLiteral("failure text in an error box"), p.redText, p.redSoft},
        {QStringLiteral("an advice box"), p.amberText, p.amberSoft},
        {QStringLiteral("a confirmation box"), p.greenText, p.greenSoft},
        {QStringLiteral("a primary button"), p.onBlue, p.blue},
        {QStringLiteral("a primary button hovered"), p.onBlue, p.blueStrong},
        {QStringLiteral("a destructive button"), p.onStrong, p.redStrong},
        {QStringLiteral("a success bar"), p.onStrong, p.greenStrong},
        {QStringLiteral("a warning bar"), p.onStrong, p.amberStrong},
        {QStringLiteral("a failure bar"), p.onStrong, p.redStrong},
        {QStringLiteral("a plain message bar"), p.onStrong, p.messageBar},
        {QStringLiteral("text on the brand gradient"), p.onStrong, p.brand},
        {QStringLiteral("text on the brand gradient's far end"), p.onStrong, p.brandDeep},
        {QStringLiteral("a tool tip"), p.surface, p.text},
        {QStringLiteral("a chosen chip"), p.onBlue, p.blue},
    };
}

} // namespace Palette
