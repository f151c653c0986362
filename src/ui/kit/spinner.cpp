/*
 * Draws a faint full ring with a brighter arc turning over it. A timer advances the shared angle
 * and asks for a repaint, and it runs between the show and hide events, so a hidden spinner costs
 * no ticks.
 */
#include "kit/spinner.h"

#include "kit/tone_colors.h"

#include <QPainter>

Spinner::Spinner(int size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(ToneColors::color(Tone::info))
{
    setObjectName(QStringLiteral("spinner"));
    setAccessibleName(QStringLiteral("Memuat"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Eight degrees every 16 ms makes a full turn in 45 ticks, about 0.72 seconds.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A ninth of the size, but at least 2: size 32 gives about 3.6, size 16 gives 2.
    const qreal pen = std::max(2.0, m_size / 9.0);
    // Inset by the pen width, since a stroke lies half outside its outline and would be cut off at
    // the edge.
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QColor track = m_color;
    track.setAlphaF(0.2);
    painter.setPen(QPen(track, pen));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the negated angle turns the
    // arc clockwise. The arc spans 100 degrees.
    painter.drawArc(box, -m_angle * 16, 100 * 16);
}

void Spinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}
