// The signed-in shell against the demo hub: resident memory, CPU while idle with the poller running, and memory
// growth over 720 polls (an hour at the 5-second period).
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "bench_support.h"
#include "freedesktop_notifier.h"
#include "hub_process.h"
#include "preferences_store.h"
#include "screens/default_shell_pages.h"
#include "test_notification_server.h"
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Bench;

namespace {

// The label of the growth figure at the end spells out 720 itself, so the two have to change
// together.
constexpr int polls = 720;
// Two of the poller's 5-second periods, so the idle figure includes the cost of polling.
constexpr int idleSeconds = 10;

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QApplication is built, since that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The poller's debug lines would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("sarvento.notifications.desktop.debug=false"));
    std::printf("bench_shell: the signed-in shell with the desktop poller, against sarvento_hub\n");

    HubProcess hub;
    if (!hub.start()) {
        std::fprintf(stderr, "the hub did not start\n");
        return 1;
    }
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    // The service needs the hub's address before the login below can go out. It is given pointers
    // to the network manager and the store, both locals of main, and is released before main
    // returns.
    configureService(hub.baseUrl(), &network, &store);
    const QJsonObject reply = runSync(ApiService::login(QStringLiteral("leader@sarvento.co.id"),
                                                        hub.password(QStringLiteral("leader@sarvento.co.id"))));

    QTemporaryDir folder;
    // The settings live in a temporary folder, which keeps the user's own preferences out of the
    // run.
    SettingsPreferencesStore preferences(folder.filePath(QStringLiteral("prefs.ini")));
    // The toasts go to a notification server on the session bus (run under dbus-run-session).
    TestNotificationServer notifications;
    if (!notifications.registerOnBus()) {
        std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
        return 1;
    }
    FreedesktopNotifier notifier;
    SystemUrlOpener opener;
    // Takes pointers to three locals and has to come before start() and poll().
    WindowsNotificationService::configure({&notifier, &preferences, &opener});

    MainWindow window(new Screen(QStringLiteral("Mulai")), DefaultShellPages::factory());
    NavigationStack* stack = window.navigation();
    // Opening the session puts the shell on top of the stack; the cast below depends on that
    // order.
    window.session()->open(AppUser::fromApi(reply.value(QStringLiteral("user")).toObject()));
    window.resize(1280, 720);
    window.show();
    auto* shell = qobject_cast<StaffMainShell*>(stack->top());
    // Visits the other tabs and ends on the first, so that the memory figure includes what showing
    // each of them builds.
    for (int tab : {1, 2, 3, 4, 0}) {
        shell->selectTab(tab);
        QTest::qWait(100);
    }
    runSync(WindowsNotificationService::start());
    QTest::qWait(500);
    report("resident memory in the shell", residentMegabytes(), "MB", 70);

    const double cpuBefore = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    idleFor(idleSeconds * 1000);
    // Processor seconds over wall seconds: 0.05 s spent in 10 s gives 0.5 %. The reading covers
    // all threads of this process, but not other processes.
    const double cpuPercent = 100.0 * (cpuSeconds() - cpuBefore) / (milliseconds(idle) / 1000.0);
    report("CPU while idle with the poller (5 s period)", cpuPercent, "%", 1.0);
    // Stopped so that the poller's own timer adds no polls to those driven by hand below.
    WindowsNotificationService::stop();

    // Warm up, then an hour's worth of polls back to back; now and then the hub has something new.
    for (int i = 0; i < 20; ++i) {
        runSync(WindowsNotificationService::poll());
    }
    // Read after the warm-up, so that caches filled by the first polls do not count as growth.
    const double before = residentMegabytes();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < polls; ++i) {
        // True for 0, 120, 240, 360, 480 and 600: six new notifications in the run.
        if (i % 120 == 0) {
            hub.admin({QStringLiteral("--notify"), QStringLiteral("SRV0002"), QStringLiteral("--title"),
                       QStringLiteral("Bench"), QStringLiteral("--message"), QStringLiteral("Notifikasi %1").arg(i)});
        }
        runSync(WindowsNotificationService::poll());
    }
    std::printf("  %d polls took %.1f s\n", polls, milliseconds(timer) / 1000.0);
    report("resident memory growth over 720 polls", residentMegabytes() - before, "MB", 5);
    std::printf("  (%lld desktop notifications shown)\n", static_cast<long long>(notifications.shown.size()));
    notifications.unregisterFromBus();

    // Comes while network and store, which were handed over by pointer, still exist.
    releaseServices();
    return 0;
}
