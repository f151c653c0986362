// Tells from the window's lifecycle notifications when a participant left a watched quiz for too long.
#pragma once

#include <QDateTime>

#include <optional>

class QuizLeaveMonitor
{
public:
    enum class WindowState
    {
        resumed,
        inactive,
        hidden,
        paused,
        detached,
    };

    // Leaving for this many whole seconds or more is a violation.
    static constexpr qint64 shortestViolationSeconds = 2;

    // One notification at the given local time. While not watching, a return only forgets when the window was
    // left. The whole seconds away when this return makes a violation.
    std::optional<qint64> notify(WindowState state, const QDateTime& now, bool watching);

    bool isAway() const { return m_leftAt.has_value(); }

private:
    std::optional<QDateTime> m_leftAt;
};
