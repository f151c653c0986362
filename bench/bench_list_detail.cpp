// The activity tab as a list with a request's detail beside it, in the signed-in window against the
// demo hub with 2,000 extra requests: choosing another request with the keyboard, and resizing the
// window across the width where the list and the detail part, against a bare Qt window resized the
// same way in the same run. Times are the UI thread's own processor time where the host could blur
// the clock.
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "kit/app_style.h"
#include "kit/card_list_view.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "screens/default_shell_pages.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "session/shell_rules.h"
#include "timed_application.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Bench;

namespace {

constexpr int extraRequests = 2000;
constexpr int choices = 20;
constexpr int resizes = 20;
// The layout parts at 1,100 px of its own, 1,348 px of a window with the side rail.
constexpr int wideWindow = 1400;
constexpr int narrowWindow = 1300;

// What the next pass of the event loop does, up to the window's frame (posted at low priority, so last).
void untilFramePainted(QWidget* window)
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

// Checks every frame the window paints.
class FrameCheck : public QObject
{
public:
    explicit FrameCheck(std::function<bool()> hasContent)
        : m_hasContent(std::move(hasContent))
    {}

    int frames = 0;
    int framesWithoutContent = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            ++frames;
            framesWithoutContent += m_hasContent() ? 0 : 1;
        }
        return false;
    }

private:
    std::function<bool()> m_hasContent;
};

// The yardstick: a top-level window that only fills itself.
class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().window()); }
};

// The UI thread's processor time of each resize, up to its frame, alternating between the widths.
QList<double> resizeCosts(QWidget* window, const ThreadTime& time, const std::function<void(int)>& after = {})
{
    QList<double> costs;
    for (int step = 0; step < resizes; ++step) {
        const int width = step % 2 == 0 ? narrowWindow : wideWindow;
        const ThreadTime::Reading before = time.now();
        window->resize(width, 900);
        untilFramePainted(window);
        costs.append(time.now().ran - before.ran);
        if (after) {
            after(width);
        }
    }
    return costs;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    AppStyle::apply(app);
    std::printf("bench_list_detail: the activity tab with %d requests and a request beside it, against sarvento_hub\n",
                extraRequests);

    BenchHub hub;
    if (!hub.start({QStringLiteral("--bulk-requests"), QString::number(extraRequests)})) {
        return 1;
    }
    const QString staff = QStringLiteral("staff@sarvento.co.id");
    const QJsonObject signedIn = runSync(ApiService::login(staff, hub.hub.password(staff)));
    MainWindow window(new Screen(QStringLiteral("Mulai")), DefaultShellPages::factory());
    window.session()->open(AppUser::fromApi(signedIn.value(QStringLiteral("user")).toObject()));
    window.resize(wideWindow, 900);
    window.show();
    auto* shell = qobject_cast<StaffMainShell*>(window.navigation()->top());
    shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(shell->page(ShellTab::Activity));
    settleAndPaint(activity->page(), &window, hub.network);
    ListDetailLayout* layout = activity->listDetail();
    CardListView* list = activity->ownList();
    std::printf("  (%lld own requests; the list and the detail side by side: %s)\n",
                static_cast<long long>(list->model()->rowCount()), layout->isWide() ? "yes" : "no");

    // The newest request carries 20 photos; the choice starts below it and moves down one at a time.
    const ThreadTime time;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(4, 0));
    QList<double> walls;
    QList<double> cpus;
    for (int choice = 0; choice < choices; ++choice) {
        ThreadTime::Reading atReply;
        const auto connection = QObject::connect(&hub.network, &QNetworkAccessManager::finished, activity,
                                                 [&atReply, &time] { atReply = time.now(); });
        QTest::keyClick(list, Qt::Key_Down);
        auto* detail = qobject_cast<RequestDetailScreen*>(layout->detail());
        QSignalSpy settled(detail->page(), &LoadablePage::settled);
        if (!settled.wait(60000)) {
            std::fprintf(stderr, "the detail did not settle\n");
            return 1;
        }
        QObject::disconnect(connection);
        FrameWatch frame;
        window.installEventFilter(&frame);
        untilFramePainted(&window);
        if (!frame.painted) {
            window.repaint();
        }
        const ThreadTime::Reading painted = time.now();
        walls.append(painted.wall - atReply.wall);
        cpus.append(painted.ran - atReply.ran);
    }
    report("choosing another request: reply to painted, median", median(walls), "ms", 50);
    report("choosing another request: reply to painted, worst", worst(walls), "ms", 50);
    report("choosing another request: UI-thread CPU, worst", worst(cpus), "ms", 50);

    // A bare window first, resized the same way: what Qt and the system cost for a resize alone.
    BareWindow bare;
    bare.resize(wideWindow, 900);
    bare.show();
    // Until the system showed it, Qt paints nothing: a resize would cost next to nothing.
    if (!QTest::qWaitForWindowExposed(&bare)) {
        std::fprintf(stderr, "the bare window was never shown\n");
        return 1;
    }
    untilFramePainted(&bare);
    const QList<double> bareCosts = resizeCosts(&bare, time);
    bare.hide();

    const QPointer<Screen> detail = layout->detail();
    // A frame has content when the request shows, laid out, on a screen that fills the window, and
    // the list beside it is more than a sliver.
    const auto hasContent = [&window, &detail, list] {
        const QWidget* top = window.navigation()->top();
        auto* shown = qobject_cast<RequestDetailScreen*>(detail.data());
        return shown && shown->isVisible() && shown->width() > 200 &&
               shown->page()->state() == LoadablePage::State::Ready && shown->page()->content()->isVisible() &&
               top->width() == window.navigation()->width() && (!list->isVisible() || list->width() > 200);
    };
    FrameCheck check(hasContent);
    window.installEventFilter(&check);
    int wrongState = 0;
    const QList<double> costs = resizeCosts(&window, time, [&](int width) {
        const bool wide = width == wideWindow;
        wrongState +=
            layout->isListAside() == wide || layout->isDetailPushed() || layout->detail() != detail.data() ? 1 : 0;
    });
    window.removeEventFilter(&check);
    report("resize across the split, over a bare one: median", median(costs) - median(bareCosts), "ms", 16);
    report("resize across the split, over a bare one: worst", worst(costs) - median(bareCosts), "ms", 16);
    report("frames without content while resizing", check.framesWithoutContent, "", 0);
    // What the style sheet adds to the same resizes.
    app.setStyleSheet(QString());
    const QList<double> plain = resizeCosts(&window, time);
    // Narrowing hides the list; widening paints it and the detail at a new width.
    QList<double> narrowing;
    QList<double> widening;
    for (qsizetype step = 0; step < costs.size(); ++step) {
        (step % 2 == 0 ? narrowing : widening).append(costs.at(step));
    }
    std::printf("  (a bare window's resize %.2f ms, worst %.2f ms, the machine's own spread; narrowing %.2f ms and "
                "widening %.2f ms, medians)\n",
                median(bareCosts), worst(bareCosts), median(narrowing), median(widening));
    std::printf("  (%d frames checked, %d resizes ending in the wrong arrangement; without the style sheet the same "
                "resizes take %.2f ms, median)\n",
                check.frames, wrongState, median(plain));
    return 0;
}
