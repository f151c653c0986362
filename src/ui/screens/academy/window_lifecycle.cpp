/*
 * Sits as an event filter on one window at a time and turns its events into state signals without
 * consuming them. The window is looked up only in attach(), so that has to run again when the
 * widget moves to another one.
 */
#include "screens/academy/window_lifecycle.h"

#include <QEvent>
#include <QWidget>

WindowLifecycle::WindowLifecycle(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
{}

WindowLifecycle::~WindowLifecycle()
{
    detach();
}

void WindowLifecycle::attach()
{
    QWidget* window = m_widget->window();
    if (window == m_window) {
        return;
    }
    // Letting go first keeps the former window from sending states too.
    detach();
    m_window = window;
    m_window->installEventFilter(this);
}

void WindowLifecycle::detach()
{
    // The guarded pointer is null once the window is destroyed, so there is nothing to remove
    // then.
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_window = nullptr;
}

bool WindowLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) {
        return false;
    }
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        Q_EMIT stateChanged(State::inactive);
        break;
    case QEvent::WindowActivate:
        Q_EMIT stateChanged(State::resumed);
        break;
    case QEvent::WindowStateChange:
        // A window restored without being active sends nothing here; its later activation does.
        if (m_window->isMinimized()) {
            Q_EMIT stateChanged(State::hidden);
        } else if (m_window->isActiveWindow()) {
            Q_EMIT stateChanged(State::resumed);
        }
        break;
    case QEvent::Hide:
        Q_EMIT stateChanged(State::paused);
        break;
    case QEvent::Show:
        if (m_window->isActiveWindow()) {
            Q_EMIT stateChanged(State::resumed);
        }
        break;
    case QEvent::Close:
        Q_EMIT stateChanged(State::detached);
        break;
    default:
        break;
    }
    return false;
}
