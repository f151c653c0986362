// The task-timing application for the benchmarks of screens, and how they wait for a page.
#pragma once

#include "kit/loadable_page.h"
#include "task_timing.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>

namespace Bench {

using TimedApplication = TaskTimingApplication<QApplication>;

// Notes whether a window painted a frame.
class FrameWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::UpdateRequest;
        return false;
    }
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
    // What the event loop does next: one pass over the posted events in order of priority. The
    // new content's polish, layout, deferred updates and queued calls come first, and the window's
    // update request, which Qt posts at low priority, last: that is the frame.
    FrameWatch frame;
    window->installEventFilter(&frame);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    if (!frame.painted) {
        window->repaint();
    }
    return milliseconds(sinceReply);
}

} // namespace Bench
