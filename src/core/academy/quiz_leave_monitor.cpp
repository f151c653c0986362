/*
 * Stamps the moment a watched window is left and, when it resumes, gives the seconds away if they
 * reach the limit.
 */
#include "academy/quiz_leave_monitor.h"

#include <utility>

std::optional<qint64> QuizLeaveMonitor::notify(WindowState state, const QDateTime& now, bool watching)
{
    switch (state) {
    case WindowState::inactive:
    case WindowState::hidden:
    case WindowState::paused:
        // Several of these states can follow one another in one absence. Only the first sets the
        // time, so the absence is measured from its start.
        if (watching && !m_leftAt) {
            m_leftAt = now;
        }
        return std::nullopt;
    case WindowState::resumed: {
        const std::optional<QDateTime> leftAt = std::exchange(m_leftAt, std::nullopt);
        if (!watching || !leftAt) {
            return std::nullopt;
        }
        // Integer division drops the fraction: 1999 ms counts as 1 second and is no violation,
        // 2000 ms counts as 2 and is one.
        const qint64 away = leftAt->msecsTo(now) / 1000;
        if (away < shortestViolationSeconds) {
            return std::nullopt;
        }
        return away;
    }
    case WindowState::detached:
        break;
    }
    return std::nullopt;
}
