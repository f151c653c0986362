// An application for the benchmarks of screens that times every task of the UI thread.
#pragma once

#include "bench_support.h"
#include "kit/loadable_page.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>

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

// Waits for the page's next settled load; from the moment the last hub reply of it arrived to the
// end of the frame that shows it.
inline double settleAndPaint(LoadablePage* page, QWidget* window, QNetworkAccessManager& network)
{
    QElapsedTimer sinceReply;
    const auto connection =
        QObject::connect(&network, &QNetworkAccessManager::finished, page, [&sinceReply] { sinceReply.restart(); });
    QSignalSpy settled(page, &LoadablePage::settled);
    if (!settled.wait(60000)) {
        std::fprintf(stderr, "the page did not settle\n");
    }
    QObject::disconnect(connection);
    // The layout the new content asked for, then the frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->repaint();
    return milliseconds(sinceReply);
}

} // namespace Bench
