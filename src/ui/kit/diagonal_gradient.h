// A two-colour gradient from a rectangle's top-left corner to its bottom-right one, drawn from one line.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

class DiagonalGradient
{
public:
    DiagonalGradient(const QColor& from, const QColor& to);

    // Paints the exposed part of what QPainter::fillRect(rect, QLinearGradient(rect.topLeft(),
    // rect.bottomRight())) paints. Each line of such a gradient is the line above it moved sideways, so only
    // one line is worked out pixel by pixel and the others are copied from it.
    void paint(QPainter& painter, const QRect& rect, const QRect& exposed);

private:
    QColor m_from;
    QColor m_to;
    // The rectangle's first line, long enough to give every other line; made again for another size.
    QImage m_line;
    QSize m_lineFor;
};
