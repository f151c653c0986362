#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "background_settings.h"
#include "desktop_presence_rules.h"
#include "desktop_toast_rig.h"
#include "freedesktop_notifier.h"
#include "notification_area_icon.h"
#include "notifications/notification_inbox.h"
#include "observed_notifier.h"
#include "preferences_store.h"
#include "screen_harness.h"
#include "test_notification_server.h"
#include "tray_presence.h"
#include "url_opener.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The notification area as the tests make it: there or not, and what was put in it.
class FakeNotificationAreaIcon : public NotificationAreaIcon
{
public:
    bool isAvailable() const override { return available; }
    void show() override { shown = true; }
    void setToolTip(const QString& text) override { tip = text; }

    // Set to false before openSignedIn to play a desktop without a notification area; init sets it
    // back.
    bool available = true;
    bool shown = false;
    QString tip;
};

} // namespace

// The main window tied to the notification-area icon, against the real hub, with toasts on a private session bus.
class TestTrayPresence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tipFollowsTheUnreadCount();
    void closedWindowHidesAndToastsStillArrive();
    void closingEndsTheProgramUnlessChosen();
    void withoutNotificationAreaNothingChanges();
    void hiddenWindowShowsSignInWhenTheSessionEnds();

private:
    // Signs in as the staff account and ties the window to the icon.
    void openSignedIn();
    qint64 notify(const QString& title);

    // Declared first and so destroyed last, since the notifier wrapper and the service
    // configuration hold pointers into it.
    DesktopToastRig m_toasts;
    std::unique_ptr<ScreenHarness> m_harness;
    std::unique_ptr<ObservedNotifier> m_observed;
    SystemUrlOpener m_opener;
    // TrayPresence keeps working with this address, so the icon is declared before m_tray and
    // outlives it.
    FakeNotificationAreaIcon m_icon;
    std::unique_ptr<TrayPresence> m_tray;
    int m_quits = 0;
};

void TestTrayPresence::initTestCase()
{
    QVERIFY2(m_toasts.onBus(), "no private session bus");
    QVERIFY(ScreenHarness::startHub());
}

void TestTrayPresence::init()
{
    // Must come first: the wrapper and the configuration below take raw pointers to what the rig
    // holds at that moment.
    m_toasts.renew();
    m_harness = std::make_unique<ScreenHarness>();
    m_observed = std::make_unique<ObservedNotifier>(m_toasts.notifier.get());
    WindowsNotificationService::configure(
        {m_observed.get(), m_toasts.preferences.get(), &m_opener, std::chrono::milliseconds(300)});
    m_icon.available = true;
    m_icon.shown = false;
    m_icon.tip.clear();
    m_quits = 0;
    // The lambda is asked later, possibly while no TrayPresence exists, so it checks m_tray first
    // and answers false until openSignedIn has run. The settings file lies in the rig's folder,
    // apart from the user's own settings.
    BackgroundSettings::configure({nullptr, [this] { return m_tray && m_tray->isShown(); },
                                   m_toasts.folder->filePath(QStringLiteral("settings.ini"))});
}

void TestTrayPresence::cleanup()
{
    // Taken down from the outside in: the tray is tied to the harness's window, and the wrapper
    // points to the notifier, so each goes before what it uses.
    m_tray.reset();
    m_harness.reset();
    m_observed.reset();
    m_toasts.notifier.reset();
    // Drops the lambda that captured this test object.
    BackgroundSettings::configure({});
    m_toasts.server.shown.clear();
}

void TestTrayPresence::openSignedIn()
{
    StaffMainShell* shell = m_harness->signIn(ScreenHarness::Role::Staff);
    QVERIFY(shell);
    m_tray = std::make_unique<TrayPresence>(m_harness->window(), &m_icon);
    m_tray->setQuitHandler([this] { ++m_quits; });
    // Qt ends this connection when either object is destroyed, so cleanup need not undo it.
    connect(m_observed.get(), &ObservedNotifier::shown, m_tray.get(), &TrayPresence::refreshUnreadCount);
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
}

qint64 TestTrayPresence::notify(const QString& title)
{
    const QString output = ScreenHarness::hub().admin(
        {QStringLiteral("--notify"), ScreenHarness::email(ScreenHarness::Role::Staff), QStringLiteral("--title"), title,
         QStringLiteral("--message"), QStringLiteral("Rapat koordinasi pukul 15:00.")});
    // The id is the second word of the hub's output: "x 42 y" gives 42. Anything that is not a
    // number gives 0, which the caller rejects.
    return output.section(u' ', 1, 1).toLongLong();
}

void TestTrayPresence::tipFollowsTheUnreadCount()
{
    openSignedIn();
    QVERIFY(m_tray->isShown());
    QVERIFY(m_icon.shown);
    Session* session = m_harness->window()->session();
    // The count arrives some time after the sign-in, so the tip is given time to settle. The
    // changes below take effect at once and are compared without waiting.
    QTRY_COMPARE(m_icon.tip, DesktopPresenceRules::trayToolTip(session->notifications().unreadCount()));
    session->notifications().setUnreadCount(7);
    QCOMPARE(m_icon.tip, QStringLiteral("Sarvento Access — 7 notifikasi belum dibaca"));
    session->requireSignIn();
    // With the session over, the 7 set above must vanish from the tip.
    QCOMPARE(m_icon.tip, QStringLiteral("Sarvento Access"));
}

void TestTrayPresence::closedWindowHidesAndToastsStillArrive()
{
    BackgroundSettings::setKeepRunningWhenClosed(true);
    openSignedIn();
    MainWindow* window = m_harness->window();
    runSync(WindowsNotificationService::start());
    Session* session = window->session();
    // The starting count is taken only once it has loaded; a 0 read too early would make the later
    // comparison with before + 1 fail.
    QTRY_VERIFY(session->notifications().unreadCount() > 0);
    const qint64 before = session->notifications().unreadCount();

    // close() gives false because the close is turned down: the window is merely hidden and the
    // program goes on.
    QVERIFY(!window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_quits, 0);

    const qint64 id = notify(QStringLiteral("Rapat Koordinasi"));
    QVERIFY(id > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_toasts.server.shown.size(), 1, 5000);
    QCOMPARE(m_toasts.server.shown.first().summary, QStringLiteral("Rapat Koordinasi"));
    // The toast makes the count move, and the tip with it.
    QTRY_COMPARE(session->notifications().unreadCount(), before + 1);
    QCOMPARE(m_icon.tip, DesktopPresenceRules::trayToolTip(before + 1));

    Q_EMIT m_icon.openRequested();
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Quitting from the icon calls the handler once and takes the reopened window off the screen,
    // even though closing is set to keep the program running.
    Q_EMIT m_icon.quitRequested();
    QCOMPARE(m_quits, 1);
    QVERIFY(!window->isVisible());
}

void TestTrayPresence::closingEndsTheProgramUnlessChosen()
{
    openSignedIn();
    MainWindow* window = m_harness->window();
    window->showMinimized();
    // No choice to keep running has been made here, so the close is accepted and close() gives
    // true, in contrast to the test above. The quit handler stays uncalled on this path.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The icon brings back even a minimised window in the size it had.
    Q_EMIT m_icon.openRequested();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(m_quits, 0);
}

void TestTrayPresence::withoutNotificationAreaNothingChanges()
{
    BackgroundSettings::setKeepRunningWhenClosed(true);
    m_icon.available = false;
    openSignedIn();
    QVERIFY(!m_tray->isShown());
    QVERIFY(!m_icon.shown);
    QVERIFY(m_icon.tip.isEmpty());
    // The stored choice is true, yet it does not count while no icon is shown: a hidden window
    // would have nothing to bring it back.
    QVERIFY(!BackgroundSettings::keepsRunningWhenClosed());
    QVERIFY(m_harness->window()->close());
    QVERIFY(!m_harness->window()->isVisible());
}

void TestTrayPresence::hiddenWindowShowsSignInWhenTheSessionEnds()
{
    BackgroundSettings::setKeepRunningWhenClosed(true);
    openSignedIn();
    MainWindow* window = m_harness->window();
    QVERIFY(!window->close());
    runSync(window->session()->signOut());
    QVERIFY(!window->isVisible());
    // The change to the sign-in screen happens while the window is hidden, and ending the session
    // must not bring the window up by itself.
    QCOMPARE(window->navigation()->top()->objectName(), QStringLiteral("loginScreen"));
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    Q_EMIT m_icon.openRequested();
    QVERIFY(window->isVisible());
    QCOMPARE(window->navigation()->top()->objectName(), QStringLiteral("loginScreen"));
}

QTEST_MAIN(TestTrayPresence)
#include "tst_tray_presence.moc"
