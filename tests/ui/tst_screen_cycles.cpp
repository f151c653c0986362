/*
 * Opens and closes the shell's tabs and thirteen pushed screens over many rounds, then checks that
 * memory has hardly grown and that no warning about a vanished object was logged. A trainee signs
 * in against the hub, whose answers supply the ids that the detail screens need. Warm-up rounds
 * run before the first memory reading, the counted rounds before the second, so the difference
 * shows what the rounds themselves left behind. The message handler installed before the test
 * gathers suspect warnings in a static list, which the test reads last.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "json_reader.h"
#include "kit/loadable_page.h"
#include "screen_harness.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_screens.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/home/staff_home_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/profile/employee_profile_page.h"
#include "screens/profile/help_page.h"
#include "screens/profile/security_page.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/settings/app_settings_page.h"
#include "screens/web/web_view_screen.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h.
#include <psapi.h>
#else
#include <unistd.h>
#endif

#ifdef __SANITIZE_ADDRESS__
// From the sanitizers' allocator interface; GCC ships the library without its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using Role = ScreenHarness::Role;

namespace {

constexpr int cycles = 50;

// The resident set; under AddressSanitizer the heap's blocks in use, since its quarantine keeps what
// was freed resident on purpose.
double memoryInUseMegabytes()
{
#ifdef __SANITIZE_ADDRESS__
    return double(__sanitizer_get_current_allocated_bytes()) / (1024 * 1024);
#elif defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
        return 0;
    }
    return double(counters.WorkingSetSize) / (1024 * 1024);
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // The second field of statm is the resident set in pages, not bytes: 25600 pages of 4096 bytes
    // make 100 MB.
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
#endif
}

// Warnings that say an object was used after it went, or a reply came for a screen no longer there.
QStringList& lateWarnings()
{
    static QStringList warnings;
    return warnings;
}

// Null until initTestCase stores what qInstallMessageHandler returned. watchWarnings calls through
// it unchecked, and cleanupTestCase puts it back.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void watchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QStringList signs{QStringLiteral("destroyed"), QStringLiteral("deleted"),   QStringLiteral("dangling"),
                                   QStringLiteral("late"),      QStringLiteral("no longer"), QStringLiteral("after")};
    // Debug and info lines are left out, which also keeps this test's own memory line, with its
    // word "after", from counting as a sign.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        for (const QString& sign : signs) {
            if (message.contains(sign, Qt::CaseInsensitive)) {
                lateWarnings().append(message);
                // One entry per message, even when it holds several signs.
                break;
            }
        }
    }
    // The message goes on to the former handler whether or not it was noted, so the test log stays
    // complete.
    previousHandler()(type, context, message);
}

// Waits for the loadable pages below the widget, one after another, while they load or refresh. A
// page still busy after 15 seconds does not fail the test here; the wait moves on to the next one.
void waitForQuiet(QWidget* screen)
{
    for (LoadablePage* page : screen->findChildren<LoadablePage*>()) {
        QElapsedTimer clock;
        clock.start();
        while ((page->state() == LoadablePage::State::Loading || page->isRefreshing()) && clock.elapsed() < 15000) {
            // qWait runs the event loop, without which the replies that end the loading could not
            // be handled.
            QTest::qWait(5);
        }
    }
}

} // namespace

// The whole program: every screen reachable from the shell opened and closed again and again leaves no
// memory behind and no reply for a screen that went.
class TestScreenCycles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyScreenOpensAndClosesWithoutLeaks();
};

void TestScreenCycles::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    previousHandler() = qInstallMessageHandler(watchWarnings);
}

void TestScreenCycles::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler());
}

void TestScreenCycles::everyScreenOpensAndClosesWithoutLeaks()
{
    ScreenHarness harness;
    StaffMainShell* shell = harness.signIn(Role::Trainee);
    QVERIFY(shell);
    const qint64 request =
        runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).value(0).value("id").toInteger();
    const QJsonObject academy = runSync(ApiService::dashboard()).value("data").toObject().value("academy").toObject();
    const QJsonObject session = Json::mapList(academy.value("upcoming_sessions")).value(0);
    const qint64 batch = session.value("batch_id").toInteger();
    const qint64 classSession = session.value("id").toInteger();
    // An empty list or a missing member reads as 0 through the whole chain above, so absent test
    // data stops the test here instead of opening detail screens for id 0.
    QVERIFY(request > 0 && batch > 0 && classSession > 0);
    const AppUser user = shell->currentUser();

    // Factories rather than screens, because a closed screen is not used again: every round makes
    // its own. The ids and the user are captured by value.
    const QList<std::function<Screen*()>> screens{
        [=] { return new RequestDetailScreen(request); },
        [] { return new PitRequestFormScreen; },
        [] { return new KasbonProductRequestFormScreen; },
        [] { return AcademyScreens::overview(); },
        [=] { return AcademyScreens::trainingDetail(batch); },
        [=] { return AcademyDestinations::quiz(classSession); },
        [=] { return AcademyDestinations::trainerSession(classSession); },
        [] { return MeetingScreens::list(); },
        [] { return new WebViewScreen(QStringLiteral("Helpdesk"), QStringLiteral("https://hub.example/app")); },
        [=] { return new EmployeeProfilePage(user); },
        [] { return new SecurityPage; },
        [] { return new HelpPage; },
        [] { return new AppSettingsPage; },
    };
    NavigationStack* stack = harness.window()->navigation();
    const auto round = [&] {
        // Home comes last so that the screens below are pushed over it and return to it.
        for (const int tab : {1, 2, 3, 4, 0}) {
            shell->selectTab(tab);
            waitForQuiet(shell->page(tab));
        }
        for (const auto& make : screens) {
            Screen* screen = make();
            // The push is started and not awaited, since this same function closes the screen two
            // lines on.
            AsyncTask::start(stack->push(screen));
            waitForQuiet(screen);
            stack->back();
            // The home reloads for what it opened; the next screen goes over a settled page.
            waitForQuiet(shell->page(ShellTab::Home));
        }
        // Carries out the pending deleteLater calls now, so that objects dropped in this round do
        // not pile up into the next or into the memory reading.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The first rounds fill the caches of fonts, icons and styles.
    for (int i = 0; i < 3; ++i) {
        round();
    }
    // Gives replies and timers still under way time to finish before the baseline is taken.
    QTest::qWait(200);
    const double before = memoryInUseMegabytes();
    for (int i = 0; i < cycles; ++i) {
        round();
    }
    QTest::qWait(200);
    // The wait may have queued further deletions; they are carried out before the second reading.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double after = memoryInUseMegabytes();
    qInfo("memory in use %.1f MB before, %.1f MB after %d rounds", before, after, cycles);
    // Fifty rounds of thirteen screens make 650 openings, so 5 MB allows about 100 KB a round. A
    // screen that kept 200 KB each time would add about 10 MB and fail; shrinking memory passes.
    QVERIFY2(after - before <= 5.0, qPrintable(QStringLiteral("grew by %1 MB").arg(after - before)));
    // The list is never cleared, so warnings from the warm-up rounds count too.
    QVERIFY2(lateWarnings().isEmpty(), qPrintable(lateWarnings().join(u'\n')));
}

QTEST_MAIN(TestScreenCycles)
#include "tst_screen_cycles.moc"
