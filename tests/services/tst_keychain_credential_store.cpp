/*
 * Checks the keychain store on its own, and then as the place where ApiService keeps its login
 * token. Each test makes up a service name with a new UUID, so it cannot meet entries of earlier
 * runs. A restart is played by opening a second store under the same service name.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "keychain_credential_store.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QUuid>

// Runs against the Secret Service of the session bus (a private gnome-keyring in the test command).
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void tokenSurvivesRestart();
};

void TestKeychainCredentialStore::roundTrip()
{
    const QString service = QStringLiteral("sarvento-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    KeychainCredentialStore store(service, {QStringLiteral("access_token")});

    QVERIFY(!runSync(store.read(QStringLiteral("access_token"))));
    runSync(store.write(QStringLiteral("access_token"), QStringLiteral("geheim-1")));
    runSync(store.write(QStringLiteral("other"), QStringLiteral("x")));
    QCOMPARE(runSync(store.read(QStringLiteral("access_token"))), std::optional<QString>(QStringLiteral("geheim-1")));
    // Writing to an existing key has to replace its value.
    runSync(store.write(QStringLiteral("access_token"), QStringLiteral("geheim-2")));
    QCOMPARE(runSync(store.read(QStringLiteral("access_token"))), std::optional<QString>(QStringLiteral("geheim-2")));

    runSync(store.remove(QStringLiteral("access_token")));
    QVERIFY(!runSync(store.read(QStringLiteral("access_token"))));
    // Removing a key that is already gone must complete just like the first removal.
    runSync(store.remove(QStringLiteral("access_token")));

    // The key "other" is not in the list given to the constructor, and removeAll has to clear it
    // all the same.
    runSync(store.removeAll());
    QVERIFY(!runSync(store.read(QStringLiteral("other"))));
}

void TestKeychainCredentialStore::tokenSurvivesRestart()
{
    TestHttpServer server;
    QNetworkAccessManager network;
    const QString service = QStringLiteral("sarvento-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    KeychainCredentialStore store(service, {QStringLiteral("access_token")});
    ApiService::Environment environment;
    environment.baseAddress = server.baseUrl();
    environment.network = &network;
    environment.credentials = &store;

    ApiService::configure(environment);
    server.enqueue(ScriptedReply::json(200, R"({"token": "from-keychain"})"));
    runSync(ApiService::login(QStringLiteral("a"), QStringLiteral("b")));

    // A fresh start reads the token back from the keychain.
    KeychainCredentialStore reopened(service, {QStringLiteral("access_token")});
    environment.credentials = &reopened;
    ApiService::configure(environment);
    QCOMPARE(runSync(ApiService::token()), std::optional<QString>(QStringLiteral("from-keychain")));

    runSync(ApiService::logout());
    // Configuring again after the logout repeats the restart, so the token must be gone from the
    // keychain and not just from the running session.
    ApiService::configure(environment);
    QVERIFY(!runSync(ApiService::token()));
    // The environment points at local objects, so it is replaced before they are destroyed.
    ApiService::configure({});
}

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "tst_keychain_credential_store.moc"
