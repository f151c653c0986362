/*
 * Checks how the service keeps its access token in a credential store: when it reads the token,
 * what it does when the store fails, and what later requests send. Each test gets a new server,
 * network and in-memory store from init(), seeds entries or sets failures, then compares the calls
 * the store recorded and the headers the server received. The service is reached through static
 * calls and outlives each test, so configure() points it at the new objects and cleanup() detaches
 * it.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "hub_transport.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>

class TestTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void storedTokenIsLoadedOnce();
    void unreadableStoreStartsSignedOut();
    void firstWriteFailureIsRetriedAfterReset();
    void secondWriteFailureShowsStorageMessage();
    void failingDeleteResetsStore();
    void failingResetIsIgnored();
    void concurrentFirstRequestsReadStoreOnce();

private:
    void configure();
    void signIn(const QByteArray& token);

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
    RecordingClock m_clock;
};

void TestTokenStore::configure()
{
    configureService(m_server->baseUrl(), m_network.get(), m_store.get(), &m_clock);
}

void TestTokenStore::signIn(const QByteArray& token)
{
    // The token is joined in unescaped, so it must hold no quote or backslash: "t" gives {"token":
    // "t", "user": {"id": 1}}. The reply is queued before the login asks for it.
    m_server->enqueue(ScriptedReply::json(200, R"({"token": ")" + token + R"(", "user": {"id": 1}})"));
    runSync(ApiService::login(QStringLiteral("staff@sarvento.co.id"), QStringLiteral("password")));
}

void TestTokenStore::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    configure();
}

void TestTokenStore::cleanup()
{
    // The service was given plain pointers, so it gets an empty setup before the network behind
    // them goes.
    ApiService::configure({});
    m_network.reset();
    m_server.reset();
}

void TestTokenStore::storedTokenIsLoadedOnce()
{
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("kept"));
    configure();
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("kept")));
    runSync(ApiService::dashboard());
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("kept")));
    QCOMPARE(m_server->requests().last().headers.value("authorization"), QByteArray("Bearer kept"));
    // Two token() calls with a request between them cost one read; comparing the whole list also
    // rules out writes and removals.
    QCOMPARE(m_store->calls, QStringList{"read:access_token"});
}

void TestTokenStore::unreadableStoreStartsSignedOut()
{
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("unreadable"));
    m_store->failReads = true;
    configure();

    QVERIFY(!runSync(ApiService::token()));
    // A failed read is answered by emptying the store, so the unreadable entry does not stay
    // behind.
    QCOMPARE(m_store->calls, (QStringList{"read:access_token", "removeAll"}));
    QVERIFY(m_store->entries.isEmpty());

    signIn("fresh");
    QCOMPARE(m_store->entries.value(QStringLiteral("access_token")), QStringLiteral("fresh"));
    // failReads is still set, so this token has to come from memory and not from another read.
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("fresh")));
}

void TestTokenStore::firstWriteFailureIsRetriedAfterReset()
{
    // This is a count, not a switch: with 1 the first write fails and the one after removeAll
    // succeeds, with 2 both fail.
    m_store->failingWrites = 1;
    signIn("second-try");
    QCOMPARE(m_store->calls,
             (QStringList{"read:access_token", "write:access_token", "removeAll", "write:access_token"}));
    QCOMPARE(m_store->entries.value(QStringLiteral("access_token")), QStringLiteral("second-try"));
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("second-try")));
}

void TestTokenStore::secondWriteFailureShowsStorageMessage()
{
    m_store->failingWrites = 2;
    m_server->enqueue(ScriptedReply::json(200, R"({"token": "lost"})"));
    const auto failure = failureOf(ApiService::login(QStringLiteral("a"), QStringLiteral("b")));
    QVERIFY(failure);
    QCOMPARE(failure->message(),
             QStringLiteral("Penyimpanan sesi pada perangkat bermasalah. Hapus data aplikasi lalu login kembali."));
    // The server accepted the login with 200, so the failure carries neither a status nor a
    // network error.
    QVERIFY(!failure->statusCode());
    QVERIFY(!failure->isNetworkError());
    // The token is not used when it could not be kept.
    QVERIFY(!runSync(ApiService::token()));
    runSync(ApiService::dashboard());
    QVERIFY(!m_server->requests().last().headers.contains("authorization"));
}

void TestTokenStore::failingDeleteResetsStore()
{
    signIn("t");
    // Drops the calls the sign-in made, so that the comparison below sees the sign-out alone.
    m_store->calls.clear();
    m_store->failRemoves = true;
    runSync(ApiService::clearLocalSession());
    QCOMPARE(m_store->calls, (QStringList{"remove:access_token", "removeAll"}));
    QVERIFY(m_store->entries.isEmpty());
    QVERIFY(!runSync(ApiService::token()));
}

void TestTokenStore::failingResetIsIgnored()
{
    signIn("t");
    m_store->failRemoves = true;
    m_store->failRemoveAll = true;
    runSync(ApiService::clearLocalSession());
    QVERIFY(!runSync(ApiService::token()));
    runSync(HubTransport::resetSecureStorage());

    // Starts over with reading and resetting both failing; the service must still answer that
    // nobody is signed in.
    m_store->failReads = true;
    configure();
    QVERIFY(!runSync(ApiService::token()));
}

void TestTokenStore::concurrentFirstRequestsReadStoreOnce()
{
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("shared"));
    configure();
    // Both requests are made before either is waited for, so the two must share one read of the
    // store.
    auto first = ApiService::dashboard();
    auto second = ApiService::me();
    runSync(std::move(first));
    runSync(std::move(second));
    QCOMPARE(m_store->calls, QStringList{"read:access_token"});
    QCOMPARE(m_server->requests().size(), 2);
    for (const RecordedRequest& request : m_server->requests()) {
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer shared"));
    }
}

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_token_store.moc"
