/*
 * Walks the real window through sign-in, a notification and sign-out, then searches the captured
 * log and the files on disk for the password and the token. The hub is a separate process and the
 * credential store a real keychain, while the notification server is a test one. Order matters:
 * the password is prepared before logging is captured, the token is read while signed in, and the
 * services are detached and the settings written before the scan. Further checks prove that the
 * log and the scan do catch something, so that an empty result means more than a blind search.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "freedesktop_notifier.h"
#include "hub_process.h"
#include "keychain_credential_store.h"
#include "kit/message_bar.h"
#include "preferences_store.h"
#include "screens/default_shell_pages.h"
#include "screens/session/login_screen.h"
#include "screens/session/splash_screen.h"
#include "test_notification_server.h"
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Filled by recordMessage() while that is installed as Qt's message handler.
QStringList logLines;

void recordMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    logLines.append(QString::fromLatin1(context.category ? context.category : "") + u' ' + message);
}

// The files under a folder that contain the text, in UTF-8 or UTF-16.
QStringList filesContaining(const QString& folder, const QString& text)
{
    QStringList found;
    const QByteArray utf8 = text.toUtf8();
    // Two bytes for each UTF-16 code unit, in the machine's byte order and without a byte order
    // mark, as QString holds the text in memory.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Hidden entries count too, since settings on Linux usually lie in folders beginning with a
    // dot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.contains(utf8) || bytes.contains(utf16)) {
                found.append(file.fileName());
            }
        }
    }
    return found;
}

} // namespace

// A full sign-in, poll and sign-out with the real stores: neither the password nor the token may be
// left in a log line, the settings or any file under the program's folders (or the hub's).
class TestSecretHygiene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secretsStayOutOfLogsAndFiles();
};

void TestSecretHygiene::secretsStayOutOfLogsAndFiles()
{
    const QString home = QDir::homePath();
    // Stops the test unless the script's environment is there, since it writes to the keychain and
    // registers a notification server on the bus.
    QVERIFY2(qEnvironmentVariableIsSet("SARVENTO_PRIVATE_BUS"), "run through tests/with_secret_service.sh");
    const QString sentinelPassword = QStringLiteral("Sentinel-Pw-5f1c2e9a");
    const QString email = QStringLiteral("staff@sarvento.co.id");

    HubProcess hub;
    QVERIFY(hub.start());
    QNetworkAccessManager network;
    {
        // A password chosen by the test replaces the hub's own, so that the later search has a
        // distinctive text. The scratch store keeps this first session out of the keychain.
        MemoryCredentialStore scratch;
        configureService(hub.baseUrl(), &network, &scratch);
        runSync(ApiService::login(email, hub.password(email)));
        runSync(ApiService::changePassword(hub.password(email), sentinelPassword, sentinelPassword));
        runSync(ApiService::logout());
    }

    // Every category is on, debug included, so the search covers the most talkative setting.
    QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
    qInstallMessageHandler(recordMessage);

    TestNotificationServer notifications;
    QVERIFY(notifications.registerOnBus());
    KeychainCredentialStore keychain(QStringLiteral("Sarvento Access"), {QStringLiteral("access_token")});
    SettingsPreferencesStore preferences;
    FreedesktopNotifier notifier;
    SystemUrlOpener opener;
    configureService(hub.baseUrl(), &network, &keychain);
    WindowsNotificationService::configure({&notifier, &preferences, &opener, std::chrono::milliseconds(300)});

    MainWindow window(new SplashScreen, DefaultShellPages::factory());
    NavigationStack* stack = window.navigation();
    window.resize(1280, 720);
    window.show();
    QTRY_VERIFY(qobject_cast<LoginScreen*>(stack->top()));
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("loginIdentifier")), QStringLiteral("SRV0001"));
    auto* password = window.findChild<QLineEdit*>(QStringLiteral("loginPassword"));
    QTest::keyClicks(password, sentinelPassword);
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StaffMainShell*>(stack->top()), 10000);

    // Read now, because signing out removes it. The length makes a chance match in the files
    // practically impossible.
    const std::optional<QString> token = runSync(keychain.read(QStringLiteral("access_token")));
    QVERIFY(token && token->size() >= 32);

    // A notification arrives through the poll.
    QTRY_VERIFY(preferences.contains(WindowsNotificationService::cursorKey));
    hub.admin({QStringLiteral("--notify"), email, QStringLiteral("--title"), QStringLiteral("Halo"),
               QStringLiteral("--message"), QStringLiteral("Tes notifikasi.")});
    QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 1, 5000);

    auto* shell = qobject_cast<StaffMainShell*>(stack->top());
    shell->selectTab(ShellTab::Profile);
    QTest::mouseClick(shell->findChild<QPushButton*>(QStringLiteral("signOutButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen*>(stack->top()), 10000);
    QCOMPARE(stack->depth(), 1);
    // Signing out must empty the keychain and stop the poll timers, not just change the screen.
    QVERIFY(!runSync(keychain.read(QStringLiteral("access_token"))).has_value());
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    // The hub no longer takes the token.
    {
        // A copy in a memory store sends the old token once more without putting it back in the
        // keychain.
        MemoryCredentialStore replay;
        replay.entries.insert(QStringLiteral("access_token"), *token);
        configureService(hub.baseUrl(), &network, &replay);
        QCOMPARE(failureOf(ApiService::me())->statusCode(), 401);
    }

    // The services were given pointers to objects local to this function, so they are cleared
    // while those still live. sync() writes pending settings to disk for the scan, and the default
    // handler returns so that logLines stops growing.
    WindowsNotificationService::configure({});
    ApiService::configure({});
    QSettings().sync();
    qInstallMessageHandler(nullptr);
    notifications.unregisterFromBus();

    // Without these two checks, a handler that caught nothing would pass the search below.
    QVERIFY(logLines.size() > 5);
    QVERIFY(std::any_of(logLines.begin(), logLines.end(),
                        [](const QString& line) { return line.contains(QStringLiteral("[WINDOWS NOTIFICATION]")); }));
    for (const QString& line : std::as_const(logLines)) {
        QVERIFY2(!line.contains(sentinelPassword) && !line.contains(*token), qPrintable(line));
    }
    // Both sides are searched: what lies under the home folder and what the hub keeps in its data
    // folder.
    for (const QString& folder : {home, hub.dataPath()}) {
        QCOMPARE(filesContaining(folder, sentinelPassword), QStringList());
        QCOMPARE(filesContaining(folder, *token), QStringList());
    }
    // The scan does find what is there: the settings file holds the cursor.
    QVERIFY(!filesContaining(home, QStringLiteral("windows_notification_last_delivered_id")).isEmpty());
}

QTEST_MAIN(TestSecretHygiene)
#include "tst_secret_hygiene.moc"
