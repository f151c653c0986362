#include "screens/scanner/window_aside.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace {

// Compositors fade a hidden window out; their animations are over well within this time.
constexpr std::chrono::milliseconds settleTime{300};

} // namespace

WindowAside::WindowAside(QWidget* widget)
    : m_window(widget ? widget->window() : nullptr)
    , m_focus(m_window ? m_window->focusWidget() : nullptr)
{}

WindowAside::~WindowAside()
{
    comeBack();
}

QCoro::Task<> WindowAside::leave()
{
    if (m_away || !m_window || !m_window->isVisible() || m_window->isMinimized()) {
        co_return;
    }
    m_away = true;
    m_window->hide();
    co_await QCoro::sleepFor(settleTime);
}

void WindowAside::comeBack()
{
    if (!m_away) {
        return;
    }
    m_away = false;
    if (!m_window) {
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (m_focus && m_focus->window() == m_window) {
        m_focus->setFocus(Qt::OtherFocusReason);
    }
}
