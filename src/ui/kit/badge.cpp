#include "kit/badge.h"

#include "kit/theme.h"
#include "kit/tone_colors.h"

Badge::Badge(const QString& text, const QColor& color, QWidget* parent)
    : ElidingLabel(text, parent)
{
    setObjectName(QStringLiteral("badge"));
    setAlignment(Qt::AlignCenter);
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
    m_tone = tone;
}

void Badge::setTone(Tone tone)
{
    m_tone = tone;
    showColor(ToneColors::color(tone));
}

void Badge::setColor(const QColor& color)
{
    m_tone.reset();
    showColor(color);
}

void Badge::showColor(const QColor& color)
{
    const QColor fill = ToneColors::soft(color);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; "
                                 "font-weight: 600; }")
                      .arg(color.name(), fill.name(QColor::HexArgb)));
}
