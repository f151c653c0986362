/*
 * Checks the small services that touch the desktop: which addresses may be opened, what reaches
 * the system's opener, and how preferences, screen protection and push settings behave. The opener
 * is watched twice, through in-process scheme handlers and through a fake xdg-open placed first on
 * PATH. Handlers, environment, message handler and the service state set through static calls
 * belong to the whole process, so a test that replaces one has to put it back or leave it in a
 * harmless state. Qt Test runs the slots in the order of declaration, each _data slot feeding the
 * test of the same name.
 */
#include "api_test_support.h"
#include "preferences_store.h"
#include "push_notification_service.h"
#include "screen_security_service.h"
#include "url_opener.h"
#include "web_address.h"

#include <QDesktopServices>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Stands in for the system's handler of a scheme and records what it was asked to open.
class SchemeHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices finds this by the name "openUrl" given at registration, so it must stay a
    // slot taking one QUrl.
    void openUrl(const QUrl& url) { opened.append(url); }
};

class TestPlatformServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void webAddresses_data();
    void webAddresses();
    void openerHandsOnlyWebAddressesToTheSystem();
    void openerTellsWhenNoBrowserCame_data();
    void openerTellsWhenNoBrowserCame();
    void preferencesKeepIntegers();
    void screenSecurityWithoutAndWithHandler();
    void pushCoreTakesItsDeploymentSettings();
};

namespace {

// Kept at file scope because a Qt message handler is a plain function pointer and cannot carry a
// list of its own.
QStringList captured;

// While installed it takes the place of the normal output: messages are only collected, without
// their type, and do not appear on the console.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured.append(message);
}

} // namespace

void TestPlatformServices::webAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https") << "https://hub.sarvento.co.id/storage/a.pdf" << true;
    QTest::newRow("http") << "http://intranet.sarvento.co.id/" << true;
    QTest::newRow("capital scheme") << "HTTPS://hub.sarvento.co.id/" << true;
    QTest::newRow("file") << "file:///C:/Windows/System32/calc.exe" << false;
    QTest::newRow("smb") << "smb://server/share/run.exe" << false;
    QTest::newRow("unc") << "\\\\server\\share\\run.exe" << false;
    QTest::newRow("ms-msdt") << "ms-msdt:/id PCWDiagnostic /skip force" << false;
    QTest::newRow("search-ms") << "search-ms:query=x&crumb=location:\\\\evil\\share" << false;
    QTest::newRow("ms-settings") << "ms-settings:privacy" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<script>x</script>" << false;
    QTest::newRow("custom") << "sarvento://open" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("relative") << "/storage/a.pdf" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlatformServices::webAddresses()
{
    QFETCH(QString, address);
    QTEST(WebAddress::isOpenable(QUrl(address)), "openable");
}

void TestPlatformServices::openerHandsOnlyWebAddressesToTheSystem()
{
    SchemeHandler handler;
    const QStringList schemes{"https",     "http",        "file",       "smb",  "ms-msdt",
                              "search-ms", "ms-settings", "javascript", "data", "sarvento"};
    // The refused schemes get the handler too, so that an address slipping past the opener would
    // turn up in handler.opened instead of starting a real program.
    for (const QString& scheme : schemes) {
        QDesktopServices::setUrlHandler(scheme, &handler, "openUrl");
    }
    SystemUrlOpener opener;
    QVERIFY(opener.open(QUrl(QStringLiteral("https://hub.sarvento.co.id/a"))));
    QVERIFY(opener.open(QUrl(QStringLiteral("http://localhost:8787/b"))));
    for (const char* hostile : {"file:///etc/passwd", "smb://server/share", "ms-msdt:/id x", "search-ms:query=x",
                                "ms-settings:privacy", "javascript:alert(1)", "data:text/plain,x", "sarvento://x"}) {
        QVERIFY2(!opener.open(QUrl(QString::fromLatin1(hostile))), hostile);
    }
    // The exact list is compared: two entries in call order, so none of the eight refused
    // addresses may have been passed on, even if open() returned false for it.
    QCOMPARE(handler.opened, (QList<QUrl>{QUrl(QStringLiteral("https://hub.sarvento.co.id/a")),
                                          QUrl(QStringLiteral("http://localhost:8787/b"))}));
    // Registrations last for the whole process, so they are undone for the tests that follow.
    for (const QString& scheme : schemes) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void TestPlatformServices::openerTellsWhenNoBrowserCame_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("failed");
    QTest::newRow("browser started") << 0 << false;
    QTest::newRow("no browser set") << 3 << true;
    QTest::newRow("browser failed") << 4 << true;
}

void TestPlatformServices::openerTellsWhenNoBrowserCame()
{
#if !defined(Q_OS_LINUX)
    QSKIP("xdg-open is Linux's");
#else
    QFETCH(int, exitCode);
    QFETCH(bool, failed);
    // An xdg-open of our own first on the path: it notes the address and ends as told.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("opened"));
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // %1 becomes the log's path and %2 the exit code; the shell's %s is no Qt place marker and
    // stays. The script appends with >>, so a second launch would leave a second line.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n").arg(log).arg(exitCode).toUtf8());
    script.close();
    // Without the execute permission the search along PATH would pass over the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    SystemUrlOpener opener;
    // Both callbacks count into this, so a call for the refused file address would spoil the total
    // as well.
    int told = 0;
    QVERIFY(!opener.openWatched(QUrl(QStringLiteral("file:///etc/passwd")), [&] { ++told; }));
    QVERIFY(opener.openWatched(QUrl(QStringLiteral("https://hub.sarvento.co.id/a?b=c d")), [&] { ++told; }));
    QTRY_VERIFY(QFile::exists(log));
    // The script writes its log before it exits, so the log's existence does not yet mean the exit
    // code was seen. This wait keeps the event loop running for the callback, and for a surplus
    // one.
    QTest::qWait(300);
    qputenv("PATH", path);
    // Exit code 0 must give no call at all; 3 and 4 must give exactly one each.
    QCOMPARE(told, failed ? 1 : 0);
    QFile opened(log);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The single line shows one launch, for the https address only, with the space of "c d" passed
    // on percent-encoded.
    QCOMPARE(opened.readAll(), QByteArray("https://hub.sarvento.co.id/a?b=c%20d\n"));
#endif
}

void TestPlatformServices::preferencesKeepIntegers()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    const QString key = QStringLiteral("windows_notification_last_delivered_id");
    {
        SettingsPreferencesStore store(file);
        QVERIFY(!store.contains(key));
        QVERIFY(!store.readInt(key));
        // 2^53 + 1, which a double cannot hold: a store passing it through floating point would
        // give back 9007199254740992.
        store.writeInt(key, 9007199254740993LL);
    }
    SettingsPreferencesStore reopened(file);
    QVERIFY(reopened.contains(key));
    QCOMPARE(reopened.readInt(key), std::optional<qint64>(9007199254740993LL));
}

void TestPlatformServices::screenSecurityWithoutAndWithHandler()
{
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    ScreenSecurityService::setHandler({});
    runSync(ScreenSecurityService::enable());
    runSync(ScreenSecurityService::disable());
    runSync(PushNotificationService::registerTokenToHub());
    // A copy of what was logged without a handler. The list itself is not cleared, so the last
    // check covers both halves of the test.
    const QStringList silent = captured;

    QList<bool> asked;
    // A returned text means failure and nullopt success: here enabling is refused and disabling
    // works, so exactly one warning is expected.
    ScreenSecurityService::setHandler([&asked](bool protect) -> std::optional<QString> {
        asked.append(protect);
        return protect ? std::optional<QString>(QStringLiteral("akses ditolak")) : std::nullopt;
    });
    runSync(ScreenSecurityService::enable());
    runSync(ScreenSecurityService::disable());
    // The handler refers to the local list, so it must be gone before this function returns. The
    // checks wait until the message handler is back too, because a failing check returns at once.
    ScreenSecurityService::setHandler({});
    qInstallMessageHandler(previous);

    QVERIFY(silent.isEmpty());
    QCOMPARE(asked, (QList<bool>{true, false}));
    QCOMPARE(captured, QStringList{"Gagal mengaktifkan proteksi screenshot: akses ditolak"});
}

void TestPlatformServices::pushCoreTakesItsDeploymentSettings()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("deployment.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("push/api_key"), QStringLiteral(" kunci "));
    settings.setValue(QStringLiteral("push/application_id"), QStringLiteral("1:2:web:3"));
    settings.setValue(QStringLiteral("push/sender_id"), QStringLiteral("1234"));
    settings.setValue(QStringLiteral("push/project_id"), QStringLiteral("sarvento-access"));
    const PushConfiguration complete = PushConfiguration::fromSettings(settings);
    // The stored value has a space on either side; fromSettings must trim it.
    QCOMPARE(complete.apiKey, QStringLiteral("kunci"));
    QVERIFY(complete.isComplete());
    PushNotificationService::initialize(complete);
    QVERIFY(PushNotificationService::isInitialized());
    QCOMPARE(PushNotificationService::projectId(), QStringLiteral("sarvento-access"));

    settings.remove(QStringLiteral("push/sender_id"));
    // Initializing again with the sender id gone must withdraw the earlier success, not keep the
    // old configuration.
    PushNotificationService::initialize(PushConfiguration::fromSettings(settings));
    QVERIFY(!PushNotificationService::isInitialized());
    // Registering stays a no-op either way.
    runSync(PushNotificationService::registerTokenToHub());
}

QTEST_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
