/*
 * Checks the transport beneath the operations: when a request is repeated, which time limit
 * applies, how failures are worded and classed, and what headers, paths, queries and multipart
 * bodies look like to the server. Most tests script the server, run a call to its end, then read
 * the request log and the pauses noted by the recording clock. use() configures the service anew
 * within a test, mainly to shorten the time limits or change the address. Further tests cover
 * OffThread, which reads and frees values away from the calling thread; a move-only value reports
 * through a shared atomic where it was destroyed.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "clock.h"
#include "off_thread.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#ifdef Q_OS_LINUX
#include <sched.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace std::chrono_literals;

class TestApiService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void getRetriesOnceOnGatewayStatus_data();
    void getRetriesOnceOnGatewayStatus();
    void getPassesSecondGatewayStatusOn();
    void getDoesNotRetryOtherStatus();
    void writesAreNeverRepeated_data();
    void writesAreNeverRepeated();
    void getRetriesOnceOnTransportFailure_data();
    void getRetriesOnceOnTransportFailure();
    void failureKinds_data();
    void failureKinds();
    void limitsAreSeparate();
    void failingReplyMessages_data();
    void failingReplyMessages();
    void authorizationHeader();
    void pathNormalisation();
    void queryParameters();
    void multipartFieldsAndFiles();
    void multipartUnreadableFile();
    void replyInPieces_data();
    void replyInPieces();
    void workOffThread();
    void readerThreadsEndCleanly();
    void releasesWaitWhileAReplyArrives();
    void requestsUseHttp1();

private:
    // Without a clock the recording one is used, so pauses can be read back from m_clock. May be
    // called repeatedly in a test: address, limits and clock change, while network manager and
    // store stay the same.
    void use(const QString& baseAddress, ApiService::Timeouts timeouts = {}, Clock* clock = nullptr);

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
    RecordingClock m_clock;
    // Used only where the pause before a repeat is measured in real time.
    SystemClock m_systemClock;
};

void TestApiService::use(const QString& baseAddress, ApiService::Timeouts timeouts, Clock* clock)
{
    configureService(baseAddress, m_network.get(), m_store.get(), clock ? clock : &m_clock, timeouts);
}

void TestApiService::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // The clock is a plain member and outlives the single test, unlike the objects above, so
    // pauses from an earlier test or row have to be dropped by hand.
    m_clock.pauses.clear();
    use(m_server->baseUrl());
}

void TestApiService::cleanup()
{
    // Must come before the resets, as the configuration still points to the network manager.
    ApiService::configure({});
    m_network.reset();
    m_server.reset();
}

namespace {

// Notes every request the service hands to the network.
class RecordingNetwork : public QNetworkAccessManager
{
public:
    QList<QNetworkRequest> requests;

protected:
    // All requests of a QNetworkAccessManager pass through this virtual, whichever method started
    // them. Passing the call on keeps the traffic real, so the server still answers.
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* body) override
    {
        requests.append(request);
        return QNetworkAccessManager::createRequest(operation, request, body);
    }
};

} // namespace

void TestApiService::requestsUseHttp1()
{
    RecordingNetwork network;
    configureService(m_server->baseUrl(), &network, m_store.get(), &m_clock);
    runSync(ApiService::get(QStringLiteral("ping")));
    m_server->enqueue(ScriptedReply::json(200, R"({"success": true})"));
    runSync(ApiService::post(QStringLiteral("ping"), QJsonObject{{QStringLiteral("a"), 1}}));
    // One GET and one POST: exactly two entries also shows that neither was repeated.
    QCOMPARE(network.requests.size(), 2);
    for (const QNetworkRequest& request : std::as_const(network.requests)) {
        QCOMPARE(request.attribute(QNetworkRequest::Http2AllowedAttribute).toBool(), false);
    }
    // The recording manager is a local and is gone before cleanup() runs, so the service has to be
    // detached here already.
    ApiService::configure({});
}

void TestApiService::getRetriesOnceOnGatewayStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("502") << 502;
    QTest::newRow("503") << 503;
    QTest::newRow("504") << 504;
}

// A GET answered with a gateway status is sent a second time after a pause, and the caller sees
// only the second reply.
void TestApiService::getRetriesOnceOnGatewayStatus()
{
    QFETCH(int, status);
    // The pause is measured from the arrival times at the server, so it has to really pass.
    use(m_server->baseUrl(), {}, &m_systemClock);
    m_server->enqueue(ScriptedReply::json(status, R"({"message": "sibuk"})"));
    m_server->enqueue(ScriptedReply::json(200, R"({"ok": true})"));

    const ApiReply reply = runSync(ApiService::get(QStringLiteral("dashboard")));

    QCOMPARE(reply.statusCode, std::optional<int>(200));
    QCOMPARE(ApiService::handleResponse(reply).value("ok").toBool(), true);
    QCOMPARE(m_server->requests().size(), 2);
    const qint64 pause = m_server->requests()[1].receivedAtMs - m_server->requests()[0].receivedAtMs;
    // The nominal pause is 450 ms. The lower bound leaves 10 ms for timer and clock granularity,
    // the upper one leaves room for a busy machine.
    QVERIFY2(pause >= 440 && pause < 2000, qPrintable(QString::number(pause)));
}

void TestApiService::getPassesSecondGatewayStatusOn()
{
    m_server->enqueue(ScriptedReply::json(503, ""));
    m_server->enqueue(ScriptedReply::json(503, ""));
    // Must stay unused: a second repeat would fetch this reply, turning the result into 200 and
    // the request count into 3.
    m_server->enqueue(ScriptedReply::json(200, "{}"));

    const ApiReply reply = runSync(ApiService::get(QStringLiteral("dashboard")));

    // get() hands a failing status back as a reply instead of throwing; handleResponse() is what
    // turns it into an exception.
    QCOMPARE(reply.statusCode, std::optional<int>(503));
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_clock.pauses, QList<std::chrono::milliseconds>{450ms});
    try {
        ApiService::handleResponse(reply);
        QFAIL("no exception");
    } catch (const ApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("Server sedang tidak tersedia. Silakan coba lagi."));
        QCOMPARE(error.statusCode(), std::optional<int>(503));
        QVERIFY(!error.isNetworkError());
    }
}

void TestApiService::getDoesNotRetryOtherStatus()
{
    for (int status : {500, 404, 429}) {
        // Starts each round with an empty log, so the count below is for this status alone.
        m_server->clear();
        m_server->enqueue(ScriptedReply::json(status, "{}"));
        const ApiReply reply = runSync(ApiService::get(QStringLiteral("dashboard")));
        QCOMPARE(reply.statusCode, std::optional<int>(status));
        QCOMPARE(m_server->requests().size(), 1);
    }
    // The clock is not cleared between rounds, so this one check covers all three statuses.
    QVERIFY(m_clock.pauses.isEmpty());
}

void TestApiService::writesAreNeverRepeated_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("post") << "POST";
    QTest::newRow("put") << "PUT";
    QTest::newRow("multipart") << "MULTIPART";
}

// Sending a write twice could carry it out twice, so a POST, a PUT and an upload each get one
// attempt, even on a status that makes a GET try again.
void TestApiService::writesAreNeverRepeated()
{
    QFETCH(QString, method);
    m_server->enqueue(ScriptedReply::json(503, "{}"));
    // Bait for a repeat: if one were made it would get this 200, and the call would succeed
    // instead of failing with 503.
    m_server->enqueue(ScriptedReply::json(200, "{}"));

    std::optional<ApiException> failure;
    if (method == QLatin1String("POST")) {
        failure = failureOf(ApiService::markAllNotificationsAsRead());
    } else if (method == QLatin1String("PUT")) {
        // Changing the password stands for the PUT requests.
        failure = failureOf(ApiService::changePassword(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")));
    } else {
        failure = failureOf(
            ApiService::multipartPost(QStringLiteral("upload"), {{QStringLiteral("a"), QStringLiteral("1")}}));
    }
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), std::optional<int>(503));
    // Longer than the 450 ms pause of a repeated GET, so a repeat sent late would be in the log by
    // now.
    QTest::qWait(600);
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(m_clock.pauses.isEmpty());

    // A transport failure of a write is not repeated either.
    m_server->clear();
    // The unused 200 from the first half has to be gone by now, otherwise this POST would receive
    // it and succeed.
    m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Drop));
    QVERIFY(failureOf(ApiService::post(QStringLiteral("logout"))));
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(m_clock.pauses.isEmpty());
}

void TestApiService::getRetriesOnceOnTransportFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("connection refused") << "refused"
                                        << "Tidak dapat terhubung ke server. Periksa koneksi internet.";
    QTest::newRow("connect time-out") << "connect"
                                      << "Server terlalu lama merespons. Silakan coba lagi.";
    QTest::newRow("receive time-out") << "receive"
                                      << "Server terlalu lama merespons. Silakan coba lagi.";
}

// A GET that gets no reply at all is also repeated once, and the failure of the second attempt is
// what the caller sees.
void TestApiService::getRetriesOnceOnTransportFailure()
{
    QFETCH(QString, kind);
    ApiService::Timeouts timeouts;
    timeouts.connect = 300ms;
    timeouts.receive = 300ms;
    // Declared outside the branches so that the listener lives until the call has ended.
    std::unique_ptr<StalledListener> stalled;
    QString base = m_server->baseUrl();
    if (kind == QLatin1String("refused")) {
        base = QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(closedPort());
    } else if (kind == QLatin1String("connect")) {
        stalled = std::make_unique<StalledListener>();
        base = QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(stalled->port());
    } else {
        // One for each attempt, as the repeat needs a reply that hangs as well.
        m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Hang));
        m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Hang));
    }
    use(base, timeouts);

    const auto failure = failureOf(ApiService::get(QStringLiteral("me")));

    QVERIFY(failure);
    QTEST(failure->message(), "message");
    QVERIFY(failure->isNetworkError());
    QVERIFY(!failure->statusCode());
    // Exactly one entry means exactly one repeat. It is the only evidence for the refused and
    // connect rows, whose attempts never reach m_server.
    QCOMPARE(m_clock.pauses, QList<std::chrono::milliseconds>{450ms});
    if (kind == QLatin1String("receive")) {
        QCOMPARE(m_server->requests().size(), 2);
    }
}

// The last column tells whether the failure counts as a network error. That holds for all cases
// without a complete reply, including a cancelled request and a rejected certificate.
void TestApiService::failureKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("network");
    QTest::newRow("connect time-out") << "connect"
                                      << "Server terlalu lama merespons. Silakan coba lagi." << true;
    QTest::newRow("send time-out") << "send"
                                   << "Pengiriman data terlalu lama. Periksa koneksi internet." << true;
    QTest::newRow("receive time-out") << "receive"
                                      << "Server terlalu lama merespons. Silakan coba lagi." << true;
    QTest::newRow("receive time-out mid-body") << "midbody"
                                               << "Server terlalu lama merespons. Silakan coba lagi." << true;
    QTest::newRow("connection refused") << "refused"
                                        << "Tidak dapat terhubung ke server. Periksa koneksi internet." << true;
    QTest::newRow("cancelled") << "cancel"
                               << "Request dibatalkan." << true;
    QTest::newRow("dropped connection") << "drop"
                                        << "Koneksi ke server terputus. Silakan coba lagi." << true;
    QTest::newRow("untrusted certificate") << "tls"
                                           << "Koneksi ke server terputus. Silakan coba lagi." << true;
    // A status beyond the usual range is still a reply: it is reported with its number and does
    // not count as a network error.
    QTest::newRow("status above 599") << "status600"
                                      << "Request gagal (HTTP 600)." << false;
}

// Each kind prepares either a scripted reply on the usual server or another address to talk to.
// One call is then made, and its text, class and duration are checked.
void TestApiService::failureKinds()
{
    QFETCH(QString, kind);
    ApiService::Timeouts timeouts;
    timeouts.connect = 300ms;
    timeouts.send = 300ms;
    timeouts.receive = 300ms;
    // Uploads have a send limit of their own, and the send row is an upload, so this is the limit
    // that ends it.
    timeouts.multipartSend = 300ms;
    // Both stay empty unless a row needs them, and must outlive the call that talks to them.
    std::unique_ptr<StalledListener> stalled;
    std::unique_ptr<TestHttpServer> special;
    QString base = m_server->baseUrl();
    bool multipart = false;

    if (kind == QLatin1String("connect")) {
        stalled = std::make_unique<StalledListener>();
        base = QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(stalled->port());
    } else if (kind == QLatin1String("send")) {
        special = std::make_unique<TestHttpServer>(TestHttpServer::Mode::NeverRead);
        base = special->baseUrl();
        multipart = true;
    } else if (kind == QLatin1String("receive") || kind == QLatin1String("cancel")) {
        m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Hang));
    } else if (kind == QLatin1String("midbody")) {
        m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::HeadersThenHang));
    } else if (kind == QLatin1String("refused")) {
        base = QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(closedPort());
    } else if (kind == QLatin1String("drop")) {
        m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::Drop));
    } else if (kind == QLatin1String("tls")) {
        special = std::make_unique<TestHttpServer>(TestHttpServer::Mode::Tls);
        base = special->baseUrl();
    } else if (kind == QLatin1String("status600")) {
        m_server->enqueue(ScriptedReply::json(600, "{}"));
    }
    use(base, timeouts);
    if (kind == QLatin1String("cancel")) {
        // Has to fire before the 300 ms receive limit, or the hanging reply would end as a
        // time-out with a different message.
        QTimer::singleShot(200, [] { ApiService::cancelPendingRequests(); });
    }

    QElapsedTimer elapsed;
    elapsed.start();
    std::optional<ApiException> failure;
    if (multipart) {
        // Far more than the socket buffers hold, so sending stalls against a peer that never reads.
        ApiService::ChosenFile file{QStringLiteral("big.pdf"), QString(), QByteArray(64 * 1024 * 1024, 'x')};
        // The bytes are given directly and the path is empty, so no large file is needed on disk.
        failure = failureOf(ApiService::multipartPost(QStringLiteral("upload"), {}, file, QStringLiteral("file")));
    } else {
        // A POST is used because it is never repeated: each row needs only one scripted reply and
        // runs into its limit only once.
        failure = failureOf(ApiService::post(QStringLiteral("logout")));
    }

    QVERIFY(failure);
    QTEST(failure->message(), "message");
    QTEST(failure->isNetworkError(), "network");
    // A status code and the network flag exclude each other here: only the row with status 600 has
    // a code.
    QCOMPARE(failure->statusCode().has_value(), !failure->isNetworkError());
    QVERIFY2(elapsed.elapsed() < 5000, "a time-out took far longer than its limit");
}

// One reply, delayed by 600 ms, is used against limits on either side of that delay. Whether the
// call succeeds then shows which limit was applied.
void TestApiService::limitsAreSeparate()
{
    ApiService::Timeouts timeouts;
    // Connect and send limits are below the 600 ms delay, the receive limit is above it. If either
    // of the short ones kept running while the answer is awaited, the POST would fail.
    timeouts.connect = 200ms;
    timeouts.send = 200ms;
    timeouts.receive = 1500ms;
    timeouts.multipartReceive = 200ms;
    use(m_server->baseUrl(), timeouts);

    // Waiting longer than the connect limit for the answer is fine: the receive limit applies.
    ScriptedReply slow = ScriptedReply::json(200, R"({"ok": true})");
    slow.delayMs = 600;
    m_server->enqueue(slow);
    QCOMPARE(ApiService::handleResponse(runSync(ApiService::post(QStringLiteral("x")))).value("ok").toBool(), true);

    // Multipart uploads have their own receive limit.
    m_server->enqueue(slow);
    // Here 600 ms exceeds the upload's 200 ms limit, although the ordinary receive limit of 1500
    // ms would have allowed it.
    EXPECT_FAILURE(ApiService::multipartPost(QStringLiteral("upload"), {}),
                   "Server terlalu lama merespons. Silakan coba lagi.");

    // Swapping the two limits shows that an upload uses only its own: were the smaller of the two
    // applied, this call would time out as well.
    timeouts.receive = 200ms;
    timeouts.multipartReceive = 1500ms;
    use(m_server->baseUrl(), timeouts);
    m_server->enqueue(slow);
    QCOMPARE(runSync(ApiService::multipartPost(QStringLiteral("upload"), {})).value("ok").toBool(), true);
}

void TestApiService::failingReplyMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // The message is the first error in the order of the text. A parsed QJsonObject gives its keys
    // sorted, which would put "login" before "password" and yield "Wajib.", so the order has to
    // come from the raw body.
    QTest::newRow("first validation error as written")
        << 422 << QByteArray("application/json")
        << QByteArray(R"({"errors": {"password": ["Password salah.", "Terlalu pendek."], "login": ["Wajib."]}})")
        << "Password salah.";
    // A body that is not JSON is used as the message unchanged, markup included.
    QTest::newRow("html error page") << 500 << QByteArray("text/html")
                                     << QByteArray("<html><h1>500 Internal Server Error</h1></html>")
                                     << "<html><h1>500 Internal Server Error</h1></html>";
    // The content type does not decide: the body is read as JSON although it is labelled as plain
    // text.
    QTest::newRow("json sent as text") << 403 << QByteArray("text/plain") << QByteArray(R"({"message": "Nonaktif"})")
                                       << "Nonaktif";
    QTest::newRow("empty body") << 418 << QByteArray() << QByteArray() << "Request gagal (HTTP 418).";
    // With status 200 the success flag alone makes the reply a failure, and the text then leaves
    // out the status number.
    QTest::newRow("success false") << 200 << QByteArray("application/json") << QByteArray(R"({"success": false})")
                                   << "Request gagal.";
}

void TestApiService::failingReplyMessages()
{
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, body);
    m_server->enqueue(ScriptedReply{status, body, type});
    // me() is a GET, but none of the statuses in the table is one that is repeated, so a single
    // queued reply is enough.
    const auto failure = failureOf(ApiService::me());
    QVERIFY(failure);
    QTEST(failure->message(), "message");
    // The code is kept even when it is 200, unlike failures raised by an operation over missing
    // data, which carry none.
    QCOMPARE(failure->statusCode(), std::optional<int>(status));
    QVERIFY(!failure->isNetworkError());
}

void TestApiService::authorizationHeader()
{
    // Reads the log when called, so each use refers to the latest request.
    const auto lastAuthorization = [this] { return m_server->requests().last().headers.value("authorization"); };

    runSync(ApiService::dashboard());
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));

    m_server->enqueue(ScriptedReply::json(200, R"({"token": "tok-1", "user": {"id": 1}})"));
    runSync(ApiService::login(QStringLiteral("a@b.id"), QStringLiteral("rahasia")));
    // The token arrives with the reply to this request, so the request itself cannot carry it yet.
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));
    QCOMPARE(QJsonDocument::fromJson(m_server->requests().last().body).object(),
             QJsonDocument::fromJson(
                 R"({"login": "a@b.id", "password": "rahasia", "device_name": "sarvento-access-mobile"})")
                 .object());

    runSync(ApiService::dashboard());
    QCOMPARE(lastAuthorization(), QByteArray("Bearer tok-1"));
    QCOMPARE(m_server->requests().last().headers.value("accept"), QByteArray("application/json"));
    // The JSON content type is sent with a GET as well.
    QCOMPARE(m_server->requests().last().headers.value("content-type"), QByteArray("application/json"));

    // Sign-in never carries the current token.
    m_server->enqueue(ScriptedReply::json(200, R"({"token": "tok-2"})"));
    runSync(ApiService::login(QStringLiteral("a@b.id"), QStringLiteral("rahasia")));
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));
    runSync(ApiService::markAllNotificationsAsRead());
    // The second sign-in replaced the first token, and writes carry it just as reads do.
    QCOMPARE(lastAuthorization(), QByteArray("Bearer tok-2"));

    runSync(ApiService::clearLocalSession());
    runSync(ApiService::dashboard());
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));

    // An empty stored token is no token.
    m_store->entries.insert(QStringLiteral("access_token"), QString());
    // The entry was written straight to the store, past the service, so the service is configured
    // anew before it is asked again.
    use(m_server->baseUrl());
    runSync(ApiService::dashboard());
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));
}

void TestApiService::pathNormalisation()
{
    use(m_server->baseUrl(QStringLiteral("/api/mobile///")));
    // However many slashes end the given address, exactly one remains. Relative paths need it,
    // because URL resolution would otherwise replace the last segment, "mobile".
    QCOMPARE(ApiService::baseAddress(), m_server->baseUrl() + QLatin1Char('/'));
    // Blanks around the path and slashes before it are removed, giving "me". With a leading slash
    // the path would resolve from the host's root and lose "/api/mobile".
    runSync(ApiService::get(QStringLiteral("  ///me ")));
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/me"));
    runSync(ApiService::helpdeskRequestDetail(42));
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/helpdesk/requests/42"));
    runSync(ApiService::launchApp(QStringLiteral("../admin")));
    // The slash inside the identifier is encoded, so "../admin" remains one path segment. Left as
    // it is, "apps/../admin" would resolve to a different address.
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/apps/..%2Fadmin/launch"));
    // Only leading slashes go; a trailing one is part of the path and stays.
    QCOMPARE(ApiService::apiPath(QStringLiteral("/a/b/")), QStringLiteral("a/b/"));
}

void TestApiService::queryParameters()
{
    const auto lastQuery = [this] { return m_server->requests().last().rawQuery; };
    runSync(ApiService::notifications());
    // Without a filter the query is left out entirely; no empty status is sent.
    QCOMPARE(lastQuery(), QByteArray());
    runSync(ApiService::notifications(QStringLiteral("unread")));
    QCOMPARE(lastQuery(), QByteArray("status=unread"));
    runSync(ApiService::desktopNotificationFeed(17));
    QCOMPARE(m_server->requests().last().path, QByteArray("/api/mobile/notifications/desktop-feed"));
    QCOMPARE(lastQuery(), QByteArray("after_id=17&limit=20"));
    runSync(ApiService::desktopNotificationFeed(0, true));
    // The flag is added only when it is set, as the feed call before shows. An id of 0 is still
    // sent, not taken for a missing value.
    QCOMPARE(lastQuery(), QByteArray("after_id=0&limit=20&initialize=1"));
    runSync(ApiService::myHelpdeskRequests(QStringLiteral("a&b=c")));
    // The separators inside the value must be encoded. Otherwise the server would read two
    // parameters, status "a" and b "c".
    QCOMPARE(m_server->requests().last().query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded),
             QStringLiteral("a&b=c"));
}

namespace {

// One part of a multipart body as the server received it. File name and content type stay empty
// when the part's headers do not give them.
struct FormPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray body;
};

// Cuts the body at its delimiters, and each piece at its first blank line into headers and
// content. It expects the well-formed layout of delimiter, line break, headers, blank line,
// content, line break, next delimiter.
QList<FormPart> parseMultipart(const RecordedRequest& request)
{
    const QByteArray type = request.headers.value("content-type");
    // In the body each delimiter is the boundary with two dashes before it. The 9 skips
    // "boundary=", and the quotes that may surround the value in the header are not part of it.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace('"', "");
    QList<FormPart> parts;
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two dashes right after a delimiter mark the last one; no part follows.
        if (request.body.mid(start, 2) == "--") {
            break;
        }
        const qsizetype next = request.body.indexOf(boundary, start);
        // Starts 2 bytes after the delimiter to skip its line break. The length is 4 less than the
        // distance to the next delimiter: those 2 bytes, and the 2 of the line break before that
        // delimiter, which does not belong to the content.
        const QByteArray raw = request.body.mid(start + 2, next - start - 4);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray& line : raw.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:")) {
                const auto field = [&](const QByteArray& key) {
                    const qsizetype from = trimmed.indexOf(key + "=\"");
                    if (from < 0) {
                        return QByteArray();
                    }
                    // Skips the key, the equals sign and the opening quote; the value runs up to
                    // the next quote.
                    const qsizetype begin = from + key.size() + 2;
                    return trimmed.mid(begin, trimmed.indexOf('"', begin) - begin);
                };
                // The key includes the separator because plain "name" is also found inside
                // "filename".
                part.name = field("; name");
                part.fileName = field("filename");
            } else if (trimmed.toLower().startsWith("content-type:")) {
                part.contentType = trimmed.mid(13).trimmed();
            }
        }
        // Takes everything after the blank line as it is, so line breaks within a file's content
        // are kept.
        part.body = raw.mid(split + 4);
        parts.append(part);
        at = next;
    }
    return parts;
}

} // namespace

void TestApiService::multipartFieldsAndFiles()
{
    QTemporaryFile onDisk;
    QVERIFY(onDisk.open());
    onDisk.write("%PDF-1.4 from disk");
    // Closing writes the content out, so the service can read it by name. The object has to stay
    // alive until the request is done, as its destructor deletes the file.
    onDisk.close();

    runSync(ApiService::createPitRequest(
        QStringLiteral("1234567890"), QStringLiteral("BCA"),
        ApiService::ChosenFile{QStringLiteral("slip gaji.pdf"), onDisk.fileName(), QByteArray("ignored")},
        ApiService::ChosenFile{QStringLiteral("ktp.png"), QString(), QByteArray("\x89PNG bytes")},
        QStringLiteral("   "), QStringLiteral("  Biaya sekolah  "), 1500000, 6));

    const RecordedRequest& pit = m_server->requests().last();
    QCOMPARE(pit.method, QByteArray("POST"));
    QCOMPARE(pit.path, QByteArray("/api/mobile/helpdesk/requests/pit"));
    QVERIFY(pit.headers.value("content-type").startsWith("multipart/form-data"));
    const QList<FormPart> parts = parseMultipart(pit);
    QStringList names;
    for (const FormPart& part : parts) {
        names.append(QString::fromUtf8(part.name));
    }
    // Fields come first and files after them, the files numbered from 0. There is no part for the
    // argument made of blanks alone.
    QCOMPARE(names, (QStringList{"bank_name", "account_number", "requested_amount", "requested_duration_months",
                                 "pit_reason", "application_files[0]", "application_files[1]"}));
    QCOMPARE(parts[0].body, QByteArray("BCA"));
    // The call takes the account number before the bank, while the form sends the bank first. Both
    // are strings, so only a check by value would notice them being swapped.
    QCOMPARE(parts[1].body, QByteArray("1234567890"));
    QCOMPARE(parts[2].body, QByteArray("1500000"));
    QCOMPARE(parts[3].body, QByteArray("6"));
    // Blanks around a text are removed before it is sent.
    QCOMPARE(parts[4].body, QByteArray("Biaya sekolah"));
    QCOMPARE(parts[5].fileName, QByteArray("slip gaji.pdf"));
    // With both a path and bytes given, the file on disk wins: the bytes "ignored" do not appear.
    QCOMPARE(parts[5].body, QByteArray("%PDF-1.4 from disk"));
    QCOMPARE(parts[5].contentType, QByteArray("application/pdf"));
    QCOMPARE(parts[6].fileName, QByteArray("ktp.png"));
    // Content given as bytes goes through unchanged, including a byte that is no valid text.
    QCOMPARE(parts[6].body, QByteArray("\x89PNG bytes"));
    QCOMPARE(parts[6].contentType, QByteArray("image/png"));

    runSync(ApiService::createKasbonProductRequest(
        QStringLiteral(" Untuk salon "), 3,
        ApiService::ChosenFile{QStringLiteral("a\"b.jpg"), QString(), QByteArray("jpg")}, 9, 2));
    const QList<FormPart> kasbon = parseMultipart(m_server->requests().last());
    names.clear();
    for (const FormPart& part : kasbon) {
        names.append(QString::fromUtf8(part.name));
    }
    QCOMPARE(names,
             (QStringList{"kasbon_product_master_id", "qty", "installment_months", "description", "photo_product"}));
    QCOMPARE(kasbon[0].body, QByteArray("9"));
    QCOMPARE(kasbon[3].body, QByteArray("Untuk salon"));
    // A quote in the name would end the quoted header value early, so it is sent as %22.
    QCOMPARE(kasbon[4].fileName, QByteArray("a%22b.jpg"));

    runSync(ApiService::createKasbonProductRequest(QStringLiteral("  "), 1, std::nullopt, 9, 1));
    // Of the five parts above, the blank description and the absent photo are left out, which
    // leaves three.
    QCOMPARE(parseMultipart(m_server->requests().last()).size(), 3);
}

// Two ways for a file to be unreadable: neither path nor bytes are given, or the path leads
// nowhere. Both must end in the same text.
void TestApiService::multipartUnreadableFile()
{
    EXPECT_FAILURE(
        ApiService::createPitRequest(QStringLiteral("1"), QStringLiteral("BCA"),
                                     ApiService::ChosenFile{QStringLiteral("x.pdf"), QString(), std::nullopt},
                                     std::nullopt, QString(), QStringLiteral("r"), 1, 1),
        "File tidak dapat dibaca. Pilih ulang file.");
    EXPECT_FAILURE(ApiService::createKasbonProductRequest(
                       QString(), 1,
                       ApiService::ChosenFile{QStringLiteral("x.jpg"), QStringLiteral("/nonexistent/x.jpg"), {}}, 1, 1),
                   "File tidak dapat dibaca. Pilih ulang file.");
    // The files are read before anything is sent, so the server never sees half a form.
    QVERIFY(m_server->requests().isEmpty());
}

void TestApiService::replyInPieces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("trickled");
    // Over half a megabyte: read by a worker, from pieces the network handed over one by one.
    QTest::newRow("large, at once") << 20000 << false;
    QTest::newRow("large, in pauses") << 20000 << true;
    QTest::newRow("small, in pauses") << 40 << true;
}

void TestApiService::replyInPieces()
{
    QFETCH(int, count);
    QFETCH(bool, trickled);
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        // An entry takes roughly 40 bytes, so 20000 of them come to about 800 KB and 40 of them to
        // less than 2 KB.
        items.append(QJsonObject{{"id", i}, {"title", QStringLiteral("Pemberitahuan %1").arg(i)}});
    }
    ScriptedReply reply =
        ScriptedReply::json(200, QJsonDocument(QJsonObject{{"data", items}}).toJson(QJsonDocument::Compact));
    if (trickled) {
        reply.action = ScriptedReply::Action::Trickle;
    }
    // Checks the test itself: the rows with 20000 items must exceed 512 * 1024 = 524288 bytes and
    // the row with 40 must not, or they would no longer cover the two sides they are meant for.
    QCOMPARE(reply.body.size() > 512 * 1024, count > 1000);
    m_server->enqueue(reply);
    const QList<QJsonObject> list = runSync(ApiService::managementInfos());
    // The count together with the first and last items shows that nothing was lost or doubled
    // where the pieces were joined.
    QCOMPARE(list.size(), count);
    QCOMPARE(list.first().value("id").toInt(), 0);
    QCOMPARE(list.last().value("title").toString(), QStringLiteral("Pemberitahuan %1").arg(count - 1));
}

namespace {

// A value that notes the thread it was freed on.
class FreedOn
{
public:
    FreedOn(std::shared_ptr<std::atomic<QThread*>> thread, int value)
        : value(value)
        , m_thread(std::move(thread))
    {}
    // Moving empties the source's shared pointer, so moved-from shells report nothing when they
    // are destroyed. Copying is ruled out, since each copy would report a thread of its own.
    FreedOn(FreedOn&&) noexcept = default;
    FreedOn& operator=(FreedOn&&) noexcept = default;
    FreedOn(const FreedOn&) = delete;
    FreedOn& operator=(const FreedOn&) = delete;
    ~FreedOn()
    {
        // The pointer is set only in the object that holds the value last, so the noted thread is
        // the one where it really ended.
        if (m_thread) {
            m_thread->store(QThread::currentThread());
        }
    }

    int value;

private:
    std::shared_ptr<std::atomic<QThread*>> m_thread;
};

} // namespace

void TestApiService::workOffThread()
{
    // Null means not freed yet. The markers are shared pointers because they have to outlive the
    // value that writes to them.
    auto readOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    auto policy = std::make_shared<std::atomic<int>>(-1);
    // The marker is set by the input's destructor, not by the lambda. It therefore shows that the
    // input is not only read on a worker but also freed there.
    const int doubled = runSync(OffThread::read(FreedOn(readOn, 21), [policy](const FreedOn& input) {
#ifdef Q_OS_LINUX
        // An argument of 0 asks about the calling thread, which is the worker.
        policy->store(sched_getscheduler(0));
#endif
        return input.value * 2;
    }));
    QCOMPARE(doubled, 42);
    QVERIFY(readOn->load() != nullptr);
    QVERIFY(readOn->load() != QThread::currentThread());
#ifdef Q_OS_LINUX
    // A reader the UI thread wakes never takes that thread's processor away from it.
    QCOMPARE(policy->load(), SCHED_BATCH);
#endif

    auto releasedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    OffThread::release(FreedOn(releasedOn, 0));
    // release() gives nothing to wait on, so the marker is polled while the event loop runs.
    QTRY_VERIFY(releasedOn->load() != nullptr);
    // The noted pointer is followed in the next check, so the release thread must still exist
    // after it has freed the value.
    QVERIFY(releasedOn->load() != QThread::currentThread());
    // Nobody waits for a value to be freed, so freeing never takes a processor the UI thread wants.
    QVERIFY(releasedOn->load()->priority() < QThread::NormalPriority);
}

namespace {

#ifdef Q_OS_WIN
// Atomic because the handler runs on whichever thread the exception occurred in.
std::atomic<int> accessViolations{0};

LONG WINAPI countAccessViolation(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
        ++accessViolations;
    }
    // The handler only counts. Letting the search go on leaves the exception to whatever would
    // have dealt with it anyway.
    return EXCEPTION_CONTINUE_SEARCH;
}
#endif

} // namespace

// Readers match patterns; as a reader's thread ends (here with its pool, as at the program's end),
// what the thread kept for them is let go once and cleanly.
void TestApiService::readerThreadsEndCleanly()
{
#ifdef Q_OS_WIN
    // Windows catches a fault in a thread's last steps without a word; it is counted here instead.
    accessViolations = 0;
    // The 1 puts this handler ahead of the others, so none of them can end the search before the
    // exception is counted.
    void* watcher = AddVectoredExceptionHandler(1, &countAccessViolation);
#endif
    // Each round reads on a thread of a new pool, so the steps at a thread's end run several
    // times.
    for (int round = 0; round < 8; ++round) {
        QString text = QStringLiteral("Meeting Rapat %1 dibatalkan.").repeated(200);
        const int matches = runSync(OffThread::read(std::move(text), [](const QString& input) {
            // Static, so the one pattern outlives all the pools and is used by a different thread
            // in each round. The lazy group stops at the nearest "dibatalkan.", which makes every
            // sentence a match of its own; a greedy one would take the whole text as a single
            // match.
            static const QRegularExpression cancelled(QStringLiteral(R"(Meeting\s+(.+?)\s+dibatalkan\.)"));
            int count = 0;
            for (auto match = cancelled.globalMatch(input); match.hasNext(); match.next()) {
                ++count;
            }
            return count;
        }));
        QCOMPARE(matches, 200);
        // Ends the reader's thread along with its pool. The next round then depends on read()
        // finding a new pool in place of the deleted one.
        delete OffThread::readPool();
    }
#ifdef Q_OS_WIN
    // Removed before the check, because a failing QCOMPARE returns at once and would leave the
    // handler installed.
    RemoveVectoredExceptionHandler(watcher);
    QCOMPARE(accessViolations.load(), 0);
#endif
}

void TestApiService::releasesWaitWhileAReplyArrives()
{
    // The reply begins but never ends, which keeps the request open for as long as the test needs.
    m_server->enqueue(ScriptedReply::of(ScriptedReply::Action::HeadersThenHang));
    QCoro::Task<ApiReply> fetching = ApiService::get(QStringLiteral("slow"));
    // Makes sure the request is under way before the value is released; otherwise there would be
    // no reply for the release to wait for.
    QTRY_COMPARE(m_server->requests().size(), 1);
    auto releasedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    OffThread::release(FreedOn(releasedOn, 0));
    QTest::qWait(200);
    // The value is still alive after 200 ms, which shows that the release is held back while the
    // reply is open.
    QCOMPARE(releasedOn->load(), nullptr);
    // Once the reply ended, by any means, the value goes to the release thread.
    ApiService::cancelPendingRequests();
    // Takes over the task and collects the failure caused by the cancellation, so the fetch has
    // ended before the marker is checked again.
    QVERIFY(failureOf(std::move(fetching)));
    QTRY_VERIFY(releasedOn->load() != nullptr);
    QVERIFY(releasedOn->load() != QThread::currentThread());

    // A hold that lasts does not let released values pile up.
    OffThread::ReleaseHold hold;
    // One marker for each value: a shared one would show only that some value was freed, not that
    // all were.
    QList<std::shared_ptr<std::atomic<QThread*>>> freed;
    for (int i = 0; i < 9; ++i) {
        freed.append(std::make_shared<std::atomic<QThread*>>(nullptr));
        OffThread::release(FreedOn(freed.last(), i));
    }
    // The hold is still in force here, as it ends with the function. All nine values must be freed
    // in spite of it, whereas the single one above had to wait.
    QTRY_VERIFY(
        std::all_of(freed.cbegin(), freed.cend(), [](const auto& thread) { return thread->load() != nullptr; }));
}

QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
