/*
 * Checks that NotificationService and NotificationInbox pass on what the hub says, by asking the
 * hub the same question directly through ApiService and comparing the two answers. One hub process
 * serves all tests, while the network manager, the credential store and the staff session are made
 * anew for each. Notifications, read marks and injected faults stay in the hub from one test to
 * the next, so tests add the notifications they need and clear leftover faults. A scripted server
 * replaces the hub only for the very long list.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"
#include "json_reader.h"
#include "notifications/notification_inbox.h"
#include "notifications/notification_readers.h"
#include "notifications/notification_service.h"
#include "session/shell_rules.h"
#include "test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>

using namespace NotificationRecords;

// The notification centre's road against the substitute hub: what it reads is what the hub said.
class TestNotificationService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listIsTheHubsList_data();
    void listIsTheHubsList();
    void managementInfosAreTheHubs();
    void managementInfoNotificationsOpenTheirItem();
    void unreadCountIsTheHubs();
    void markReadMarksOne();
    void markingAnUnknownNotificationFails();
    void failuresAreTheServiceClients_data();
    void failuresAreTheServiceClients();
    void longListIsReadWhole();
    void markAllReadLeavesNothingUnread();
    void inboxHoldsTheHubsCountOfItsSession();

private:
    void signIn(const QString& email);
    // Gives the hub's own entries for a filter, the expected side of the list comparison.
    QList<QJsonObject> hubNotifications(StatusFilter filter);

    HubProcess m_hub;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

// Both the account that init() signs in and the receiver of the notifications added through the
// admin command.
const QString staffEmail = QStringLiteral("staff@sarvento.co.id");

void TestNotificationService::initTestCase()
{
    QVERIFY(m_hub.start());
}

void TestNotificationService::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // The service takes plain pointers to the two objects above, and signIn() needs it configured.
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
    signIn(staffEmail);
}

void TestNotificationService::cleanup()
{
    // Emptied first, so that the service does not point to the network manager destroyed on the
    // next line.
    ApiService::configure({});
    m_network.reset();
}

void TestNotificationService::signIn(const QString& email)
{
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, m_hub.password(email)));
}

QList<QJsonObject> TestNotificationService::hubNotifications(StatusFilter filter)
{
    // Uses the same statusQuery() as the filter's query text, but reads the raw entries without
    // NotificationService.
    return Json::mapList(runSync(ApiService::notifications(statusQuery(filter))).value("data"));
}

void TestNotificationService::listIsTheHubsList_data()
{
    QTest::addColumn<StatusFilter>("filter");
    QTest::newRow("unread") << StatusFilter::unread;
    QTest::newRow("all") << StatusFilter::all;
}

void TestNotificationService::listIsTheHubsList()
{
    QFETCH(StatusFilter, filter);
    const NotificationList list = runSync(NotificationService::list(filter));
    const QList<QJsonObject> hub = hubNotifications(filter);
    QCOMPARE(list.filter, filter);
    // An empty answer would let the loop pass without a single comparison.
    QVERIFY(!hub.isEmpty());
    QCOMPARE(list.items.size(), hub.size());
    for (qsizetype i = 0; i < hub.size(); ++i) {
        // Entries are compared by position, so a changed order fails as well as a changed value.
        QCOMPARE(list.items.at(i).id, Json::lenientInt(hub.at(i).value("id")));
        QCOMPARE(list.items.at(i).message, hub.at(i).value("message").toString());
        QCOMPARE(list.items.at(i).unread, hub.at(i).value("is_unread").toBool());
    }
}

void TestNotificationService::managementInfosAreTheHubs()
{
    const QList<ManagementInfoItem> infos = runSync(NotificationService::managementInfos());
    const QList<QJsonObject> hub = runSync(ApiService::managementInfos());
    QVERIFY(!hub.isEmpty());
    QCOMPARE(infos.size(), hub.size());
    for (qsizetype i = 0; i < hub.size(); ++i) {
        QCOMPARE(infos.at(i).id, Json::lenientInt(hub.at(i).value("id")));
        QCOMPARE(infos.at(i).title, hub.at(i).value("title").toString());
        // The expected text comes from the program's own formatter. This checks that the start and
        // end reach it in the right order, not how a period is written.
        QCOMPARE(infos.at(i).period,
                 NotificationReaders::formatManagementPeriod(hub.at(i).value("starts_at"), hub.at(i).value("ends_at")));
    }
}

void TestNotificationService::managementInfoNotificationsOpenTheirItem()
{
    const QList<ManagementInfoItem> infos = runSync(NotificationService::managementInfos());
    const NotificationList list = runSync(NotificationService::list(StatusFilter::all));
    int opened = 0;
    for (const NotificationItem& item : list.items) {
        // Looks for the announcement among the infos just loaded. Notifications without an
        // announcement id, or whose item is not in that list, are skipped below.
        const bool loaded = std::any_of(infos.cbegin(), infos.cend(),
                                        [&](const ManagementInfoItem& info) { return info.id == item.announcementId; });
        if (!item.announcementId || !loaded) {
            continue;
        }
        const NotificationRoute route = routeOf(item, infos);
        QCOMPARE(route.target, NotificationRoute::Target::managementInfo);
        QCOMPARE(route.info.id, item.announcementId);
        ++opened;
    }
    // Makes sure at least one notification was routed and the loop did not skip them all.
    QVERIFY(opened > 0);
}

void TestNotificationService::unreadCountIsTheHubs()
{
    const UnreadCount count = runSync(NotificationService::unreadCount());
    // Asks the hub a second time. Nothing changes the count between the two requests.
    QCOMPARE(count.count, runSync(ApiService::unreadNotificationCount()));
    QCOMPARE(count.badgeText, ShellRules::unreadBadgeText(count.count));
}

void TestNotificationService::markReadMarksOne()
{
    const QString title = QStringLiteral("Uji tandai dibaca");
    // The command's output is only tested for being non-empty, which is taken as the sign that the
    // notification was added.
    QVERIFY(!m_hub.admin({"--notify", staffEmail, "--title", title, "--message", "Satu pesan."}).isEmpty());
    const NotificationList unread = runSync(NotificationService::list(StatusFilter::unread));
    // The item is found by its title, since the test does not know the id the hub gave it.
    const auto added = std::find_if(unread.items.cbegin(), unread.items.cend(),
                                    [&](const NotificationItem& item) { return item.title == title; });
    QVERIFY(added != unread.items.cend());
    QVERIFY(added->sendsReadMark);
    // Taken after the notification was added, so the mark must lower it by exactly one.
    const qint64 before = runSync(NotificationService::unreadCount()).count;

    const MarkResult result = runSync(NotificationService::markRead(*added->id));
    // Marking a single notification gives no message, unlike markAllRead().
    QVERIFY(result.message.isEmpty());
    QCOMPARE(runSync(NotificationService::unreadCount()).count, before - 1);
    // Read through the full list, because a marked item no longer belongs to the unread one.
    const NotificationList all = runSync(NotificationService::list(StatusFilter::all));
    const auto marked = std::find_if(all.items.cbegin(), all.items.cend(),
                                     [&](const NotificationItem& item) { return item.id == added->id; });
    QVERIFY(marked != all.items.cend());
    QVERIFY(!marked->unread);
}

void TestNotificationService::markingAnUnknownNotificationFails()
{
    // The direct call supplies the expected message, so the hub's wording is not repeated here.
    const auto hub = failureOf(ApiService::markNotificationAsRead(987654));
    QVERIFY(hub);
    EXPECT_FAILURE(NotificationService::markRead(987654), hub->message());
    // Rules out that the comparison above matched two empty texts.
    QVERIFY(!hub->message().isEmpty());
}

void TestNotificationService::failuresAreTheServiceClients_data()
{
    QTest::addColumn<bool>("signedOut");
    QTest::newRow("hub unavailable") << false;
    QTest::newRow("signed out") << true;
}

void TestNotificationService::failuresAreTheServiceClients()
{
    QFETCH(bool, signedOut);
    // A GET is tried twice: both meet the fault.
    const auto meetFaults = [&] {
        // Signed out, the missing session is itself the fault and nothing is injected. A QVERIFY
        // that fails in here leaves only the lambda, not the test.
        if (!signedOut) {
            QVERIFY(!m_hub.admin({"--inject-fault", "503", "--fault-path", "/api/mobile/notifications", "--count", "2"})
                         .isEmpty());
        }
    };
    if (signedOut) {
        runSync(ApiService::clearLocalSession());
    }
    meetFaults();
    const auto expected = failureOf(ApiService::notifications(QStringLiteral("unread")));
    QVERIFY(expected);
    // The count of 2 is used up by the two tries of one call, so the fault is set anew before each
    // further call.
    meetFaults();
    EXPECT_FAILURE(NotificationService::list(StatusFilter::unread), expected->message());
    meetFaults();
    EXPECT_FAILURE(NotificationService::unreadCount(), expected->message());
    // The hub is shared, so a fault left over would strike the next test.
    QVERIFY(m_hub.admin({"--clear-faults"}).contains("cleared"));
}

void TestNotificationService::longListIsReadWhole()
{
    TestHttpServer server;
    configureService(server.baseUrl(), m_network.get(), m_store.get());
    QJsonArray data;
    // Ids fall while titles rise: i = 0 gives id 5000 and "Notifikasi 0", i = 4999 gives id 1 and
    // "Notifikasi 4999". Every even i is unread, which makes 2500.
    for (int i = 0; i < 5000; ++i) {
        data.append(QJsonObject{{"id", 5000 - i},
                                {"title", QStringLiteral("Notifikasi %1").arg(i)},
                                {"message", "Lihat https://a.test/" + QString::number(i)},
                                {"is_unread", i % 2 == 0}});
    }
    server.enqueue(ScriptedReply::json(200, QJsonDocument(QJsonObject{{"data", data}}).toJson()));
    const NotificationList list = runSync(NotificationService::list(StatusFilter::all));
    QCOMPARE(list.items.size(), 5000);
    QCOMPARE(list.items.first().id, 5000);
    QCOMPARE(list.items.last().title, QStringLiteral("Notifikasi 4999"));
    QCOMPARE(list.unreadCount(), 2500);
    // The filter for all sends no query at all.
    QVERIFY(server.requests().last().query.isEmpty());
}

void TestNotificationService::markAllReadLeavesNothingUnread()
{
    // With nothing unread at the start, the zero below would prove nothing.
    QVERIFY(runSync(NotificationService::unreadCount()).count > 0);
    const MarkResult result = runSync(NotificationService::markAllRead());
    QCOMPARE(result.message, QStringLiteral("Semua notifikasi sudah ditandai dibaca."));
    QCOMPARE(result.tone, Tone::success);
    QCOMPARE(runSync(NotificationService::unreadCount()).count, 0);
    const NotificationList unread = runSync(NotificationService::list(StatusFilter::unread));
    QVERIFY(unread.items.isEmpty());
    QCOMPARE(unread.emptyText(), QStringLiteral("Tidak ada notifikasi baru."));
    // The header line of a list in which everything has been read.
    QCOMPARE(runSync(NotificationService::list(StatusFilter::all)).headerLine(),
             QStringLiteral("Approval, pengajuan, dan info penting"));
}

void TestNotificationService::inboxHoldsTheHubsCountOfItsSession()
{
    // Test functions run in the order of their declaration, so the one before has left this
    // account with nothing unread. The added notification makes the count positive.
    QVERIFY(!m_hub.admin({"--notify", staffEmail, "--title", "Untuk kotak masuk", "--message", "Satu."}).isEmpty());
    NotificationInbox inbox;
    // Records each finished reading. Its first argument says whether the reading brought new
    // notifications.
    QSignalSpy read(&inbox, &NotificationInbox::countRead);
    runSync(inbox.refresh());
    const qint64 hub = runSync(NotificationService::unreadCount()).count;
    QVERIFY(hub > 0);
    QCOMPARE(inbox.unreadCount(), hub);
    // The first reading of a session moves nothing; one that differs from it says notifications came.
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.last().first().toBool(), false);
    QVERIFY(!m_hub.admin({"--notify", staffEmail, "--title", "Satu lagi", "--message", "Dua."}).isEmpty());
    runSync(inbox.refresh());
    QCOMPARE(inbox.unreadCount(), hub + 1);
    QCOMPARE(read.last().first().toBool(), true);

    // A read mark moves the count at once, and the hub's count follows.
    inbox.markedRead();
    // Compared before the event loop runs again, so this is the inbox's own subtraction and not
    // yet an answer of the hub.
    QCOMPARE(inbox.unreadCount(), hub);
    // Waits for the reading that markedRead() sets off. Nothing was marked in the hub, so its
    // count returns: with hub = 1 the inbox goes 1, 2, 1 and back to 2.
    QTRY_COMPARE(read.size(), 3);
    QCOMPARE(inbox.unreadCount(), hub + 1);

    // A failed reading keeps the count.
    QVERIFY(
        !m_hub.admin({"--inject-fault", "503", "--fault-path", "/api/mobile/notifications", "--count", "2"}).isEmpty());
    runSync(inbox.refresh());
    QCOMPARE(inbox.unreadCount(), hub + 1);
    // A failed reading is still announced, with false, so the signal count rises while the number
    // stays.
    QCOMPARE(read.size(), 4);
    QCOMPARE(read.last().first().toBool(), false);

    // A reading under way when the session ends changes nothing of the next.
    QVERIFY(!m_hub.admin({"--inject-fault", "late", "--fault-path", "/api/mobile/notifications"}).isEmpty());
    // The reading is kept instead of awaited, so that startOver() comes before its end.
    auto reading = inbox.refresh();
    inbox.startOver();
    runSync(std::move(reading));
    QCOMPARE(inbox.unreadCount(), 0);
    // Still four: the outdated reading neither sets the count nor sends a signal.
    QCOMPARE(read.size(), 4);
    QVERIFY(m_hub.admin({"--clear-faults"}).contains("cleared"));
}

QTEST_GUILESS_MAIN(TestNotificationService)
#include "tst_notification_service.moc"
