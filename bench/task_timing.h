// An application that times every task its UI thread runs from the event loop.
#pragma once

#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <ctime>

namespace Bench {

// Times every event the UI thread handles from its event loop, with all that handling sets off (a
// coroutine it resumes, a repaint of the window): the longest such task is the longest the program
// could not react. Time the system gives to other threads and processes between tasks is not a task.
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
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMilliseconds();
        const bool handled = Application::notify(receiver, event);
        const double took = milliseconds(timer);
        if (took > longestTask) {
            longestTask = took;
            longestTaskCpu = threadCpuMilliseconds() - cpuBefore;
        }
        --m_depth;
        return handled;
    }

    // The longest single task until the condition holds (or the time is up).
    template<typename Done>
    double longestTaskUntil(Done done, int timeoutMs)
    {
        longestTask = 0;
        longestTaskCpu = 0;
        QElapsedTimer overall;
        overall.start();
        while (!done() && overall.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return longestTask;
    }

    double longestTask = 0;
    // Of the longest task, the time this thread ran; the rest it waited for the processor or a lock.
    double longestTaskCpu = 0;

private:
    static double threadCpuMilliseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    int m_depth = 0;
};

} // namespace Bench
