/*
 * Keeps the sheet's height as a fraction of the overlay's height and works out the panel's
 * rectangle from it, with the lower edge on the window's. Mouse events on the handle pass through
 * eventFilter() to dragBy(), which changes the fraction and places the panel again, and on release
 * to endDrag(), which may close the sheet. The opening slide moves the same panel, so a drag or a
 * resize stops it first.
 */
#include "kit/bottom_sheet.h"

#include "kit/icon_font.h"
#include "kit/readable_column.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

BottomSheet::BottomSheet(QWidget* inWindow, Heights heights)
    : Overlay(inWindow)
    , m_heights(heights)
    , m_fraction(heights.initial)
    , m_handle(new QWidget(panel()))
    , m_slide(new QPropertyAnimation(panel(), "pos", this))
{
    m_slide->setDuration(180);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    setObjectName(QStringLiteral("bottomSheet"));
    panel()->setProperty("shape", QStringLiteral("sheet"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(20, 10, 20, 20);

    m_handle->setObjectName(QStringLiteral("sheetHandle"));
    m_handle->setCursor(Qt::SizeVerCursor);
    m_handle->setFixedHeight(24);
    auto* handleLayout = new QHBoxLayout(m_handle);
    handleLayout->setContentsMargins(0, 0, 0, 0);
    auto* grip = new QWidget(m_handle);
    grip->setFixedSize(44, 5);
    grip->setAttribute(Qt::WA_StyledBackground);
    grip->setObjectName(QStringLiteral("sheetGrip"));
    auto* close = new QToolButton(m_handle);
    close->setObjectName(QStringLiteral("sheetCloseButton"));
    close->setAccessibleName(QStringLiteral("Tutup"));
    close->setToolTip(QStringLiteral("Tutup"));
    close->setAutoRaise(true);
    close->setIcon(IconFont::icon(Icon::close, ToneColors::color(Tone::neutral), 20));
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    handleLayout->addStretch(1);
    handleLayout->addWidget(grip, 0, Qt::AlignCenter);
    handleLayout->addStretch(1);
    handleLayout->addWidget(close);
    m_handle->installEventFilter(this);
    layout->addWidget(m_handle);

    m_content = new QVBoxLayout;
    layout->addLayout(m_content, 1);
}

QRect BottomSheet::panelGeometry() const
{
    const QRect area = rect();
    // As wide as the window up to the readable width, then centred.
    const int width = std::min(area.width(), ReadableColumn::maximumWidth);
    const int height = int(area.height() * m_fraction);
    return QRect((area.width() - width) / 2, area.height() - height, width, height);
}

void BottomSheet::opened()
{
    const QPoint target = panel()->pos();
    // Starts with the panel's top at the overlay's lower edge, wholly out of view. The end is the
    // position the panel already has, so it must be placed before this runs.
    m_slide->setStartValue(QPoint(target.x(), height()));
    m_slide->setEndValue(target);
    m_slide->start();
}

void BottomSheet::dragBy(qreal distance)
{
    m_slide->stop();
    if (height() <= 0) {
        return;
    }
    // The unclamped value adds up over the drag, so a panel held at a bound moves again only when
    // the pointer has come back. With height 800, minimum 0.4 and fraction 0.5, 160 pixels down
    // give 0.3, shown as 0.4. Another 20 give 0.275, more than 0.1 below the minimum, and
    // endDrag() closes the sheet.
    m_unclamped = m_unclamped.value_or(m_fraction) - distance / height();
    m_fraction = std::clamp(*m_unclamped, m_heights.minimum, m_heights.maximum);
    placePanel();
}

void BottomSheet::endDrag()
{
    const bool pulledDown = m_unclamped && *m_unclamped < m_heights.minimum - 0.1;
    m_unclamped.reset();
    if (pulledDown) {
        finish();
    }
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The slide's end point was worked out for the old window size and would pull the panel
        // back there.
        m_slide->stop();
    }
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Global coordinates, because the handle moves with the panel and a position within it
            // would shift during the drag.
            m_dragFrom = static_cast<QMouseEvent*>(event)->globalPosition().y();
            return true;
        case QEvent::MouseMove:
            if (m_dragFrom) {
                const qreal y = static_cast<QMouseEvent*>(event)->globalPosition().y();
                dragBy(y - *m_dragFrom);
                m_dragFrom = y;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragFrom) {
                m_dragFrom.reset();
                endDrag();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return Overlay::eventFilter(watched, event);
}
