/*
 * Covers a whole window with a dim layer and a panel on top. The overlay lives from open to a
 * single finish, which hides it, emits the result and schedules its deletion; exec wraps the same
 * path for a coroutine. It follows the window's resizes through an event filter.
 */
#include "overlay.h"

#include "finished_awaiter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Overlay::Overlay(QWidget* inWindow)
    : QWidget(inWindow->window())
    , m_panel(new QWidget(this))
{
    m_panel->setObjectName(QStringLiteral("overlayPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    parentWidget()->installEventFilter(this);
    hide();
}

void Overlay::open()
{
    m_open = true;
    setGeometry(parentWidget()->rect());
    placePanel();
    show();
    raise();
    setFocus();
    opened();
}

QCoro::Task<QVariant> Overlay::exec()
{
    open();
    co_return co_await FinishedAwaiter<Overlay>(this);
}

void Overlay::finish(const QVariant& result)
{
    if (!m_open) {
        return;
    }
    // Cleared before the signal, so a receiver that calls finish again does not emit a second
    // result.
    m_open = false;
    hide();
    Q_EMIT finished(result);
    // Deletion waits for the event loop, so code still running on the overlay after the signal
    // does not lose it.
    deleteLater();
}

void Overlay::placePanel()
{
    m_panel->setGeometry(panelGeometry());
}

bool Overlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void Overlay::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()) && m_dismissible) {
        finish();
    }
    // Accepted in every case, so a press does not travel on to the window below.
    event->accept();
}

void Overlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_dismissible) {
            finish();
        }
        // Escape stops here even when the overlay may not be dismissed, so it cannot act on the
        // window behind.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Overlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 23, 42, 110));
}
