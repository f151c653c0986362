/*
 * Paints its own fill across the whole widget rectangle with smoothed round corners; with the pen
 * off, no outline is drawn.
 */
#include "screens/scanner/scanner_panel.h"

#include <QPainter>

ScannerPanel::ScannerPanel(const QColor& fill, int radius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{}

void ScannerPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(rect(), m_radius, m_radius);
}
