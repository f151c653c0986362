// The task-timing application for the benchmarks of screens, and how they wait for a page.
#pragma once

#include "kit/loadable_page.h"
#include "task_timing.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>

namespace Bench {

using TimedApplication = TaskTimingApplication<QApplication>;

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
