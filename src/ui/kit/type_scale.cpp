/*
 * Turns a step of the scale into a font or a style sheet length: Size::body gives "13px".
 */
#include "kit/type_scale.h"

namespace TypeScale {

QFont font(const QFont& base, Size size, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixels(size));
    font.setWeight(weight);
    return font;
}

QString css(Size size)
{
    return QStringLiteral("%1px").arg(pixels(size));
}

} // namespace TypeScale
