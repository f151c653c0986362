#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "app_user.h"
#include "desktop_toast_rig.h"
#include "freedesktop_notifier.h"
#include "kit/loadable_page.h"
#include "notifications/notification_inbox.h"
#include "notifications/toast_actions.h"
#include "preferences_store.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/notifications/notification_detail_view.h"
#include "screens/notifications/notification_list_view.h"
#include "screens/notifications/notification_toast_router.h"
#include "test_notification_server.h"
#include "windows_notification_service.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Role = ScreenHarness::Role;

// Toasts the user acts on, against a real notification server on a private session bus and the real
// hub: "Tandai dibaca" marks the notification read, a click opens the centre at it.
class TestNotificationToasts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void toastCarriesItsActions();
    void markReadFromTheToast();
    void clickOpensTheCentreAtTheNotification();
    void signInRunsThePollerForTheSession();

private:
    // Adds a notification for the role on the hub and shows its toast; its server id, or 0.
    uint toastFor(Role role, const QString& title);
    bool hubSaysRead(qint64 id);
    // The inbox the poller runs for, as sign-in starts it: the signed-in session's; none without one.
    NotificationInbox* listeningInbox() const;

    DesktopToastRig m_toasts;
    std::unique_ptr<ScreenHarness> m_harness;
    RecordingUrlOpener m_opener;
    // Points at the shell signIn returned; m_harness keeps the ownership.
    StaffMainShell* m_shell = nullptr;
    qint64 m_lastId = 0;
};

void TestNotificationToasts::initTestCase()
{
    QVERIFY2(m_toasts.onBus(), "no private session bus");
    QVERIFY(ScreenHarness::startHub());
}

void TestNotificationToasts::init()
{
    m_toasts.renew();
    m_harness = std::make_unique<ScreenHarness>();
    WindowsNotificationService::configure({m_toasts.notifier.get(), m_toasts.preferences.get(), &m_opener});
}

void TestNotificationToasts::cleanup()
{
    m_shell = nullptr;
    m_harness.reset();
    // Drops the pointers before the next init replaces the objects behind them.
    WindowsNotificationService::configure({});
}

uint TestNotificationToasts::toastFor(Role role, const QString& title)
{
    const QString output = ScreenHarness::hub().admin(
        {"--notify", ScreenHarness::email(role), "--title", title, "--message", "Pesan " + title + "."});
    // "notification 51 added for …"
    m_lastId = output.section(u' ', 1, 1).toLongLong();
    if (m_lastId <= 0) {
        return 0;
    }
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, m_lastId - 1);
    const qsizetype before = m_toasts.server.shown.size();
    runSync(WindowsNotificationService::poll(listeningInbox()));
    return m_toasts.server.shown.size() == before + 1 ? m_toasts.server.shown.last().id : 0;
}

NotificationInbox* TestNotificationToasts::listeningInbox() const
{
    MainWindow* window = m_harness ? m_harness->window() : nullptr;
    Session* session = window ? window->session() : nullptr;
    return session && session->isSignedIn() ? &session->notifications() : nullptr;
}

bool TestNotificationToasts::hubSaysRead(qint64 id)
{
    const QJsonObject reply = runSync(ApiService::notifications(QString()));
    for (const QJsonValue& value : reply.value(QStringLiteral("data")).toArray()) {
        if (value.toObject().value(QStringLiteral("id")).toInteger() == id) {
            // Compared as a JSON value on purpose: a missing or null field is not equal to false,
            // so it does not pass for read.
            return value.toObject().value(QStringLiteral("is_unread")) == QJsonValue(false);
        }
    }
    return false;
}

void TestNotificationToasts::toastCarriesItsActions()
{
    m_shell = m_harness->signIn(Role::Staff);
    QVERIFY(m_shell);
    const QPointer<NotificationInbox> listening = listeningInbox();
    QVERIFY(listening);
    QVERIFY(toastFor(Role::Staff, "Dengan Tombol"));
    QCOMPARE(m_toasts.server.shown.last().actions,
             (QStringList{"default", "Buka", ToastActions::markReadKey, QStringLiteral("Tandai dibaca")}));

    // Without a shell nothing listens: the toast is as the poller alone makes it.
    m_harness.reset();
    QVERIFY(!listening && !listeningInbox());
    m_harness = std::make_unique<ScreenHarness>();
    WindowsNotificationService::configure({m_toasts.notifier.get(), m_toasts.preferences.get(), &m_opener});
    runSync(ApiService::login(ScreenHarness::email(Role::Staff),
                              ScreenHarness::hub().password(ScreenHarness::email(Role::Staff))));
    QVERIFY(toastFor(Role::Staff, "Tanpa Tombol"));
    QVERIFY(m_toasts.server.shown.last().actions.isEmpty());
}

void TestNotificationToasts::markReadFromTheToast()
{
    m_shell = m_harness->signIn(Role::Leader);
    QVERIFY(m_shell);
    m_shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre && ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));

    const uint toast = toastFor(Role::Leader, "Tandai Dari Toast");
    QVERIFY(toast);
    centre->loadNotifications();
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    const int row = centre->model()->rowOf(m_lastId);
    QVERIFY(row >= 0);
    QVERIFY(centre->model()->itemAt(row).unread);
    const qint64 hubCount = runSync(ApiService::unreadNotificationCount());
    runSync(m_shell->loadUnreadNotifications());
    QCOMPARE(m_shell->unreadCount(), hubCount);

    Q_EMIT m_toasts.server.ActionInvoked(toast, ToastActions::markReadKey);
    QTRY_VERIFY(hubSaysRead(m_lastId));
    QTRY_COMPARE(m_shell->unreadCount(), hubCount - 1);
    // The card shows it read; a load of the unread list the new count started may have taken it out.
    QTRY_VERIFY(centre->model()->rowOf(m_lastId) < 0 ||
                !centre->model()->itemAt(centre->model()->rowOf(m_lastId)).unread);
    QTRY_COMPARE(centre->model()->unreadCount(), runSync(ApiService::unreadNotificationCount()));
    // Nothing opened: the user stays where they were.
    QVERIFY(!centre->openSheet());
}

void TestNotificationToasts::clickOpensTheCentreAtTheNotification()
{
    m_shell = m_harness->signIn(Role::Trainee);
    QVERIFY(m_shell);
    QCOMPARE(m_shell->currentTab(), ShellTab::Home);
    // A screen over the shell goes first.
    m_harness->push(new Screen(QStringLiteral("Lain")));
    QCOMPARE(m_harness->window()->navigation()->depth(), 2);

    const uint toast = toastFor(Role::Trainee, "Buka Dari Toast");
    QVERIFY(toast);
    auto* router = m_shell->findChild<NotificationToastRouter*>();
    QVERIFY(router);
    QSignalSpy handled(router, &NotificationToastRouter::toastHandled);
    // Hidden in the notification area, as with "Tetap berjalan saat jendela ditutup": the click brings it back.
    m_harness->window()->hide();
    m_toasts.server.click(toast);
    QVERIFY(handled.wait(15000));

    QVERIFY(m_harness->window()->isVisible());
    QCOMPARE(m_harness->window()->navigation()->top(), m_shell);
    QCOMPARE(m_shell->currentTab(), ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre);
    const int row = centre->model()->rowOf(m_lastId);
    QVERIFY(row >= 0);
    QCOMPARE(centre->list()->currentIndex().row(), row);
    QVERIFY(!centre->model()->itemAt(row).unread);
    auto* view = qobject_cast<NotificationDetailView*>(centre->openSheet());
    QVERIFY(view);
    QVERIFY(hubSaysRead(m_lastId));
    // The browser was not asked: the notification's link stays in its place in the centre.
    QVERIFY(m_opener.opened.isEmpty());
}

void TestNotificationToasts::signInRunsThePollerForTheSession()
{
    WindowsNotificationService::configure(
        {m_toasts.notifier.get(), m_toasts.preferences.get(), &m_opener, std::chrono::milliseconds(300)});
    const QString email = ScreenHarness::email(Role::Staff);
    const QJsonObject reply = runSync(ApiService::login(email, ScreenHarness::hub().password(email)));
    MainWindow* window = m_harness->open(new Screen(QStringLiteral("Mulai")));
    Session* session = window->session();
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    // As the sign-in screen and the splash do before the shell opens.
    runSync(session->prepare(Session::Entry::StoredToken));
    QCOMPARE(WindowsNotificationService::timerCount(), 1);
    QVERIFY(m_toasts.preferences->contains(WindowsNotificationService::cursorKey));
    session->open(AppUser::fromApi(reply.value(QStringLiteral("user")).toObject()));
    m_shell = qobject_cast<StaffMainShell*>(window->navigation()->top());
    QVERIFY(m_shell);

    const QString output =
        ScreenHarness::hub().admin({"--notify", email, "--title", "Dari Poller", "--message", "Pesan dari poller."});
    QVERIFY(output.startsWith(QLatin1String("notification ")));
    QTRY_COMPARE_WITH_TIMEOUT(m_toasts.server.shown.size(), 1, 5000);
    // The poller's own toast leads to the session: it carries "Tandai dibaca", and its click opens the centre.
    QCOMPARE(m_toasts.server.shown.last().actions,
             (QStringList{"default", "Buka", ToastActions::markReadKey, QStringLiteral("Tandai dibaca")}));
    auto* router = m_shell->findChild<NotificationToastRouter*>();
    QVERIFY(router);
    QSignalSpy handled(router, &NotificationToastRouter::toastHandled);
    m_toasts.server.click(m_toasts.server.shown.last().id);
    QVERIFY(handled.wait(15000));
    QCOMPARE(m_shell->currentTab(), ShellTab::Info);

    runSync(session->signOut());
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    QVERIFY(!session->isSignedIn());
}

QTEST_MAIN(TestNotificationToasts)
#include "tst_notification_toasts.moc"
