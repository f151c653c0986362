/*
 * Stamps each window state with the current time and leaves the decision about absence to
 * QuizLeaveMonitor.
 */
#include "academy/quiz_integrity_monitor.h"

#include "clock.h"

QuizIntegrityMonitor::QuizIntegrityMonitor(Clock* clock)
    : m_clock(clock)
{}

std::optional<qint64> QuizIntegrityMonitor::notify(WindowState state)
{
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    return m_leaves.notify(state, now, m_watching);
}
