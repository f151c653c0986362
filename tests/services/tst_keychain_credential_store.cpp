#include "api_service.h"
#include "api_test_support.h"
#include "keychain_credential_store.h"
#include "test_http_server.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Rule = CredentialNaming::Rule;

Q_DECLARE_METATYPE(CredentialNaming::Rule)

namespace {

QString uniqueName(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Runs against the platform's store: on Linux the Secret Service of the session bus (a private gnome-keyring in the
// test command), on Windows the Credential Manager. The entries under a bare key, which is what an earlier version and
// any other program write on Windows, are made by a store that names entries by the key alone, so the Windows rule is
// tested on Linux too. Every key is the test's own: on Windows the bare names are shared with every program.
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void roundTrip();
    void tokenSurvivesRestart();
    void namingRule_data();
    void namingRule();
    void formerEntryMovesOnce();
    void foreignEntryIsNeitherReadNorOverwritten();
    void interruptedMoveIsFinished_data();
    void interruptedMoveIsFinished();

private:
    // This program as a version with the program's own names would open it, its preferences in the test's folder.
    std::unique_ptr<KeychainCredentialStore> ownStore() const;
    // Whatever writes under the bare key: an earlier version, or another program.
    KeychainCredentialStore bareStore() const { return KeychainCredentialStore(m_service, {m_key}, Rule::KeyAlone); }
    QString settingsFile() const { return m_settings.filePath(QStringLiteral("settings.ini")); }
    SettingsPreferencesStore preferences() const { return SettingsPreferencesStore(settingsFile()); }
    std::optional<QString> bare() const;
    std::optional<QString> underOwnName() const;

    QTemporaryDir m_settings;
    QString m_service;
    QString m_key;
};

void TestKeychainCredentialStore::init()
{
    QVERIFY(m_settings.isValid());
    QFile::remove(settingsFile());
    m_service = uniqueName(QStringLiteral("sarvento-test-"));
    m_key = uniqueName(QStringLiteral("access_token-"));
}

std::unique_ptr<KeychainCredentialStore> TestKeychainCredentialStore::ownStore() const
{
    auto store = std::make_unique<KeychainCredentialStore>(m_service, QStringList{m_key}, Rule::ProgramAndKey);
    store->moveFormerEntries(CredentialNameMove(std::make_unique<SettingsPreferencesStore>(settingsFile()),
                                                WindowsNotificationService::cursorKey));
    return store;
}

std::optional<QString> TestKeychainCredentialStore::bare() const
{
    KeychainCredentialStore store = bareStore();
    return runSync(store.read(m_key));
}

std::optional<QString> TestKeychainCredentialStore::underOwnName() const
{
    const QString name = CredentialNaming(m_service, Rule::ProgramAndKey).storedName(m_key);
    KeychainCredentialStore store(m_service, {name}, Rule::KeyAlone);
    return runSync(store.read(name));
}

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

void TestKeychainCredentialStore::namingRule_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("former");
    QTest::newRow("Secret Service") << Rule::KeyAlone << QStringLiteral("access_token") << QString();
    QTest::newRow("Credential Manager") << Rule::ProgramAndKey << QStringLiteral("Sarvento Access/access_token")
                                        << QStringLiteral("access_token");
}

void TestKeychainCredentialStore::namingRule()
{
    QFETCH(Rule, rule);
    QFETCH(QString, stored);
    QFETCH(QString, former);
    const CredentialNaming naming(QStringLiteral("Sarvento Access"), rule);
    QCOMPARE(naming.storedName(QStringLiteral("access_token")), stored);
    QCOMPARE(naming.formerName(QStringLiteral("access_token")).value_or(QString()), former);
#ifdef Q_OS_WIN
    QCOMPARE(CredentialNaming::platformRule(), Rule::ProgramAndKey);
#else
    QCOMPARE(CredentialNaming::platformRule(), Rule::KeyAlone);
#endif
}

void TestKeychainCredentialStore::formerEntryMovesOnce()
{
    // An earlier version signed in here: it stored the token under the bare key and its poller kept a cursor.
    KeychainCredentialStore earlier = bareStore();
    runSync(earlier.write(m_key, QStringLiteral("earlier-token")));
    SettingsPreferencesStore settings = preferences();
    settings.writeInt(WindowsNotificationService::cursorKey, 17);

    std::unique_ptr<KeychainCredentialStore> store = ownStore();
    QCOMPARE(runSync(store->read(m_key)), std::optional<QString>(QStringLiteral("earlier-token")));
    QCOMPARE(underOwnName(), std::optional<QString>(QStringLiteral("earlier-token")));
    QVERIFY(!bare());
    QVERIFY(settings.contains(CredentialNameMove::settledKey));

    // What comes under the bare key afterwards is another program's.
    runSync(earlier.write(m_key, QStringLiteral("foreign-token")));
    std::unique_ptr<KeychainCredentialStore> restarted = ownStore();
    QCOMPARE(runSync(restarted->read(m_key)), std::optional<QString>(QStringLiteral("earlier-token")));
    runSync(restarted->removeAll());
    QVERIFY(!runSync(restarted->read(m_key)));
    QVERIFY(!underOwnName());
    QCOMPARE(bare(), std::optional<QString>(QStringLiteral("foreign-token")));
    runSync(earlier.remove(m_key));
}

void TestKeychainCredentialStore::foreignEntryIsNeitherReadNorOverwritten()
{
    // No earlier version held a session on this account: the bare key is another program's.
    KeychainCredentialStore foreign = bareStore();
    runSync(foreign.write(m_key, QStringLiteral("foreign-token")));

    std::unique_ptr<KeychainCredentialStore> store = ownStore();
    QVERIFY(!runSync(store->read(m_key)));
    runSync(store->write(m_key, QStringLiteral("own-token")));
    QCOMPARE(runSync(store->read(m_key)), std::optional<QString>(QStringLiteral("own-token")));
    QCOMPARE(bare(), std::optional<QString>(QStringLiteral("foreign-token")));
    QVERIFY(preferences().contains(CredentialNameMove::settledKey));

    // This version's own session leaves the poller's cursor: at the next start that is no sign of an earlier one.
    SettingsPreferencesStore settings = preferences();
    settings.writeInt(WindowsNotificationService::cursorKey, 3);
    runSync(store->remove(m_key));
    std::unique_ptr<KeychainCredentialStore> restarted = ownStore();
    QVERIFY(!runSync(restarted->read(m_key)));
    runSync(restarted->write(m_key, QStringLiteral("own-token-2")));
    runSync(restarted->removeAll());
    QVERIFY(!underOwnName());
    QCOMPARE(bare(), std::optional<QString>(QStringLiteral("foreign-token")));
    runSync(foreign.remove(m_key));
}

void TestKeychainCredentialStore::interruptedMoveIsFinished_data()
{
    QTest::addColumn<QString>("ownEntry");
    QTest::addColumn<bool>("bareRemains");
    // The earlier start was stopped between the copy and the removal.
    QTest::newRow("copied already") << QStringLiteral("earlier-token") << false;
    // The own name holds a token of its own: the bare entry is not known to be this program's.
    QTest::newRow("own name holds another token") << QStringLiteral("own-token") << true;
}

void TestKeychainCredentialStore::interruptedMoveIsFinished()
{
    QFETCH(QString, ownEntry);
    QFETCH(bool, bareRemains);
    KeychainCredentialStore earlier = bareStore();
    runSync(earlier.write(m_key, QStringLiteral("earlier-token")));
    SettingsPreferencesStore settings = preferences();
    settings.writeInt(WindowsNotificationService::cursorKey, 17);
    KeychainCredentialStore unmoved(m_service, {m_key}, Rule::ProgramAndKey);
    runSync(unmoved.write(m_key, ownEntry));

    std::unique_ptr<KeychainCredentialStore> store = ownStore();
    QCOMPARE(runSync(store->read(m_key)), std::optional<QString>(ownEntry));
    QCOMPARE(bare().has_value(), bareRemains);
    QVERIFY(settings.contains(CredentialNameMove::settledKey));
    runSync(store->removeAll());
    runSync(earlier.remove(m_key));
}

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "tst_keychain_credential_store.moc"
