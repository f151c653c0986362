#include "kit/diagonal_gradient.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// How many pixels to the right in the first line a pixel has its colour, this many lines further down.
int shiftOf(const QSize& size, int line)
{
    return int(std::lround(line * double(size.height() - 1) / double(size.width() - 1)));
}

} // namespace

DiagonalGradient::DiagonalGradient(const QColor& from, const QColor& to)
    : m_from(from)
    , m_to(to)
{}

void DiagonalGradient::paint(QPainter& painter, const QRect& rect, const QRect& exposed)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    // Copied lines meet device pixels one to one only without scaling.
    const bool copyable = painter.device()->devicePixelRatio() == 1 && painter.transform().isIdentity() &&
                          rect.width() > 1 && rect.height() > 1;
    if (!copyable) {
        painter.fillRect(rect, gradient);
        return;
    }
    const QSize size = rect.size();
    if (m_lineFor != size) {
        m_line = QImage(size.width() + shiftOf(size, size.height() - 1), 1, QImage::Format_RGB32);
        QPainter line(&m_line);
        line.translate(-rect.topLeft());
        line.fillRect(QRect(rect.topLeft(), m_line.size()), gradient);
        m_lineFor = size;
    }
    const QRect area = exposed & rect;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int left = area.left() - rect.left() + shiftOf(size, y - rect.top());
        painter.drawImage(QPoint(area.left(), y), m_line, QRect(left, 0, area.width(), 1));
    }
}
