/*
 * Checks how RequestService turns replies into records, messages and failures. One hub process is
 * started for all tests, while the network manager and the in-memory credential store are made
 * anew for each. A test either signs in and talks to the hub, comparing the records with the raw
 * replies of ApiService, or calls useScriptedServer and queues the replies it needs. The services
 * are configured with plain pointers to objects this class owns, so cleanup releases the services
 * before it destroys the network manager and the server.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"
#include "json_reader.h"
#include "requests/request_service.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

using RequestRecords::Decision;
using RequestRecords::RequestDetail;

namespace {

const QString leader = QStringLiteral("leader@sarvento.co.id");
const QString staff = QStringLiteral("staff@sarvento.co.id");

QString valueOf(const RequestDetail& detail, const QString& label)
{
    for (const RequestRecords::InfoItem& row : detail.summary) {
        if (row.label == label) {
            return row.value;
        }
    }
    return QStringLiteral("<none>");
}

} // namespace

// The requests' road: the hub's replies read into records, against the real hub and, for what the
// hub never sends, a scripted server.
class TestRequestService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void activityOfTheApprover();
    void hubRefusalsAreTheFailures();
    void decisionsCarryTheHubsMessage();
    void fallbackMessages_data();
    void fallbackMessages();
    void approvalSendsTheActionFirst();
    void unreadableDetailFails();

private:
    void signIn(const QString& email);
    // The id of the first request of the type waiting for the signed-in user; 0 when there is none.
    qint64 waitingOf(const QString& type);
    void useScriptedServer();

    HubProcess m_hub;
    // Null unless the running test called useScriptedServer.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestRequestService::initTestCase()
{
    QVERIFY(m_hub.start());
}

// Points the services at the hub again, whatever server the test before had chosen.
void TestRequestService::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
}

void TestRequestService::cleanup()
{
    // Must come first: the services were given raw pointers to the objects dropped below. The
    // store is left alone here and is replaced by the next init.
    releaseServices();
    m_network.reset();
    m_server.reset();
}

// May be called again within a test to change the user, as hubRefusalsAreTheFailures does.
void TestRequestService::signIn(const QString& email)
{
    runSync(ApiService::login(email, m_hub.password(email)));
}

// Redirects the services for the rest of the test, keeping its network manager and store. Replies
// are queued on m_server afterwards and before the call that is to receive them.
void TestRequestService::useScriptedServer()
{
    m_server = std::make_unique<TestHttpServer>();
    configureService(m_server->baseUrl(), m_network.get(), m_store.get());
}

// Reads the raw dashboard rather than RequestService, so finding a request does not depend on the
// code under test. Callers must check for 0 before using the id.
qint64 TestRequestService::waitingOf(const QString& type)
{
    const QJsonObject dashboard = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    for (const QJsonObject& item : Json::mapList(dashboard.value(QStringLiteral("need_action_requests")))) {
        if (item.value(QStringLiteral("request_type")).toString() == type) {
            return item.value(QStringLiteral("id")).toInteger();
        }
    }
    return 0;
}

void TestRequestService::activityOfTheApprover()
{
    signIn(leader);
    const RequestRecords::Activity activity = runSync(RequestService::activity(QStringLiteral("all")));
    const QJsonObject dashboard = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    QCOMPARE(activity.waiting.size(), Json::mapList(dashboard.value(QStringLiteral("need_action_requests"))).size());
    // Without this, two empty lists would satisfy the comparison above.
    QVERIFY(!activity.waiting.isEmpty());
    QCOMPARE(activity.own.size(), runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).size());
    // The filter goes to the hub: nothing the leader filed is done yet.
    QVERIFY(runSync(RequestService::activity(QStringLiteral("done"))).own.isEmpty());
    EXPECT_FAILURE(RequestService::activity(QStringLiteral("kemarin")), "Filter status tidak dikenal.");
}

void TestRequestService::hubRefusalsAreTheFailures()
{
    signIn(leader);
    const RequestRecords::Activity activity = runSync(RequestService::activity(QStringLiteral("all")));
    // The id is optional, so it is checked here before the next line dereferences it.
    QVERIFY(!activity.own.isEmpty() && activity.own.first().id);
    const qint64 own = *activity.own.first().id;
    // The leader cannot decide a request of their own; a staff member cannot even see it.
    EXPECT_FAILURE(RequestService::reject(own, QStringLiteral("x")), "Anda tidak berwenang menolak pengajuan ini.");
    // An empty form without answers will do, since the refusal is about who decides and not about
    // what was filled in.
    EXPECT_FAILURE(RequestService::approve(own, Approval::Form(), std::nullopt),
                   "Anda tidak berwenang menyetujui pengajuan ini.");
    signIn(staff);
    EXPECT_FAILURE(RequestService::detail(own), "Pengajuan tidak ditemukan.");
}

void TestRequestService::decisionsCarryTheHubsMessage()
{
    signIn(leader);
    const qint64 kasbonRequest = waitingOf(QStringLiteral("kasbon_product"));
    const qint64 pitRequest = waitingOf(QStringLiteral("pit"));
    // Both ids are looked up before the first decision, and a 0 from waitingOf stops the test
    // here.
    QVERIFY(kasbonRequest > 0 && pitRequest > 0);
    const RequestDetail kasbon = runSync(RequestService::detail(kasbonRequest));
    QVERIFY(kasbon.canApprove && kasbon.approval.asks());

    // The kasbon goes on with the tenor the hub proposed, the PIT is refused with its note.
    const Decision approved =
        runSync(RequestService::approve(kasbonRequest, kasbon.approval, Approval::FormState(kasbon.approval.fields())));
    // This is the hub's own wording. The service's fallback for an approval says "di-approve"
    // instead, so the comparison tells which of the two was used.
    QCOMPARE(approved.message, QStringLiteral("Pengajuan berhasil disetujui."));
    // The decision carries the detail as it stands afterwards: the same ticket, but no longer open
    // to approval.
    QVERIFY(!approved.detail.canApprove);
    QCOMPARE(approved.detail.ticket, kasbon.ticket);

    const Decision rejected = runSync(RequestService::reject(pitRequest, QStringLiteral("Plafon cabang habis.")));
    QCOMPARE(rejected.message, QStringLiteral("Pengajuan berhasil ditolak."));
    // The note given with the refusal must come back as a row of the summary.
    QCOMPARE(valueOf(rejected.detail, QStringLiteral("Alasan Reject")), QStringLiteral("Plafon cabang habis."));
    QVERIFY(!rejected.detail.canReject);
}

// A message that is absent and one that is null must both lead to the fallback, whose wording
// depends on the decision taken. The replies keep a type label so that the detail can still be
// read.
void TestRequestService::fallbackMessages_data()
{
    QTest::addColumn<bool>("approval");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    QTest::newRow("approved, no message")
        << true << QByteArray(R"({"data":{"type_label":"PIT"}})") << "Pengajuan berhasil di-approve.";
    QTest::newRow("rejected, no message")
        << false << QByteArray(R"({"data":{"type_label":"PIT"}})") << "Pengajuan berhasil ditolak.";
    QTest::newRow("a null message") << true << QByteArray(R"({"message":null,"data":{"type_label":"PIT"}})")
                                    << "Pengajuan berhasil di-approve.";
}

void TestRequestService::fallbackMessages()
{
    QFETCH(bool, approval);
    QFETCH(QByteArray, reply);
    useScriptedServer();
    m_server->enqueue(ScriptedReply::json(200, reply));
    // The id is arbitrary, as the scripted server answers with the queued reply.
    const Decision decision = approval ? runSync(RequestService::approve(7, Approval::Form(), std::nullopt))
                                       : runSync(RequestService::reject(7, QStringLiteral("x")));
    QTEST(decision.message, "message");
    // The title comes from type_label, which shows that the detail was read although the message
    // was missing.
    QCOMPARE(decision.detail.title, QStringLiteral("PIT"));
}

void TestRequestService::approvalSendsTheActionFirst()
{
    useScriptedServer();
    const QJsonObject data = QJsonDocument::fromJson(R"({"approve_action":"approve_area_manager",
        "approval_fields":[{"name":"approved_tenor_months","type":"select","default":"6",
        "options":[{"value":"3"},{"value":"6"}]},{"name":"approved_amount","type":"currency","default":5000}]})")
                                 .object();
    const Approval::Form form = RequestDetail::fromData(data).approval;
    Approval::FormState answers(form.fields());
    // Only the tenor is changed, from its default "6" to "3". The amount is left untouched, so its
    // default of 5000 has to be sent by itself.
    answers.choose(QStringLiteral("approved_tenor_months"), QStringLiteral("3"));
    runSync(RequestService::approve(12, form, answers));
    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest& sent = m_server->requests().first();
    QCOMPARE(sent.path, QByteArray("/api/mobile/helpdesk/requests/12/approve"));
    // The order is checked on the raw bytes because the comparison of parsed objects below ignores
    // it.
    QVERIFY2(sent.body.startsWith(R"({"action":"approve_area_manager",)"), sent.body.constData());
    // Types count here: the tenor of the select stays the string "3", while the amount stays a
    // number.
    QCOMPARE(
        QJsonDocument::fromJson(sent.body).object(),
        (QJsonObject{{"action", "approve_area_manager"}, {"approved_tenor_months", "3"}, {"approved_amount", 5000}}));
}

void TestRequestService::unreadableDetailFails()
{
    useScriptedServer();
    // A list where an object belongs makes the detail unreadable and must fail, even with status
    // 200.
    m_server->enqueue(ScriptedReply::json(200, R"({"data":[{"type_label":"PIT"}]})"));
    EXPECT_FAILURE(RequestService::detail(3), "Data pengajuan tidak dapat dibaca.");
    m_server->enqueue(ScriptedReply::json(200, R"({"message":"ok"})"));
    // A reply with no data at all is not a failure: it gives a detail whose title is the
    // placeholder "-".
    QCOMPARE(runSync(RequestService::detail(3)).title, QStringLiteral("-"));
}

// Creates a QCoreApplication only: the event loop is needed for the network, a display is not.
QTEST_GUILESS_MAIN(TestRequestService)
#include "tst_request_service.moc"
