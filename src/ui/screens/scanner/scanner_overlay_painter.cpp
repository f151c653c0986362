/*
 * Dims the picture around a centred square and outlines that square. The hole and the outline both
 * come from frame(), so they coincide.
 */
#include "screens/scanner/scanner_overlay_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal frameShare = 0.7;
constexpr qreal cornerRadius = 24;
constexpr qreal dimOpacity = 0.42;
constexpr qreal outlineWidth = 3;

} // namespace

QRectF ScannerOverlayPainter::frame(const QRectF& body)
{
    // The shorter side keeps the square inside the body: 400 by 300 gives 0.7 * 300 = 210.
    const qreal side = frameShare * std::min(body.width(), body.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(body.center());
    return square;
}

void ScannerOverlayPainter::paint(QPainter& painter, const QRectF& body)
{
    const QRectF square = frame(body);
    QPainterPath outside;
    // Points in the square lie inside both shapes, so the odd-even rule leaves them unfilled.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(body);
    outside.addRoundedRect(square, cornerRadius, cornerRadius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor dim(Qt::black);
    dim.setAlphaF(dimOpacity);
    painter.fillPath(outside, dim);
    painter.setPen(QPen(QColor(Qt::white), outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square, cornerRadius, cornerRadius);
    painter.restore();
}
