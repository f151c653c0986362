// The home tab: a leader's dashboard with 100 requests waiting, from a scripted server, from the reply to
// the painted dashboard and through a reload; then the shell against the demo hub with every tab and one
// screen of each kind opened.
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "hub_process.h"
#include "kit/state_card.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_screens.h"
#include "screens/default_shell_pages.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/home/dashboard_columns.h"
#include "screens/home/staff_home_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/web/web_view_screen.h"
#include "test_http_server.h"
#include "timed_application.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Bench;

namespace {

// Measures the home screen twice over. First a local server plays back queued replies, and the
// reload of a dashboard is timed from its last reply to the painted frame while a signal handler
// and a timer watch for placeholders and for frames that lack the dashboard. Then a real hub
// serves a signed-in shell, whose tabs and a set of pushed screens are opened one after another
// before the resident memory is read. Each half sets up the shared service client for itself and
// releases it before its network objects go away, so the halves must run in sequence.
constexpr int waitingRequests = 100;

QByteArray leaderDashboard()
{
    QByteArray waiting;
    for (int i = 0; i < waitingRequests; ++i) {
        // The comma goes before each entry but the first, which keeps the array valid JSON. The
        // types alternate with i, so each of the two holds half of the requests, 50 of 100, as the
        // active_by_type counts below state; an odd number would break that match.
        waiting += (i ? "," : "") + QByteArray(R"({"id": )") + QByteArray::number(1000 + i) + R"(, "type_label": ")" +
                   (i % 2 ? "PIT" : "Kasbon Produk") + R"(", "ticket_no": "HD-2026-)" + QByteArray::number(i) +
                   R"(", "branch_name": "Jakarta Pusat", "status": "waiting_area_manager",)"
                   R"( "status_label": "Menunggu Area Manager"})";
    }
    const QByteArray half = QByteArray::number(waitingRequests / 2);
    return R"({"success": true, "data": {"apps": [)"
           R"({"slug": "pit", "name": "PIT", "icon": "wallet"}, {"slug": "kasbon-product", "name": "Kasbon"},)"
           R"( {"slug": "helpdesk", "name": "Helpdesk"}, {"slug": "payroll", "name": "Slip Gaji"}],)"
           R"( "summary": {"has_helpdesk_approval": true, "need_action": )" +
           QByteArray::number(waitingRequests) +
           R"(, "active_requests": 3, "new_info": 2, "active_apps": 4},)"
           R"( "announcements": [{"category": "Urgent", "title": "Libur", "body": "Kantor tutup."}],)"
           R"( "recent_requests": [{"id": 1, "type_label": "PIT", "status": "approved"}],)"
           R"( "active_by_type": [{"label": "PIT", "count": )" +
           half + R"(}, {"label": "Kasbon Produk", "count": )" + half + R"(}], "need_action_requests": [)" + waiting +
           R"(], "academy": {"meetings": [{"title": "Rapat Cabang", "status_key": "upcoming"}]}}})";
}

// Used twice: queued as a server reply ahead of each dashboard, and parsed for the user the screen
// is built with, so both describe the same leader.
const QByteArray leaderUser =
    R"({"user": {"id": 2, "name": "Andi Wijaya", "roles": ["area_manager"], "capabilities": {}}})";

// From the dashboard reply to the end of the frame that shows it: wall time and the UI thread's own time.
struct Painted
{
    double wall = 0;
    double cpu = 0;
};

Painted settleAndPaintTimed(StaffHomeScreen* home, QWidget* window, QNetworkAccessManager& network)
{
    ThreadTime thread;
    // A starting value, replaced each time a reply finishes. After the wait it holds the moment of
    // the last reply before the page settled, so earlier replies of the same load are left out of
    // the figure.
    ThreadTime::Reading atReply = thread.now();
    const auto connection =
        QObject::connect(&network, &QNetworkAccessManager::finished, home, [&] { atReply = thread.now(); });
    // The spy sees what is emitted from here on, so callers have to come here before the load they
    // started can settle.
    QSignalSpy settled(home->page(), &LoadablePage::settled);
    if (!settled.wait(60000)) {
        std::fprintf(stderr, "the home did not settle\n");
    }
    QObject::disconnect(connection);
    // Layout work is still in the queue when the page settles. Delivering it now counts it in the
    // result and lets the repaint show the final arrangement.
    QCoreApplication::sendPostedEvents();
    window->repaint();
    const ThreadTime::Reading done = thread.now();
    return {done.wall - atReply.wall, done.ran - atReply.ran};
}

int timedDashboard()
{
    TestHttpServer server;
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    configureService(server.baseUrl(), &network, &store);
    const QByteArray dashboard = leaderDashboard();
    // The first load warms the caches of the style and the fonts; the second is the one measured.
    for (int i = 0; i < 2; ++i) {
        server.enqueue(ScriptedReply::json(200, leaderUser));
        server.enqueue(ScriptedReply::json(200, dashboard));
    }
    const AppUser user =
        AppUser::fromApi(QJsonDocument::fromJson(leaderUser).object().value(QStringLiteral("user")).toObject());
    auto* home = new StaffHomeScreen(user);
    MainWindow window(home, DefaultShellPages::factory());
    window.resize(1280, 800);
    window.show();
    settleAndPaintTimed(home, &window, network);

    // A reload of a home on show: count the redraws that show placeholders, and frames without the dashboard.
    int placeholderRedraws = 0;
    int redraws = 0;
    // Connected after the first load has settled, so the placeholders of that load are not
    // counted.
    QObject::connect(home, &StaffHomeScreen::redrawn, home, [&] {
        ++redraws;
        bool loadingCards = false;
        for (const StateCard* card : home->findChildren<StateCard*>(QStringLiteral("loadingCard"))) {
            // Asks whether the card would show if the home did, so a card inside a hidden
            // container does not count, whatever the state of the window.
            loadingCards = loadingCards || card->isVisibleTo(home);
        }
        // The sum takes the whole condition before the question mark, so a redraw counts once even
        // when the home is loading and also shows a loading card.
        placeholderRedraws += home->isLoading() || loadingCards ? 1 : 0;
    });
    int framesWithoutDashboard = 0;
    QTimer frames;
    // Fires while settleAndPaintTimed runs the event loop, and forces a frame each time, so a
    // short gap in which the dashboard is hidden can be caught between the reload's start and its
    // end.
    QObject::connect(&frames, &QTimer::timeout, home, [&] {
        window.repaint();
        framesWithoutDashboard += home->dashboard()->isVisibleTo(home) ? 0 : 1;
    });
    frames.start(1);
    home->loadHome();
    const Painted painted = settleAndPaintTimed(home, &window, network);
    frames.stop();
    report("leader dashboard, 100 waiting: reply to painted (UI thread)", painted.cpu, "ms", 50);
    std::printf("  (%.2f ms by the clock)\n", painted.wall);
    report("reload: redraws with loading placeholders", placeholderRedraws, "", 0);
    report("reload: frames without the dashboard", framesWithoutDashboard, "", 0);
    std::printf("  (%d redraw for the reload)\n", redraws);
    window.close();
    // The service was given pointers to the network and the store, which are locals here, so it is
    // reset before they are destroyed.
    ApiService::configure({});
    return 0;
}

void waitForQuiet(QWidget* screen)
{
    for (LoadablePage* page : screen->findChildren<LoadablePage*>()) {
        // Each page gets its own 15 seconds, and the function returns when they run out as well.
        // Three pages that stay busy would hold it up for 45 seconds.
        QElapsedTimer clock;
        clock.start();
        while ((page->state() == LoadablePage::State::Loading || page->isRefreshing()) && clock.elapsed() < 15000) {
            // Keeps the event loop running, without which no reply could arrive and the state
            // would not change.
            QTest::qWait(10);
        }
    }
}

int shellMemory()
{
    Bench::BenchHub bench;
    if (!bench.start()) {
        return 1;
    }
    const QString email = QStringLiteral("trainee@sarvento.co.id");
    const QJsonObject reply = runSync(ApiService::login(email, bench.hub.password(email)));
    // On an empty list value(0) gives an empty object, whose id reads as 0.
    const qint64 request =
        runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).value(0).value(QStringLiteral("id")).toInteger();
    const QJsonObject academy = runSync(ApiService::dashboard())
                                    .value(QStringLiteral("data"))
                                    .toObject()
                                    .value(QStringLiteral("academy"))
                                    .toObject();
    // One session supplies the ids for three of the screens below: its batch for the training, its
    // own id for the quiz and the trainer's session.
    const QJsonObject session = academy.value(QStringLiteral("upcoming_sessions")).toArray().first().toObject();
    MainWindow window(new Screen(QStringLiteral("Mulai")), DefaultShellPages::factory());
    NavigationStack* stack = window.navigation();
    // Opening the session has to come before the cast below, which expects the staff shell on top
    // of the stack in place of the plain starting screen.
    window.session()->open(AppUser::fromApi(reply.value(QStringLiteral("user")).toObject()));
    window.resize(1280, 720);
    window.show();
    auto* shell = qobject_cast<StaffMainShell*>(stack->top());
    // Tab 0 comes last, so the shell is back on it when the screens are pushed.
    for (const int tab : {1, 2, 3, 4, 0}) {
        shell->selectTab(tab);
        waitForQuiet(shell->page(tab));
    }
    const QList<Screen*> screens{
        new RequestDetailScreen(request),
        new PitRequestFormScreen,
        new KasbonProductRequestFormScreen,
        AcademyScreens::overview(),
        AcademyScreens::trainingDetail(session.value(QStringLiteral("batch_id")).toInteger()),
        AcademyDestinations::quiz(session.value(QStringLiteral("id")).toInteger()),
        AcademyDestinations::trainerSession(session.value(QStringLiteral("id")).toInteger()),
        MeetingScreens::list(),
        new WebViewScreen(QStringLiteral("Helpdesk"), QStringLiteral("https://hub.example/app")),
    };
    // Nothing is popped between the pushes, so all nine screens are still on the stack when the
    // memory is read. Waiting after each one lets its data load before the next covers it.
    for (Screen* screen : screens) {
        AsyncTask::start(stack->push(screen));
        waitForQuiet(screen);
    }
    QTest::qWait(300);
    report("resident memory: shell, every tab, a screen of each kind", residentMegabytes(), "MB", 90);
    window.close();
    // Has to run before bench goes out of scope, since the service client points at its network
    // and store.
    releaseServices();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    std::printf("bench_home: the home's dashboards, from a scripted server and against sarvento_hub\n");
    if (const int failed = timedDashboard()) {
        return failed;
    }
    return shellMemory();
}
