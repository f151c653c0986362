// An application that times every task its UI thread runs from the event loop.
#pragma once

#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

// Where a thread's time went, as far as its system can tell.
class ThreadTime
{
public:
    ThreadTime()
        : m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        m_clock.start();
    }
    ~ThreadTime()
    {
        if (m_schedstat >= 0) {
            ::close(m_schedstat);
        }
    }
    ThreadTime(const ThreadTime&) = delete;
    ThreadTime& operator=(const ThreadTime&) = delete;

    struct Reading
    {
        double wall = 0;
        double ran = 0;
        double queued = 0;
        long sleeps = 0;
    };

    // Of the thread that made this object.
    Reading now() const
    {
        Reading reading;
        reading.wall = double(m_clock.nsecsElapsed()) / 1e6;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        reading.ran = double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        reading.sleeps = usage.ru_nvcsw;
        char text[128];
        const ssize_t size = m_schedstat >= 0 ? ::pread(m_schedstat, text, sizeof text - 1, 0) : -1;
        if (size > 0) {
            text[size] = '\0';
            double onProcessor = 0;
            double waiting = 0;
            if (std::sscanf(text, "%lf %lf", &onProcessor, &waiting) == 2) {
                reading.queued = waiting / 1e6;
            }
        }
        return reading;
    }

    // Time of the span that the system gave to no thread of its own: on a virtual machine, its host
    // took the processor away. Known only for a span in which the thread never slept.
    static double away(const Reading& from, const Reading& to)
    {
        if (to.sleeps != from.sleeps) {
            return 0;
        }
        return std::max(0.0, (to.wall - from.wall) - (to.ran - from.ran) - (to.queued - from.queued));
    }

private:
    int m_schedstat;
    QElapsedTimer m_clock;
};

// Times every event the UI thread handles from its event loop, with all that handling sets off (a
// coroutine it resumes, a repaint of the window): the longest such task is the longest the program
// could not react. Time the system gives to other threads and processes between tasks is not a task.
// Within a task, time in which the virtual machine's host held the processor, so that no thread of
// the system ran, is not the program's: it is taken out of the task and reported on its own.
template<typename Application>
class TaskTimingApplication : public Application
{
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Events of other threads pass through here too; they are not the UI thread's tasks.
        if (m_depth > 0 || QThread::currentThread() != this->thread()) {
            return Application::notify(receiver, event);
        }
        ++m_depth;
        const ThreadTime::Reading before = m_time.now();
        const bool handled = Application::notify(receiver, event);
        const ThreadTime::Reading after = m_time.now();
        const double away = ThreadTime::away(before, after);
        const double took = after.wall - before.wall - away;
        if (took > longestTask) {
            longestTask = took;
            longestTaskCpu = after.ran - before.ran;
            longestTaskQueued = after.queued - before.queued;
        }
        longestAway = std::max(longestAway, away);
        longestByClock = std::max(longestByClock, after.wall - before.wall);
        --m_depth;
        if (m_loop && m_done()) {
            m_loop->quit();
        }
        return handled;
    }

    // The longest single task until the condition holds (or the time is up). The thread waits in an
    // event loop, as the program's does, and so sleeps between tasks; the condition is checked after
    // each task.
    template<typename Done>
    double longestTaskUntil(Done done, int timeoutMs)
    {
        longestTask = 0;
        longestTaskCpu = 0;
        longestTaskQueued = 0;
        longestAway = 0;
        longestByClock = 0;
        if (done()) {
            return longestTask;
        }
        QEventLoop loop;
        m_loop = &loop;
        m_done = done;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        m_loop = nullptr;
        m_done = nullptr;
        return longestTask;
    }

    double longestTask = 0;
    // Of the longest task, the time this thread ran and the time it waited for a processor; the rest
    // it waited for a lock or the system.
    double longestTaskCpu = 0;
    double longestTaskQueued = 0;
    // The longest time taken out of a task because the host held the processor.
    double longestAway = 0;
    // The longest task with nothing taken out.
    double longestByClock = 0;

private:
    ThreadTime m_time;
    int m_depth = 0;
    QEventLoop* m_loop = nullptr;
    std::function<bool()> m_done;
};

} // namespace Bench
