/*
 * Runs the service client against a hub process that is started once and shared by every test,
 * while the network manager and the in-memory credential store are rebuilt before each one. Tests
 * drive static ApiService calls, then check both the reply or failure and what the client left in
 * the store. Hub-side state such as failed sign-ins therefore carries over between tests, whereas
 * client-side state does not.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app_user.h"
#include "hub_process.h"

#include <QNetworkAccessManager>

// The service client's session operations against the real substitute hub.
class TestHubSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signInByEachIdentifier_data();
    void signInByEachIdentifier();
    void wrongPasswordShowsHubMessage();
    void emptyInputIsRefusedByTheHub();
    void signOutRevokesTheToken();
    void repeatedFailuresAreThrottled();

private:
    HubProcess m_hub;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestHubSession::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none runs without a hub.
    QVERIFY(m_hub.start());
}

void TestHubSession::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // The service receives raw pointers, so both objects must exist before this call and stay
    // alive while it is configured.
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
}

void TestHubSession::cleanup()
{
    // Drops the service's configuration before the network manager it was given is destroyed.
    ApiService::configure({});
    m_network.reset();
}

void TestHubSession::signInByEachIdentifier_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("leader");
    // The upper-case identifier must still find the account, whose address comes back in lower
    // case.
    QTest::newRow("e-mail") << "staff@sarvento.co.id"
                            << "STAFF@sarvento.co.id" << false;
    QTest::newRow("employee number") << "leader@sarvento.co.id"
                                     << "SRV0002" << true;
    QTest::newRow("phone") << "hrd@sarvento.co.id"
                           << "081200000003" << true;
}

void TestHubSession::signInByEachIdentifier()
{
    QFETCH(QString, email);
    QFETCH(QString, identifier);
    // The password is looked up by the account's e-mail, even when the row signs in with a number
    // or phone.
    const QJsonObject reply = runSync(ApiService::login(identifier, m_hub.password(email)));
    const AppUser user = AppUser::fromApi(reply.value("user").toObject());
    QCOMPARE(user.email(), email);
    // QTEST compares the result with the current row's "leader" column.
    QTEST(user.userType() == UserType::leader, "leader");
    QVERIFY(m_store->entries.value(QStringLiteral("access_token")).size() >= 64);

    // Asking again with the stored token must give the same user and access context as the sign-in
    // reply.
    const QJsonObject me = runSync(ApiService::me());
    QCOMPARE(AppUser::fromApi(me.value("user").toObject()).id(), user.id());
    QVERIFY(AppUser::fromApi(me.value("user").toObject()).hasSameAccessContext(user));
    runSync(ApiService::logout());
}

void TestHubSession::wrongPasswordShowsHubMessage()
{
    const auto failure =
        failureOf(ApiService::login(QStringLiteral("trainer@sarvento.co.id"), QStringLiteral("salah")));
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Email / NIK / No HP atau password salah."));
    QCOMPARE(failure->statusCode(), std::optional<int>(422));
    // A refused sign-in must leave no token behind.
    QVERIFY(m_store->entries.isEmpty());
}

void TestHubSession::emptyInputIsRefusedByTheHub()
{
    const auto failure = failureOf(ApiService::login(QStringLiteral(" "), QString()));
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Email / NIK / No HP wajib diisi."));
    QCOMPARE(failure->statusCode(), std::optional<int>(422));
}

void TestHubSession::signOutRevokesTheToken()
{
    runSync(ApiService::login(QStringLiteral("trainee@sarvento.co.id"), m_hub.password("trainee@sarvento.co.id")));
    // Copied before signing out, because logout empties the store.
    const QString token = m_store->entries.value(QStringLiteral("access_token"));
    runSync(ApiService::logout());
    QVERIFY(m_store->entries.isEmpty());

    // The old token is refused by the hub from now on.
    m_store->entries.insert(QStringLiteral("access_token"), token);
    init();
    // init() has just replaced the store with an empty one, so the token must go into the new one
    // for me() to send it.
    m_store->entries.insert(QStringLiteral("access_token"), token);
    const auto failure = failureOf(ApiService::me());
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), std::optional<int>(401));
}

void TestHubSession::repeatedFailuresAreThrottled()
{
    const QString email = QStringLiteral("evaluator@sarvento.co.id");
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(failureOf(ApiService::login(email, QStringLiteral("salah")))->statusCode(), std::optional<int>(422));
    }
    // The sixth attempt uses the right password and still gets 429 instead of success, after five
    // 422 replies. No other test signs in with this account, so the block does not affect them.
    const auto failure = failureOf(ApiService::login(email, m_hub.password(email)));
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), std::optional<int>(429));
}

QTEST_GUILESS_MAIN(TestHubSession)
#include "tst_hub_session.moc"
