/*
 * Gives screen tests a running hub, a service environment and a window. The hub process and its
 * running flag are shared by the whole test binary, while network, credentials and window belong
 * to one harness. A test binary calls startHub() first, since the constructor takes the hub's
 * address; signIn() then logs in through the service and opens the session in the window. The
 * destructor takes this down in a fixed order, because the service points into the harness's own
 * members.
 */
#include "screen_harness.h"
#include "screens/default_shell_pages.h"

#include "api_service.h"
#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "hub_transport.h"

#include <QLabel>
#include <QMetaEnum>
#include <QTest>

namespace {

// Made on the first call and destroyed when the program exits, so every harness meets the same
// process and data.
HubProcess& sharedHub()
{
    static HubProcess process;
    return process;
}

bool& hubRunning()
{
    static bool running = false;
    return running;
}

} // namespace

QString ScreenHarness::email(Role role)
{
    switch (role) {
    case Role::Staff:
        return QStringLiteral("staff@sarvento.co.id");
    case Role::Leader:
        return QStringLiteral("leader@sarvento.co.id");
    case Role::Hrd:
        return QStringLiteral("hrd@sarvento.co.id");
    case Role::Trainee:
        return QStringLiteral("trainee@sarvento.co.id");
    case Role::Trainer:
        return QStringLiteral("trainer@sarvento.co.id");
    case Role::Evaluator:
        break;
    }
    return QStringLiteral("evaluator@sarvento.co.id");
}

bool ScreenHarness::startHub(const QStringList& options)
{
    // While the hub runs, the options of later calls have no effect; after a failed start the next
    // call tries again.
    if (!hubRunning()) {
        hubRunning() = sharedHub().start(options);
    }
    return hubRunning();
}

HubProcess& ScreenHarness::hub()
{
    return sharedHub();
}

bool ScreenHarness::injectFault(const QString& mode, const QString& pathPrefix, int count)
{
    // A prefix of "academy/" becomes the fault path "/api/mobile/academy/".
    const QString output =
        hub().admin({QStringLiteral("--inject-fault"), mode, QStringLiteral("--fault-path"),
                     QStringLiteral("/api/mobile/") + pathPrefix, QStringLiteral("--count"), QString::number(count)});
    return output.startsWith(QLatin1String("fault queued"));
}

bool ScreenHarness::clearFaults()
{
    return hub().admin({QStringLiteral("--clear-faults")}).startsWith(QLatin1String("faults cleared"));
}

ApiService::Timeouts ScreenHarness::defaultTimeouts()
{
    ApiService::Timeouts timeouts;
    timeouts.connect = std::chrono::milliseconds(1000);
    timeouts.receive = std::chrono::milliseconds(3000);
    return timeouts;
}

ScreenHarness::ScreenHarness()
{
    pointAt(hub().baseUrl());
}

void ScreenHarness::pointAt(const QString& baseUrl, ApiService::Timeouts timeouts)
{
    configureService(baseUrl, &m_network, &m_credentials, nullptr, timeouts);
}

ScreenHarness::~ScreenHarness()
{
    WindowsNotificationService::stop();
    // Cancelled requests get a round of events to finish in while the window is still there.
    HubTransport::cancelPendingRequests();
    QCoreApplication::processEvents();
    m_window.reset();
    // Objects given to deleteLater() would wait for an event loop; they are deleted here, before
    // the services are released. The network and credentials go last, as members, after this body
    // has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    releaseServices();
}

MainWindow* ScreenHarness::open(Screen* first)
{
    m_window = std::make_unique<MainWindow>(first, DefaultShellPages::factory());
    m_window->resize(1280, 720);
    m_window->show();
    return m_window.get();
}

StaffMainShell* ScreenHarness::signIn(Role role)
{
    const QString address = email(role);
    QJsonObject reply;
    try {
        // The password always comes from the shared hub, even when pointAt() chose another server.
        reply = runSync(ApiService::login(address, hub().password(address)));
    } catch (const std::exception& error) {
        qWarning("sign-in as %s failed: %s", qPrintable(address), error.what());
        return nullptr;
    }
    if (!m_window) {
        open(new Screen(QStringLiteral("Mulai")));
    }
    m_window->session()->open(AppUser::fromApi(reply.value(QStringLiteral("user")).toObject()));
    return qobject_cast<StaffMainShell*>(m_window->navigation()->top());
}

void ScreenHarness::pushScreen(Screen* screen)
{
    // Starts the push without waiting for its task, so the caller goes on at once.
    AsyncTask::start(m_window->navigation()->push(screen));
}

QString ScreenHarness::labelText(const QWidget* parent, const QString& name)
{
    const auto* label = parent->findChild<const QLabel*>(name);
    return label ? label->text() : QString();
}

bool ScreenHarness::waitFor(LoadablePage* page, LoadablePage::State state, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // The state alone is not enough: a page that shows it while still refreshing is not
        // settled.
        if (page->state() == state && !page->isRefreshing()) {
            return true;
        }
        // Runs the event loop meanwhile, without which no reply would reach the page.
        QTest::qWait(10);
    }
    const QMetaEnum states = QMetaEnum::fromType<LoadablePage::State>();
    qWarning("waited for %s, the page is %s%s: %s", states.valueToKey(int(state)),
             states.valueToKey(int(page->state())), page->isRefreshing() ? " and refreshing" : "",
             qUtf8Printable(page->errorText()));
    return false;
}
