/*
 * Paints a glyph on a rounded square, working out a tone's colour at each paint, so a palette
 * switch shows with the next repaint.
 */
#include "kit/icon_tile.h"

#include "kit/tone_colors.h"

#include <QPainter>

IconTile::IconTile(Icon icon, const QColor& color, int size, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(size, size);
}

IconTile::IconTile(Icon icon, Tone tone, int size, QWidget* parent)
    : IconTile(icon, ToneColors::color(tone), size, parent)
{
    m_tone = tone;
}

void IconTile::setIcon(Icon icon, const QColor& color)
{
    m_icon = icon;
    m_color = color;
    // A tone left set would override the new colour.
    m_tone.reset();
    update();
}

QColor IconTile::tileColor(const QColor& color)
{
    return ToneColors::soft(color);
}

void IconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_tone ? ToneColors::color(*m_tone) : m_color;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColor(color));
    // The measures follow the size: at 44 the corner radius is 12.32 and the glyph 24 pixels, as
    // 24.2 is cut to a whole number.
    painter.drawRoundedRect(rect(), m_size * 0.28, m_size * 0.28);
    painter.setFont(IconFont::font(int(m_size * 0.55)));
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, IconFont::glyph(m_icon));
}
