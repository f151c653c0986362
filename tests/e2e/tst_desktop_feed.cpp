/*
 * Follows a notification from the hub to the desktop: an admin command creates it, a poll or timer
 * tick fetches it, and the test server records what was shown. One hub, one login and one set of
 * preferences serve the whole run, so the stored cursor carries over from test to test. Qt Test
 * runs the slots in the order they are declared, and the first test must stay first because it
 * needs a run without a cursor.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "desktop_toast_rig.h"
#include "freedesktop_notifier.h"
#include "hub_process.h"
#include "preferences_store.h"
#include "test_browser.h"
#include "test_notification_server.h"
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

// The desktop poller against the real hub's feed and a notification server on a private session bus.
class TestDesktopFeed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void firstRunSetsTheCursorAndShowsNothing();
    void notificationsAddedOnTheHubArrive();
    void refusedNotificationIsSkipped();
    void overlappingPollsShowEachNotificationOnce();
    void startThreeTimesLeavesOneTimer();

private:
    qint64 notify(const QString& title, const QString& message, const QString& url = {});
    // The value is read from the preferences on each call, so it reflects what has been stored,
    // and it is empty until a first poll has set it.
    std::optional<qint64> cursor() const
    {
        return m_toasts.preferences->readInt(WindowsNotificationService::cursorKey);
    }

    HubProcess m_hub;
    DesktopToastRig m_toasts;
    QNetworkAccessManager m_network;
    MemoryCredentialStore m_store;
    SystemUrlOpener m_opener;
    TestBrowser m_browser;
};

// The order matters: the hub must be running before its address is used, and the service must be
// configured before the login goes through it. The poller gets plain pointers to objects that the
// fixture owns.
void TestDesktopFeed::initTestCase()
{
    QVERIFY2(m_toasts.onBus(), "no private session bus");
    // Opened https links go to the test browser, which records them, so a click launches no real
    // one. The handler is global and is removed again when the run ends.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "openUrl");
    QVERIFY(m_hub.start());
    m_toasts.renew();
    configureService(m_hub.baseUrl(), &m_network, &m_store);
    runSync(ApiService::login(QStringLiteral("trainee@sarvento.co.id"),
                              m_hub.password(QStringLiteral("trainee@sarvento.co.id"))));
    WindowsNotificationService::configure(
        {m_toasts.notifier.get(), m_toasts.preferences.get(), &m_opener, std::chrono::milliseconds(300)});
}

void TestDesktopFeed::cleanupTestCase()
{
    releaseServices();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestDesktopFeed::cleanup()
{
    WindowsNotificationService::stop();
    // A tick's poll still on its way would make the next test's own poll give way to it.
    QTRY_VERIFY(!WindowsNotificationService::isPolling());
    // Clearing the list lets each test count its toasts from zero. The cursor and the
    // notifications on the hub are kept.
    m_toasts.server.shown.clear();
    m_toasts.server.refuseSummary.clear();
}

// Returns the new notification's id, taken as the second space-separated field of the command's
// output. A missing or non-numeric field gives 0, which callers can tell from a real id. The url
// option is passed only when there is a url.
qint64 TestDesktopFeed::notify(const QString& title, const QString& message, const QString& url)
{
    QStringList arguments{QStringLiteral("--notify"),  QStringLiteral("SRV0004"),
                          QStringLiteral("--title"),   title,
                          QStringLiteral("--message"), message};
    if (!url.isEmpty()) {
        arguments << QStringLiteral("--url") << url;
    }
    const QString output = m_hub.admin(arguments);
    return output.section(u' ', 1, 1).toLongLong();
}

void TestDesktopFeed::firstRunSetsTheCursorAndShowsNothing()
{
    runSync(WindowsNotificationService::poll());
    // The trainee's seeded notifications are history: the cursor starts after them.
    QVERIFY(cursor().value_or(0) > 0);
    QVERIFY(m_toasts.server.shown.isEmpty());
    const qint64 before = *cursor();
    // With a cursor in place and nothing new on the hub, a second poll must neither move it nor
    // show anything.
    runSync(WindowsNotificationService::poll());
    QCOMPARE(cursor(), std::optional<qint64>(before));
    QVERIFY(m_toasts.server.shown.isEmpty());
}

void TestDesktopFeed::notificationsAddedOnTheHubArrive()
{
    const qint64 id = notify(QStringLiteral("Jadwal Ujian"), QStringLiteral("Ujian praktik besok pukul 09:00."),
                             QStringLiteral("https://academy.sarvento.co.id/ujian"));
    QVERIFY(id > 0);
    // Delivered by the timer, without anyone asking.
    runSync(WindowsNotificationService::start());
    QTRY_COMPARE_WITH_TIMEOUT(m_toasts.server.shown.size(), 1, 5000);
    const ShownNotification& shown = m_toasts.server.shown.first();
    QCOMPARE(shown.summary, QStringLiteral("Jadwal Ujian"));
    QCOMPARE(shown.body, QStringLiteral("Ujian praktik besok pukul 09:00."));
    QCOMPARE(shown.application, QStringLiteral("Sarvento Access"));
    QCOMPARE(shown.hints.value(QStringLiteral("x-sarvento-access-id")).toString(),
             QStringLiteral("sarvento-access-%1").arg(id));
    // The toast can be visible before the cursor is stored, so this waits for the value.
    QTRY_COMPARE(cursor(), std::optional<qint64>(id));

    // The click uses the id from the notification server; the hub's id travels separately, in the
    // hint checked above.
    m_toasts.server.click(shown.id);
    QTRY_COMPARE(m_browser.opened, (QList<QUrl>{QUrl(QStringLiteral("https://academy.sarvento.co.id/ujian"))}));
    // Later ticks bring nothing twice.
    QTest::qWait(900);
    QCOMPARE(m_toasts.server.shown.size(), 1);
}

void TestDesktopFeed::refusedNotificationIsSkipped()
{
    notify(QStringLiteral("Satu"), QStringLiteral("a"));
    const qint64 refused = notify(QStringLiteral("Dua"), QStringLiteral("b"));
    const qint64 last = notify(QStringLiteral("Tiga"), QStringLiteral("c"));
    // The refusal hits the middle one of three, so the test covers both what was shown before it
    // and what must still follow.
    m_toasts.server.refuseSummary = QStringLiteral("Dua");
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 2);
    QCOMPARE(m_toasts.server.shown[0].summary, QStringLiteral("Satu"));
    QCOMPARE(m_toasts.server.shown[1].summary, QStringLiteral("Tiga"));
    QCOMPARE(cursor(), std::optional<qint64>(last));
    // Since the refused id is below the last one, a cursor equal to the last id has moved past the
    // refusal, and that notification does not hold up later ones.
    QVERIFY(refused < last);
}

void TestDesktopFeed::overlappingPollsShowEachNotificationOnce()
{
    notify(QStringLiteral("Sekali"), QStringLiteral("Hanya sekali."));
    // Both polls are created before either is waited for, and the second is awaited first. The
    // third poll runs after both are done and would show the notification again if the cursor had
    // not moved.
    auto first = WindowsNotificationService::poll();
    auto second = WindowsNotificationService::poll();
    runSync(std::move(second));
    runSync(std::move(first));
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 1);
    QCOMPARE(m_toasts.server.shown[0].summary, QStringLiteral("Sekali"));
}

void TestDesktopFeed::startThreeTimesLeavesOneTimer()
{
    QVERIFY(startThreeTimes());
    const qint64 id = notify(QStringLiteral("Satu timer"), QStringLiteral("x"));
    // Waiting for the cursor, not for the toast, means the notification has been dealt with before
    // the toasts are counted.
    QTRY_COMPARE_WITH_TIMEOUT(cursor(), std::optional<qint64>(id), 5000);
    QCOMPARE(m_toasts.server.shown.size(), 1);
}

// Unlike a guiless main, this one creates a GUI application, which QDesktopServices belongs to.
QTEST_MAIN(TestDesktopFeed)
#include "tst_desktop_feed.moc"
