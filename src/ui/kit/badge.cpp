/*
 * Paints its text in one colour on a pill of the same colour. A badge given a tone looks its
 * colour up again at each theme change, while one given a plain colour keeps it. Whichever was set
 * last decides.
 */
#include "kit/badge.h"

#include "kit/card_painter.h"
#include "kit/theme.h"
#include "kit/tone_colors.h"

#include <QPainter>
#include <QStyle>

Badge::Badge(const QString& text, const QColor& color, QWidget* parent)
    : ElidingLabel(text, parent)
{
    setObjectName(QStringLiteral("badge"));
    setAlignment(Qt::AlignCenter);
    setContentsMargins(10, 3, 10, 3);
    // Only the weight is the badge's own: the rest of the font follows the parent's.
    QFont weight;
    weight.setWeight(QFont::DemiBold);
    setFont(weight);
    setColor(color);
    connect(Theme::instance(), &Theme::changed, this, [this] {
        if (m_tone) {
            showColor(ToneColors::color(*m_tone));
        }
    });
}

Badge::Badge(const QString& text, Tone tone, QWidget* parent)
    : Badge(text, ToneColors::color(tone), parent)
{
    // Comes after the delegated constructor, whose setColor() clears the tone.
    m_tone = tone;
}

void Badge::setTone(Tone tone)
{
    m_tone = tone;
    // Not setColor(), which would drop the tone just stored.
    showColor(ToneColors::color(tone));
}

void Badge::setColor(const QColor& color)
{
    m_tone.reset();
    showColor(color);
}

void Badge::showColor(const QColor& color)
{
    m_color = color;
    update();
}

void Badge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    CardPainter::paintPillBackground(&painter, rect(), m_color);
    painter.setPen(m_color);
    painter.drawText(contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), text());
}
