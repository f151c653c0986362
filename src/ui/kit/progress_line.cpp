/*
 * Paints a rounded track with a fill on top whose width follows a stored percentage. The setters
 * store a value and schedule a repaint, and setTone() keeps only the resolved colour, not the
 * tone.
 */
#include "kit/progress_line.h"

#include "kit/tone_colors.h"
#include "palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ProgressLine::ProgressLine(QWidget* parent)
    : QWidget(parent)
    , m_color(ToneColors::color(Tone::info))
{
    setFixedHeight(8);
    setAccessibleName(QStringLiteral("Progres"));
}

void ProgressLine::setPercent(double percent)
{
    // NaN would pass through clamp unchanged, so non-finite input becomes 0, infinity included.
    m_percent = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    setAccessibleDescription(QStringLiteral("%1%").arg(qRound(m_percent)));
    update();
}

void ProgressLine::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ProgressLine::setTone(Tone tone)
{
    setColor(ToneColors::color(tone));
}

void ProgressLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(QColor::fromRgba(Palette::current().border));
    painter.drawRoundedRect(rect(), radius, radius);
    if (m_percent > 0) {
        painter.setBrush(m_color);
        // At 25 percent a bar 160 pixels wide gets a fill of 40.
        painter.drawRoundedRect(QRectF(0, 0, width() * m_percent / 100.0, height()), radius, radius);
    }
}
