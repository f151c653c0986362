/*
 * Holds the colour scheme in use and measures how well colours stand apart. The scheme lives in
 * one variable of this file, which setCurrent writes and current() reads to pick the light or dark
 * roles. The pair lists name which colours meet on screen, for whichever roles are passed in, so
 * either scheme can be measured with contrast() without being the one shown.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace Palette {

namespace {

Scheme shown = Scheme::light;

// Converts one 8-bit sRGB channel to linear light between 0 and 1; shift 16 picks red, 8 green and
// 0 blue. Dark values use the straight segment: 10 / 255 is about 0.039 and is divided by 12.92,
// while 11 / 255, about 0.043, already takes the power curve.
double channel(quint32 argb, int shift)
{
    const double value = double((argb >> shift) & 0xFF) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is ignored: a translucent colour is
// measured as if opaque.
double luminance(quint32 argb)
{
    return 0.2126 * channel(argb, 16) + 0.7152 * channel(argb, 8) + 0.0722 * channel(argb, 0);
}

} // namespace

const PaletteRoles& roles(Scheme scheme)
{
    return scheme == Scheme::dark ? dark : light;
}

// A reference kept across setCurrent still names the earlier scheme's roles, so fetch it again
// after a switch.
const PaletteRoles& current()
{
    return roles(shown);
}

Scheme currentScheme()
{
    return shown;
}

// Only stores the choice and notifies nobody; whatever is already painted has to be refreshed by
// the caller.
void setCurrent(Scheme scheme)
{
    shown = scheme;
}

double contrast(quint32 first, quint32 second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Each entry gives its name, the text colour, then the colour behind it. Some colour pairs recur
// under different names, so that a use can change its colours without losing the entry of another.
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

quint32 ringOnBlue(const PaletteRoles& p)
{
    // Text stands out from the fill and from the page around it where it can; else what shows the ring is
    // that it differs from the fill it replaces.
    if (contrast(p.text, p.blue) >= 3.0 && contrast(p.text, p.pageBackground) >= 3.0) {
        return p.text;
    }
    // Reached when text fails either test. Only the fill counts now, and a tie goes to text: at
    // 2.5 for text and 5 for onBlue against blue, the ring is onBlue.
    return contrast(p.text, p.blue) >= contrast(p.onBlue, p.blue) ? p.text : p.onBlue;
}

// Lists outlines, marks and rings with the colour they must stand out from. Rings on blue fills
// come from ringOnBlue, so the pair follows the colour that function picks for these roles.
QList<ControlPair> controlPairs(const PaletteRoles& p)
{
    return {
        {QStringLiteral("an input's outline on a surface"), p.control, p.surface},
        {QStringLiteral("an input's outline on the page"), p.control, p.pageBackground},
        {QStringLiteral("an input's focus outline"), p.blue, p.surface},
        {QStringLiteral("an input's error outline"), p.red, p.surface},
        {QStringLiteral("a check box unchecked"), p.control, p.surface},
        {QStringLiteral("a check box checked"), p.blue, p.surface},
        {QStringLiteral("a check box's mark"), p.onBlue, p.blue},
        {QStringLiteral("a check box's focus ring"), p.blue, p.surface},
        {QStringLiteral("a button's focus ring on a surface"), p.blue, p.surface},
        {QStringLiteral("a button's focus ring on the page"), p.blue, p.pageBackground},
        {QStringLiteral("a primary button's focus ring"), ringOnBlue(p), p.blue},
        {QStringLiteral("a primary button on a surface"), p.blue, p.surface},
        {QStringLiteral("a destructive button's focus ring"), p.text, p.redStrong},
        {QStringLiteral("a chosen chip"), p.blue, p.surface},
        {QStringLiteral("a chosen chip's focus ring"), ringOnBlue(p), p.blue},
        {QStringLiteral("a chip's focus ring"), p.blue, p.surface},
        {QStringLiteral("a focused card's ring"), p.blue, p.surface},
        {QStringLiteral("a tab's focus frame"), p.text, p.surface},
        {QStringLiteral("a chosen tab's focus frame"), p.text, p.blueSoft},
        {QStringLiteral("a chosen tab's mark"), p.blue, p.surface},
        {QStringLiteral("a scroll bar handle on the page"), p.control, p.pageBackground},
        {QStringLiteral("a scroll bar handle on a surface"), p.control, p.surface},
        {QStringLiteral("a scroll bar handle hovered"), p.grey, p.pageBackground},
        {QStringLiteral("a progress bar's part done"), p.blue, p.surface},
        {QStringLiteral("a tool button's focus ring"), p.blue, p.surface},
    };
}

} // namespace Palette
