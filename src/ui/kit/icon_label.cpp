/*
 * Shows one cached icon picture in a fixed square and draws it again on a theme change only while
 * it follows a tone.
 */
#include "kit/icon_label.h"

#include "kit/icon_font.h"
#include "kit/theme.h"
#include "kit/tone_colors.h"

IconLabel::IconLabel(Icon icon, Tone tone, int size, QWidget* parent)
    : IconLabel(icon, ToneColors::color(tone), size, parent)
{
    // Set after the delegated constructor has already drawn in this tone's colour; from here on
    // theme changes redraw the icon.
    m_tone = tone;
}

IconLabel::IconLabel(Icon icon, const QColor& color, int size, QWidget* parent)
    : QLabel(parent)
    , m_size(size)
    , m_icon(icon)
    , m_color(color)
{
    setObjectName(QStringLiteral("iconLabel"));
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
    draw();
    // A tone's colour is the palette's: the icon is drawn again in the other variant.
    connect(Theme::instance(), &Theme::changed, this, [this] {
        if (m_tone) {
            draw();
        }
    });
}

void IconLabel::setIcon(Icon icon, Tone tone)
{
    m_icon = icon;
    m_tone = tone;
    draw();
}

void IconLabel::setIcon(Icon icon, const QColor& color)
{
    m_icon = icon;
    m_color = color;
    // Without this the old tone would win over the new colour in draw().
    m_tone.reset();
    draw();
}

void IconLabel::draw()
{
    const QColor color = m_tone ? ToneColors::color(*m_tone) : m_color;
    setPixmap(IconFont::icon(m_icon, color, m_size).pixmap(m_size, m_size));
}
