#include "kit/icon_label.h"

#include "kit/icon_font.h"
#include "kit/tone_colors.h"

IconLabel::IconLabel(Icon icon, Tone tone, int size, QWidget* parent)
    : IconLabel(icon, ToneColors::color(tone), size, parent)
{}

IconLabel::IconLabel(Icon icon, const QColor& color, int size, QWidget* parent)
    : QLabel(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("iconLabel"));
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
    setIcon(icon, color);
}

void IconLabel::setIcon(Icon icon, Tone tone)
{
    setIcon(icon, ToneColors::color(tone));
}

void IconLabel::setIcon(Icon icon, const QColor& color)
{
    setPixmap(IconFont::icon(icon, color, m_size).pixmap(m_size, m_size));
}
