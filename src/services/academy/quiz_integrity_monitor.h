// Watches a quiz attempt on the clock: from the window's lifecycle states it tells when the participant stayed
// away long enough for the attempt to be reset and reported.
#pragma once

#include "academy/quiz_leave_monitor.h"

#include <optional>

class Clock;

class QuizIntegrityMonitor
{
public:
    using WindowState = QuizLeaveMonitor::WindowState;

    // Without a clock the system's time of day counts.
    explicit QuizIntegrityMonitor(Clock* clock = nullptr);

    // Only an attempt in progress is watched: not while it loads, failed to load, is handed in, has no questions,
    // or while a violation is being handled.
    void setWatching(bool watching) { m_watching = watching; }
    bool isWatching() const { return m_watching; }
    bool isAway() const { return m_leaves.isAway(); }

    // One lifecycle notification now; the whole seconds away when this return is a violation.
    std::optional<qint64> notify(WindowState state);

private:
    Clock* m_clock;
    QuizLeaveMonitor m_leaves;
    bool m_watching = false;
};
