/*
 * Runs the ApiService operations against a scripted HTTP server and checks what they send, what
 * they return and which failure text they raise. The tables carry the call itself as a column, so
 * one test body serves many operations. A reply is queued first, then runSync() or failureOf()
 * drives the coroutine to its end, and only then is the server's request log read. ApiService is
 * reached through static calls, so init() and cleanup() swap its configuration, server, network
 * manager and credential store around each test to keep a session from passing from one case to
 * the next.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>

#include <functional>

// Qt Test calls init() and cleanup() around every row of a table, not once per table, so rows
// cannot build on each other. A slot ending in _data fills the table for the slot of the same
// name.
class TestApiOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ownFailures_data();
    void ownFailures();
    void requests_data();
    void requests();
    void unreadCount_data();
    void unreadCount();
    void checkInResults();
    void academyTrainingsWithoutObject();
    void quizAnswers();
    void loginWithoutToken();
    void logoutNeverFails();

private:
    // The service is given plain pointers to the network manager, the store and the clock, while
    // ownership stays here. These objects must therefore live as long as a configuration names
    // them.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
    RecordingClock m_clock;
};

using Operation = std::function<QCoro::Task<>()>;
// Table columns are stored by meta type, so a callable needs one to travel from the _data slot to
// QFETCH.
Q_DECLARE_METATYPE(Operation)

namespace {

// Turns calls with different result types into one column type. The result is dropped by the
// co_await, while an exception still passes through it to failureOf().
template<typename Call>
Operation op(Call call)
{
    // A coroutine lambda reads its captures through the closure, not from its own frame. The
    // std::function holding the closure must therefore outlive the task; in the tests it is the
    // fetched local, which lives until the test body returns.
    return [call]() -> QCoro::Task<> { co_await call(); };
}

} // namespace

void TestApiOperations::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // Comes last because it passes on addresses of the objects made above. A new server also means
    // an empty request log, which requests().last() relies on to find the request of this case.
    configureService(m_server->baseUrl(), m_network.get(), m_store.get(), &m_clock);
}

void TestApiOperations::cleanup()
{
    // The configuration is replaced before the objects it points to are freed; in the other order
    // the service would be left with a dangling network manager. The store stays until the next
    // init() replaces it.
    ApiService::configure({});
    m_network.reset();
    m_server.reset();
}

// Every reply here has status 200, so the failure comes from the operation finding no usable data,
// not from the HTTP layer.
void TestApiOperations::ownFailures_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    // Two ways of having no object: the data field is absent, or it is an array. Both carry a
    // message, and the lookup rows below must still fail with the operation's own text instead of
    // "Kata hub".
    const QByteArray noData = R"({"message": "Kata hub"})";
    const QByteArray listData = R"({"data": [], "message": "Kata hub"})";
    QTest::newRow("profile") << op([] { return ApiService::profile(); }) << noData << "Data profil tidak ditemukan.";
    QTest::newRow("staff profile") << op([] { return ApiService::staffProfile(); }) << listData
                                   << "Profil staff tidak ditemukan.";
    QTest::newRow("training detail") << op([] { return ApiService::academyTrainingDetail(1); }) << listData
                                     << "Detail training tidak ditemukan.";
    QTest::newRow("trainer session") << op([] { return ApiService::academyTrainerSessionDetail(1); }) << noData
                                     << "Detail sesi trainer tidak ditemukan.";
    QTest::newRow("quiz detail") << op([] { return ApiService::academyQuizDetail(1); }) << noData
                                 << "Quiz tidak ditemukan.";
    // Operations that submit something do prefer the reply's message: the same noData that gives
    // "Quiz tidak ditemukan." for the quiz detail gives "Kata hub" here. Their own text appears
    // only when the reply has no message.
    QTest::newRow("quiz submit, hub message")
        << op([] { return ApiService::academyQuizSubmit(1, {}); }) << noData << "Kata hub";
    QTest::newRow("quiz submit, fallback")
        << op([] { return ApiService::academyQuizSubmit(1, {}); }) << QByteArray("{}") << "Quiz gagal dikumpulkan.";
    QTest::newRow("violation, hub message")
        << op([] { return ApiService::academyQuizViolation(1, 5); }) << noData << "Kata hub";
    // A data field that is present but holds a number is treated like a missing one, and so is the
    // null in the meeting row below.
    QTest::newRow("violation, fallback") << op([] { return ApiService::academyQuizViolation(1, 5); })
                                         << QByteArray(R"({"data": 1})") << "Pelanggaran quiz gagal dicatat.";
    QTest::newRow("check-in, hub message")
        << op([] { return ApiService::academyAttendanceCheckIn(QStringLiteral("qr")); }) << noData << "Kata hub";
    QTest::newRow("check-in, fallback") << op([] { return ApiService::academyAttendanceCheckIn(QStringLiteral("qr")); })
                                        << QByteArray("{}") << "Absensi gagal diproses.";
    QTest::newRow("meeting check-in, fallback")
        << op([] { return ApiService::meetingAttendanceCheckIn(QStringLiteral("qr")); })
        << QByteArray(R"({"data": null})") << "Absensi meeting gagal diproses.";
}

void TestApiOperations::ownFailures()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, reply);
    m_server->enqueue(ScriptedReply::json(200, reply));
    const auto failure = failureOf(operation());
    QVERIFY(failure);
    QTEST(failure->message(), "message");
    // This kind of failure has neither a status code nor the network flag: the server answered,
    // and answered with 200, so neither would describe what went wrong.
    QVERIFY(!failure->statusCode());
    QVERIFY(!failure->isNetworkError());
}

// Each row names the call, then the method, path and body the server must see. Paths are written
// relative to the API root, and an empty body column switches the body comparison off.
void TestApiOperations::requests_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("me") << op([] { return ApiService::me(); }) << QByteArray("GET") << QByteArray("me") << QByteArray();
    QTest::newRow("profile") << op([] { return ApiService::profile(); }) << QByteArray("GET") << QByteArray("profile")
                             << QByteArray();
    QTest::newRow("password")
        << op([] {
               return ApiService::changePassword(QStringLiteral("lama"), QStringLiteral("baru1234"),
                                                 QStringLiteral("baru1234"));
           })
        << QByteArray("PUT") << QByteArray("profile/password")
        << QByteArray(R"({"current_password":"lama","password":"baru1234","password_confirmation":"baru1234"})");
    QTest::newRow("dashboard") << op([] { return ApiService::dashboard(); }) << QByteArray("GET")
                               << QByteArray("dashboard") << QByteArray();
    QTest::newRow("my apps") << op([] { return ApiService::myApps(); }) << QByteArray("GET") << QByteArray("my-apps")
                             << QByteArray();
    // A POST without arguments is expected to send an empty JSON object as its body.
    QTest::newRow("launch") << op([] { return ApiService::launchApp(QStringLiteral("hris")); }) << QByteArray("POST")
                            << QByteArray("apps/hris/launch") << QByteArray("{}");
    QTest::newRow("management infos") << op([] { return ApiService::managementInfos(); }) << QByteArray("GET")
                                      << QByteArray("management-infos") << QByteArray();
    QTest::newRow("mark read") << op([] { return ApiService::markNotificationAsRead(12); }) << QByteArray("POST")
                               << QByteArray("notifications/12/read") << QByteArray("{}");
    QTest::newRow("mark all") << op([] { return ApiService::markAllNotificationsAsRead(); }) << QByteArray("POST")
                              << QByteArray("notifications/read-all") << QByteArray("{}");
    QTest::newRow("approve") << op([] {
        return ApiService::approveHelpdeskRequest(5, QJsonObject{{"approved_amount", 1000}, {"note", "ok"}});
    }) << QByteArray("POST") << QByteArray("helpdesk/requests/5/approve")
                             << QByteArray(R"({"approved_amount":1000,"note":"ok"})");
    QTest::newRow("reject") << op([] { return ApiService::rejectHelpdeskRequest(5, QStringLiteral("Kurang")); })
                            << QByteArray("POST") << QByteArray("helpdesk/requests/5/reject")
                            << QByteArray(R"({"note":"Kurang"})");
    QTest::newRow("kasbon products") << op([] { return ApiService::kasbonProducts(); }) << QByteArray("GET")
                                     << QByteArray("helpdesk/kasbon-products") << QByteArray();
    QTest::newRow("trainings") << op([] { return ApiService::academyTrainings(); }) << QByteArray("GET")
                               << QByteArray("academy/trainings") << QByteArray();
    QTest::newRow("violation") << op([] { return ApiService::academyQuizViolation(3, 42); }) << QByteArray("POST")
                               << QByteArray("academy/quiz/sessions/3/violation")
                               << QByteArray(R"({"away_seconds":42})");
    QTest::newRow("meeting check-in") << op([] { return ApiService::meetingAttendanceCheckIn(QStringLiteral("M-1")); })
                                      << QByteArray("POST") << QByteArray("meeting/attendance/check-in")
                                      << QByteArray(R"({"qr_value":"M-1"})");
}

void TestApiOperations::requests()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    // An empty data object is enough for all rows: what counts is the request, and none of these
    // operations rejects an empty object.
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {}})"));
    runSync(operation());
    const RecordedRequest& request = m_server->requests().last();
    QCOMPARE(request.method, method);
    // The table's "me" becomes "/api/mobile/me", so the rows stay free of the prefix.
    QCOMPARE(request.path, "/api/mobile/" + path);
    if (!body.isEmpty()) {
        // Both sides are compared as parsed objects, so key order and spacing in the sent text do
        // not matter.
        QCOMPARE(QJsonDocument::fromJson(request.body).object(), QJsonDocument::fromJson(body).object());
    }
}

// The counter never fails on a strange value: whatever cannot be read as a whole number counts as
// 0.
void TestApiOperations::unreadCount_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("count");
    QTest::newRow("integer") << QByteArray(R"({"data": {"unread_count": 7}})") << qint64(7);
    // Digits sent as a string are accepted, so "12" gives 12.
    QTest::newRow("digits") << QByteArray(R"({"data": {"unread_count": "12"}})") << qint64(12);
    QTest::newRow("missing") << QByteArray(R"({"data": {}})") << qint64(0);
    QTest::newRow("no data") << QByteArray("{}") << qint64(0);
    QTest::newRow("letters") << QByteArray(R"({"data": {"unread_count": "banyak"}})") << qint64(0);
    // A fraction is not rounded or cut: 2.5 gives 0, not 2 or 3.
    QTest::newRow("fraction") << QByteArray(R"({"data": {"unread_count": 2.5}})") << qint64(0);
}

void TestApiOperations::unreadCount()
{
    QFETCH(QByteArray, reply);
    m_server->enqueue(ScriptedReply::json(200, reply));
    QTEST(runSync(ApiService::unreadNotificationCount()), "count");
}

void TestApiOperations::checkInResults()
{
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {"status": "present"}})"));
    QJsonObject result = runSync(ApiService::academyAttendanceCheckIn(QStringLiteral("QR-1")));
    // The reply held only data, so the message key was added by the operation. QJsonObject::keys()
    // is sorted, which makes comparing with a fixed list reliable.
    QCOMPARE(result.keys(), (QStringList{"data", "message"}));
    QCOMPARE(result.value("message").toString(), QStringLiteral("Absensi berhasil."));
    QCOMPARE(result.value("data").toObject().value("status").toString(), QStringLiteral("present"));

    m_server->enqueue(ScriptedReply::json(200, R"({"message": "Sudah hadir", "data": {}})"));
    result = runSync(ApiService::meetingAttendanceCheckIn(QStringLiteral("QR-2")));
    // A message from the server wins over the operation's own success text.
    QCOMPARE(result.value("message").toString(), QStringLiteral("Sudah hadir"));

    m_server->enqueue(ScriptedReply::json(200, R"({"data": {}})"));
    result = runSync(ApiService::meetingAttendanceCheckIn(QStringLiteral("QR-3")));
    QCOMPARE(result.value("message").toString(), QStringLiteral("Absensi meeting berhasil."));

    // An empty or blank message is none: the operation's own stands for it.
    m_server->enqueue(ScriptedReply::json(200, R"({"message": "", "data": {}})"));
    result = runSync(ApiService::academyAttendanceCheckIn(QStringLiteral("QR-5")));
    QCOMPARE(result.value("message").toString(), QStringLiteral("Absensi berhasil."));
    m_server->enqueue(ScriptedReply::json(200, R"({"message": "  ", "data": {}})"));
    result = runSync(ApiService::meetingAttendanceCheckIn(QStringLiteral("QR-6")));
    QCOMPARE(result.value("message").toString(), QStringLiteral("Absensi meeting berhasil."));

    // A failing reply speaks before the operation's own text.
    m_server->enqueue(ScriptedReply::json(422, R"({"message": "QR kedaluwarsa"})"));
    EXPECT_FAILURE(ApiService::academyAttendanceCheckIn(QStringLiteral("QR-4")), "QR kedaluwarsa");
}

// Unlike the detail lookups, the training list does not fail when data is an array: it yields an
// empty object, so callers get no entries instead of an exception.
void TestApiOperations::academyTrainingsWithoutObject()
{
    m_server->enqueue(ScriptedReply::json(200, R"({"data": [1, 2]})"));
    QCOMPARE(runSync(ApiService::academyTrainings()), QJsonObject());
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {"trainings": []}})"));
    QCOMPARE(runSync(ApiService::academyTrainings()).keys(), QStringList{"trainings"});
}

void TestApiOperations::quizAnswers()
{
    m_server->enqueue(ScriptedReply::json(200, R"({"data": {"score": 80}})"));
    // Answers are keyed by number, but JSON keys are strings, so 12 must arrive as "12". Choice
    // letters and essay texts share the same map.
    const QJsonObject result =
        runSync(ApiService::academyQuizSubmit(9, {{12, QStringLiteral("B")}, {3, QStringLiteral("Jawaban esai")}}));
    QCOMPARE(result.value("score").toInt(), 80);
    const RecordedRequest& request = m_server->requests().last();
    QCOMPARE(request.path, QByteArray("/api/mobile/academy/quiz/sessions/9/submit"));
    QCOMPARE(QJsonDocument::fromJson(request.body).object(),
             QJsonDocument::fromJson(R"({"answers": {"12": "B", "3": "Jawaban esai"}})").object());
}

void TestApiOperations::loginWithoutToken()
{
    // A token that is absent, empty or null is the same failure, although each reply has status
    // 200.
    for (const char* reply : {R"({"user": {}})", R"({"token": ""})", R"({"token": null})"}) {
        m_server->enqueue(ScriptedReply::json(200, reply));
        const auto failure = failureOf(ApiService::login(QStringLiteral("x"), QStringLiteral("y")));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Token login tidak ditemukan."));
        QVERIFY(!failure->statusCode());
    }
    // A failed sign-in must leave no trace, neither in the service nor in the store. This has to
    // be checked before the successful sign-in below fills both.
    QVERIFY(!runSync(ApiService::token()));
    QVERIFY(m_store->entries.isEmpty());

    // A token sent as a number is accepted and kept as its digits, here "12345".
    m_server->enqueue(ScriptedReply::json(200, R"({"token": 12345})"));
    runSync(ApiService::login(QStringLiteral("x"), QStringLiteral("y")));
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("12345")));
}

// Signing out has to clear the local session whatever the server does. It is tried against an
// error status and against a dropped connection, with a new sign-in before each, since the first
// round leaves no token behind.
void TestApiOperations::logoutNeverFails()
{
    m_server->enqueue(ScriptedReply::json(200, R"({"token": "t"})"));
    runSync(ApiService::login(QStringLiteral("x"), QStringLiteral("y")));
    QVERIFY(m_store->entries.contains(QStringLiteral("access_token")));

    m_server->enqueue(ScriptedReply::json(500, R"({"success": false})"));
    runSync(ApiService::logout());
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/logout"));
    // The logout request still carries the token, so the token may be forgotten only after the
    // request has taken it.
    QCOMPARE(m_server->requests().last().headers.value("authorization"), QByteArray("Bearer t"));
    QVERIFY(!runSync(ApiService::token()));
    QVERIFY(m_store->entries.isEmpty());

    // Unreachable hub: still signed out locally.
    m_server->enqueue(ScriptedReply::json(200, R"({"token": "u"})"));
    runSync(ApiService::login(QStringLiteral("x"), QStringLiteral("y")));
    m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Drop));
    runSync(ApiService::logout());
    QVERIFY(!runSync(ApiService::token()));
    QVERIFY(m_store->entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestApiOperations)
#include "tst_api_operations.moc"
