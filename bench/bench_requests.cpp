// The request screens against the demo hub with 2,000 extra requests: the activity tab's first frame,
// scrolling and memory, and a request detail with 20 photos.
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "kit/card_list_view.h"
#include "kit/loadable_page.h"
#include "kit/network_image.h"
#include "kit/screen.h"
#include "screens/default_shell_pages.h"
#include "screens/requests/attachment_tile.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "timed_application.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace Bench;

namespace {

// Loads one requests screen twice in the same window, first for an account without requests and
// then for one with thousands, so that the difference in memory is the cost of the list. The
// filled list is then scrolled, and the request in its first row is opened over it to time the
// arrival of its thumbnails. The order matters: the baseline needs the empty list, and the detail
// takes its id from the filled one.
constexpr int extraRequests = 2000;

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    std::printf("bench_requests: the activity tab with %d requests and a detail with 20 photos, against sarvento_hub\n",
                extraRequests);

    BenchHub hub;
    if (!hub.start({QStringLiteral("--bulk-requests"), QString::number(extraRequests)})) {
        return 1;
    }
    // The hub owns this manager and is declared before the window, so it is destroyed after the
    // window and its screens.
    QNetworkAccessManager& network = hub.network;

    // The tab first as an account without requests, then loaded again as the one with thousands.
    hub.signIn(QStringLiteral("trainer@sarvento.co.id"));
    auto* activity = new RequestsScreen;
    MainWindow window(activity, DefaultShellPages::factory());
    window.resize(1280, 800);
    window.show();
    settleAndPaint(activity->page(), &window, network);
    // Read after the empty tab has settled and painted, so the window and its first paint are
    // already in the baseline.
    const double emptyMegabytes = residentMegabytes();

    hub.signIn(QStringLiteral("staff@sarvento.co.id"));
    activity->loadRequests();
    report("activity tab: first frame after the reply", settleAndPaint(activity->page(), &window, network), "ms", 100);
    std::printf("  (%lld own requests on the tab)\n", static_cast<long long>(activity->ownModel()->rowCount()));

    QList<double> steps;
    QScrollBar* bar = activity->page()->verticalScrollBar();
    QElapsedTimer timer;
    // The maximum is read again on each pass, so a list that grows while scrolling is followed
    // further down, up to 600 steps. The scroll bar clamps its value, so the last step may be
    // shorter than 120.
    for (int i = 0; i < 600 && bar->value() < bar->maximum(); ++i) {
        timer.restart();
        bar->setValue(bar->value() + 120);
        // Runs the repaint that the new position asks for inside the timed step.
        QCoreApplication::processEvents();
        steps.append(milliseconds(timer));
    }
    std::sort(steps.begin(), steps.end());
    // With 600 sorted steps this takes position 570. On an empty list value() gives 0, while
    // last() may not be called at all, hence the test in the next report.
    report("activity tab: scroll step, 95th percentile", steps.value(qsizetype(steps.size() * 0.95)), "ms", 4);
    report("activity tab: scroll step, worst", steps.isEmpty() ? 0 : steps.last(), "ms", 16);
    report("activity tab: resident memory over the empty tab", residentMegabytes() - emptyMegabytes, "MB", 30);

    // The newest request carries the 20 photos; its detail opens over the tab, as a tap opens it.
    const qint64 photosId = activity->ownModel()->index(0, 0).data(RequestCardModel::RequestId).toLongLong();
    auto* detail = new RequestDetailScreen(photosId);
    AsyncTask::start(window.navigation()->push(detail));
    report("detail with 20 photos: first frame after the reply", settleAndPaint(detail->page(), &window, network), "ms",
           50);
    // Collected after the detail has settled, when its tiles exist. These are plain pointers, so
    // the detail must stay open while they are polled.
    const QList<AttachmentTile*> tiles = detail->findChildren<AttachmentTile*>();
    // A broken image counts as arrived, and so does a tile without a thumbnail; otherwise one
    // failed download would hold the wait for its full 60 seconds. With no tiles the condition is
    // true at once.
    const auto allArrived = [&tiles] {
        return std::all_of(tiles.cbegin(), tiles.cend(), [](AttachmentTile* tile) {
            return !tile->thumbnail() || tile->thumbnail()->state() == NetworkImage::State::Loaded ||
                   tile->thumbnail()->state() == NetworkImage::State::Broken;
        });
    };
    report("detail: longest UI-thread task while thumbnails arrive", app.longestTaskUntil(allArrived, 60000), "ms", 4);
    // Asks the condition again, because the wait also ends at its time limit.
    std::printf("  (%lld tiles, all arrived: %s)\n", static_cast<long long>(tiles.size()), allArrived() ? "yes" : "no");
    return 0;
}
