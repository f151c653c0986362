/*
 * Checks the loading of the home page and of the current user in two settings. Against the hub
 * process, the same data is requested once through HomeService and once raw through ApiService,
 * and the two are compared for several accounts; failures are compared in the same way. Against a
 * scripted server, queued replies play dashboards with absent or malformed application lists, and
 * the recorded requests show whether the separate list was fetched. Each test starts on the hub
 * without a session, so it signs in or switches servers itself.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "home/home_service.h"
#include "hub_process.h"
#include "json_reader.h"
#include "test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>

using namespace DashboardRecords;

namespace {

QStringList appNames(const QList<AppRecords::AppCard>& cards)
{
    QStringList names;
    for (const AppRecords::AppCard& card : cards) {
        names.append(card.name);
    }
    return names;
}

// Both overloads return optional ids in list order, so parsed records and raw JSON can be compared
// directly, and a dropped, added or moved entry shows up as a difference.
template<typename Record>
QList<std::optional<qint64>> idsOf(const QList<Record>& records)
{
    QList<std::optional<qint64>> ids;
    for (const Record& record : records) {
        ids.append(record.id);
    }
    return ids;
}

// A QJsonValue argument selects this overload, because the template matches nothing but a QList.
QList<std::optional<qint64>> idsOf(const QJsonValue& list)
{
    QList<std::optional<qint64>> ids;
    for (const QJsonObject& item : Json::mapList(list)) {
        ids.append(Json::lenientInt(item.value("id")));
    }
    return ids;
}

} // namespace

// The home's road: against the substitute hub where its answers matter, against a scripted server for
// dashboards the hub never sends.
class TestHomeService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadIsTheHubsDashboard_data();
    void loadIsTheHubsDashboard();
    void failuresAreTheServiceClients_data();
    void failuresAreTheServiceClients();
    void currentUserIsTheHubs();
    void currentUserWithoutASession();
    void applicationsFallBackToTheUsersList_data();
    void applicationsFallBackToTheUsersList();
    void dashboardApplicationsNeedNoList();
    void failingApplicationListFailsTheLoad();

private:
    void signIn(const QString& email);
    void useScriptedServer();

    HubProcess m_hub;
    // Null unless the running test has called useScriptedServer.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestHomeService::initTestCase()
{
    QVERIFY(m_hub.start());
}

void TestHomeService::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // No login happens here, and the store is new; currentUserWithoutASession depends on that.
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
}

void TestHomeService::cleanup()
{
    // Taken down from the user to the used: ApiService gets an empty environment, then the network
    // manager goes, then the server it may still be connected to.
    ApiService::configure({});
    m_network.reset();
    m_server.reset();
}

void TestHomeService::signIn(const QString& email)
{
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, m_hub.password(email)));
}

void TestHomeService::useScriptedServer()
{
    // The network manager and store from init are kept and just the address changes, so from here
    // on the test's requests go to the scripted server and not to the hub.
    m_server = std::make_unique<TestHttpServer>();
    configureService(m_server->baseUrl(), m_network.get(), m_store.get());
}

void TestHomeService::loadIsTheHubsDashboard_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("staff") << "staff@sarvento.co.id";
    QTest::newRow("leader") << "leader@sarvento.co.id";
    QTest::newRow("trainee") << "trainee@sarvento.co.id";
    QTest::newRow("trainer") << "trainer@sarvento.co.id";
}

void TestHomeService::loadIsTheHubsDashboard()
{
    QFETCH(QString, email);
    signIn(email);
    const HomeData home = runSync(HomeService::load());
    // This is a second request, so the comparison relies on the hub giving the same dashboard
    // twice in a row.
    const QJsonObject data = runSync(ApiService::dashboard()).value("data").toObject();
    const QJsonObject summary = data.value("summary").toObject();
    const QJsonObject academy = data.value("academy").toObject();

    QCOMPARE(home.summary.hasHelpdeskApproval, summary.value("has_helpdesk_approval").toBool());
    // toInteger gives 0 for a missing field and toBool gives false, so a field that the hub leaves
    // out is expected as zero or false.
    QCOMPARE(home.summary.needAction, summary.value("need_action").toInteger());
    QCOMPARE(home.summary.activeRequests, summary.value("active_requests").toInteger());
    QCOMPARE(home.summary.newInfo, summary.value("new_info").toInteger());
    QCOMPARE(home.summary.activeApps, summary.value("active_apps").toInteger());
    QCOMPARE(idsOf(home.recentRequests), idsOf(data.value("recent_requests")));
    QCOMPARE(idsOf(home.needActionRequests), idsOf(data.value("need_action_requests")));
    QCOMPARE(idsOf(home.announcements), idsOf(data.value("announcements")));
    // The raw applications go through quickApps as well. This shows that the load applies that
    // selection to the hub's list, not which applications the selection ought to keep.
    QCOMPARE(appNames(home.quickApps), appNames(quickApps(Json::mapList(data.value("apps")))));
    // Two empty lists would also have compared equal above.
    QVERIFY(!home.quickApps.isEmpty());
    QCOMPARE(home.academy.participant, academy.value("capabilities").toObject().value("participant").toBool());
    QCOMPARE(home.academy.trainer, academy.value("capabilities").toObject().value("trainer").toBool());
    QCOMPARE(home.academy.activeTrainings,
             academy.value("summary").toObject().value("active_training_count").toInteger());
    QCOMPARE(home.upcomingSessions.size(), academy.value("upcoming_sessions").toArray().size());
    QCOMPARE(home.academyTasks.size(), academy.value("tasks").toArray().size());
    // The meeting must be set exactly when the hub lists at least one.
    QCOMPARE(home.meeting.has_value(), !academy.value("meetings").toArray().isEmpty());
    // Where a session is featured, it has to be the first upcoming one; an account without a
    // featured session skips this check.
    if (const auto featured = home.featuredSession()) {
        QCOMPARE(featured->title,
                 academy.value("upcoming_sessions").toArray().first().toObject().value("training_title").toString());
    }
}

void TestHomeService::failuresAreTheServiceClients_data()
{
    QTest::addColumn<bool>("signedOut");
    QTest::newRow("hub unavailable") << false;
    QTest::newRow("signed out") << true;
}

void TestHomeService::failuresAreTheServiceClients()
{
    QFETCH(bool, signedOut);
    signIn(QStringLiteral("staff@sarvento.co.id"));
    if (signedOut) {
        // Here the missing session causes the failure, so meetFaults queues nothing for this row.
        runSync(ApiService::clearLocalSession());
    }
    // A GET is tried twice: both meet the fault.
    const auto meetFaults = [&] {
        if (!signedOut) {
            QVERIFY(!m_hub.admin({"--inject-fault", "503", "--fault-path", "/api/mobile/dashboard", "--count", "2"})
                         .isEmpty());
        }
    };
    // The two faults are used up by the two tries of one request. They are queued again before the
    // load, which would otherwise get a normal dashboard and succeed.
    meetFaults();
    const auto expected = failureOf(ApiService::dashboard());
    QVERIFY(expected);
    meetFaults();
    // The expected text is the message ApiService has just given, so the load has to pass the
    // failure on without wording of its own.
    EXPECT_FAILURE(HomeService::load(), expected->message());
    QVERIFY(m_hub.admin({"--clear-faults"}).contains("cleared"));
}

void TestHomeService::currentUserIsTheHubs()
{
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    const std::optional<AppUser> user = runSync(HomeService::currentUser());
    QVERIFY(user);
    const QJsonObject hub = runSync(ApiService::me()).value("user").toObject();
    QCOMPARE(user->name(), hub.value("name").toString());
    QCOMPARE(user->email(), QStringLiteral("trainer@sarvento.co.id"));
    // Beyond name and email, the access context must match that of a user built directly from the
    // hub's answer.
    QVERIFY(user->hasSameAccessContext(AppUser::fromApi(hub)));
}

void TestHomeService::currentUserWithoutASession()
{
    // Being signed out gives an empty result here, not a failure that the caller has to handle.
    QVERIFY(!runSync(HomeService::currentUser()));
    useScriptedServer();
    // The user is a string where an object belongs, and that too must end in no user rather than a
    // half-filled one.
    m_server->enqueue(ScriptedReply::json(200, R"({"user": "Sari"})"));
    QVERIFY(!runSync(HomeService::currentUser()));
}

// Four dashboards without a usable application list: the key is absent, the list is empty, an
// object stands in its place, or there is no data at all. In the first, active_apps says 2, which
// must not be mistaken for having the applications.
void TestHomeService::applicationsFallBackToTheUsersList_data()
{
    QTest::addColumn<QByteArray>("dashboard");
    QTest::newRow("no apps") << QByteArray(R"({"data": {"summary": {"active_apps": 2}}})");
    QTest::newRow("empty apps") << QByteArray(R"({"data": {"apps": []}})");
    QTest::newRow("apps not a list") << QByteArray(R"({"data": {"apps": {"slug": "pit"}}})");
    QTest::newRow("no data") << QByteArray(R"({"success": true})");
}

void TestHomeService::applicationsFallBackToTheUsersList()
{
    QFETCH(QByteArray, dashboard);
    useScriptedServer();
    // Replies are queued in the order in which the load asks: the dashboard first, then the
    // application list.
    m_server->enqueue(ScriptedReply::json(200, dashboard));
    m_server->enqueue(ScriptedReply::json(
        200, R"({"data": [{"slug": "payroll", "name": "Slip Gaji"}, {"slug": "pit", "name": "PIT"}]})"));
    const HomeData home = runSync(HomeService::load());
    // Payroll is in the list but not in the result, so the fallback is filtered into quick
    // applications and not taken over whole.
    QCOMPARE(appNames(home.quickApps), QStringList{"PIT"});
    // Exactly one request for the dashboard and one for the list; an odd but successful dashboard
    // is not asked for again.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/my-apps"));
}

void TestHomeService::dashboardApplicationsNeedNoList()
{
    useScriptedServer();
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {"apps": [{"slug": "helpdesk", "name": "Helpdesk"}]}})"));
    const HomeData home = runSync(HomeService::load());
    QCOMPARE(appNames(home.quickApps), QStringList{"Helpdesk"});
    // A count of one proves that the separate list was not fetched, as the dashboard brought its
    // own applications.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestHomeService::failingApplicationListFailsTheLoad()
{
    useScriptedServer();
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {"summary": {"need_action": 1}}})"));
    // The dashboard itself has arrived, yet the load must fail as a whole and carry the message of
    // the second reply.
    m_server->enqueue(ScriptedReply::json(422, R"({"message": "Kata hub"})"));
    EXPECT_FAILURE(HomeService::load(), "Kata hub");
}

QTEST_GUILESS_MAIN(TestHomeService)
#include "tst_home_service.moc"
