// An application for the benchmarks of screens that times every task of the UI thread.
#pragma once

#include "bench_support.h"

#include <QApplication>

#include <algorithm>

namespace Bench {

// Times every event the UI thread handles from its event loop, with all that handling sets off (a
// repaint of the window, say): the longest such task is the longest the window could not react.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0) {
            return QApplication::notify(receiver, event);
        }
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        longestTask = std::max(longestTask, milliseconds(timer));
        --m_depth;
        return handled;
    }

    // The longest single task until the condition holds (or the time is up).
    template<typename Done>
    double longestTaskUntil(Done done, int timeoutMs)
    {
        longestTask = 0;
        QElapsedTimer overall;
        overall.start();
        while (!done() && overall.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return longestTask;
    }

    double longestTask = 0;

private:
    int m_depth = 0;
};

} // namespace Bench
