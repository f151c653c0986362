/*
 * Drives WindowsNotificationService through its static calls and checks three outcomes: the
 * requests the hub received, the notifications the server showed and the cursor kept in the
 * preferences. A typical test signs in, stores a cursor, queues a hub reply, runs poll() to its
 * end and compares all three. The service is static, so init() must hand it new collaborators
 * before each test and cleanup() lets go of them afterwards. The logging tests also swap Qt's
 * process-wide message handler and filter rules, and put both back before their checks.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "desktop_toast_rig.h"
#include "freedesktop_notifier.h"
#include "preferences_store.h"
#include "test_browser.h"
#include "test_http_server.h"
#include "test_notification_server.h"
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The desktop poller against a scripted hub and a real notification server on a private session bus.
class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the tests and cleanupTestCase() once after them, while
    // init() and cleanup() surround every test function and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstRunSetsTheCursorAndShowsNothing();
    void newItemsBecomeToasts();
    void failedToastIsSkipped();
    void overlappingPollsDoNotOverlap();
    void startThreeTimesLeavesOneTimer();
    void stopDuringTheFirstPollLeavesNoTimer();
    void clickOpensTheLink();
    // Qt Test pairs a slot with its data by name: the _data slot fills the table, and the test
    // slot then runs once per row.
    void bodyIsPlainTextWhereTheServerReadsMarkup_data();
    void bodyIsPlainTextWhereTheServerReadsMarkup();
    void nobodySignedInMeansNoRequest();
    void withoutCollaboratorsNothingBreaks();
    void noNotificationServiceIsSaidOnceAndKeepsTheCursor();
    void pollLinesFollowTheLoggingRules_data();
    void pollLinesFollowTheLoggingRules();

private:
    void signIn();
    // Items are pasted in as raw JSON, so a test can mix objects with entries that are not
    // objects. The reply has no meta.last_id, which means a cursor that moves after such a reply
    // was taken from the item ids.
    QByteArray feed(const QByteArray& items) const { return R"({"success": true, "data": [)" + items + "]}"; }

    DesktopToastRig m_toasts;
    std::unique_ptr<TestHttpServer> m_hub;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
    // Kept as a member because the service receives its address and uses it when a click arrives
    // later.
    SystemUrlOpener m_opener;
    TestBrowser m_browser;
};

void TestDesktopNotifications::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests instead of running them without a bus.
    QVERIFY2(m_toasts.onBus(), "no private session bus");
    // From here on, https links opened through QDesktopServices reach m_browser.openUrl in this
    // process and not a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "openUrl");
}

void TestDesktopNotifications::cleanupTestCase()
{
    // The handler table is global and holds a pointer to m_browser, so the entry has to go before
    // this object does.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestDesktopNotifications::init()
{
    m_toasts.renew();
    m_browser.opened.clear();
    m_hub = std::make_unique<TestHttpServer>();
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // The service gets raw pointers; the hub, network manager and store stay owned by this
    // fixture.
    configureService(m_hub->baseUrl(), m_network.get(), m_store.get());
    WindowsNotificationService::configure(
        {m_toasts.notifier.get(), m_toasts.preferences.get(), &m_opener, std::chrono::milliseconds(200)});
}

void TestDesktopNotifications::cleanup()
{
    // Has to come before the next init(), which destroys the objects whose pointers were given
    // out.
    releaseServices();
}

// The store starts without a token, so a test that skips this call runs signed out. The service is
// configured again once the token is in place.
void TestDesktopNotifications::signIn()
{
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("token"));
    configureService(m_hub->baseUrl(), m_network.get(), m_store.get());
}

void TestDesktopNotifications::firstRunSetsTheCursorAndShowsNothing()
{
    signIn();
    m_hub->enqueue(ScriptedReply::json(
        200, R"({"success": true, "data": [{"id": 50, "title": "Lama"}], "meta": {"last_id": "50"}})"));
    // No cursor is stored yet, so the poll asks from 0 with initialize=1. It takes the cursor from
    // meta.last_id, sent as the string "50" and stored as the number 50, and item 50 itself is not
    // shown.
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_hub->requests().size(), 1);
    QCOMPARE(m_hub->requests().last().rawQuery, QByteArray("after_id=0&limit=20&initialize=1"));
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(50));
    QVERIFY(m_toasts.server.shown.isEmpty());
}

void TestDesktopNotifications::newItemsBecomeToasts()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 100);
    // With the cursor at 100, item 95 is old and dropped. Item 101 is shown with its title trimmed
    // and its message preferred over its body. The bare string and the id "abc" are passed over
    // without ending the run. The id "102" counts although it is a string; lacking a title it gets
    // the application name, and lacking a message it uses its body. The cursor ends at 102.
    m_hub->enqueue(ScriptedReply::json(200, feed(R"({"id": 95, "title": "Lama"},
        {"id": 101, "title": " Pengajuan disetujui ", "message": " PIT Anda disetujui. ", "body": "x"},
        "bukan objek", {"id": "abc"},
        {"id": "102", "body": " Rapat pukul 09:00 "})")));
    runSync(WindowsNotificationService::poll());

    // A stored cursor means an ordinary request, without the initialize flag.
    QCOMPARE(m_hub->requests().last().rawQuery, QByteArray("after_id=100&limit=20"));
    QCOMPARE(m_toasts.server.shown.size(), 2);
    QCOMPARE(m_toasts.server.shown[0].summary, QStringLiteral("Pengajuan disetujui"));
    QCOMPARE(m_toasts.server.shown[0].body, QStringLiteral("PIT Anda disetujui."));
    QCOMPARE(m_toasts.server.shown[0].application, QStringLiteral("Sarvento Access"));
    QCOMPARE(m_toasts.server.shown[0].hints.value("x-sarvento-access-id").toString(),
             QStringLiteral("sarvento-access-101"));
    QCOMPARE(m_toasts.server.shown[1].summary, QStringLiteral("Sarvento Access"));
    QCOMPARE(m_toasts.server.shown[1].body, QStringLiteral("Rapat pukul 09:00"));
    QCOMPARE(m_toasts.server.shown[1].hints.value("x-sarvento-access-id").toString(),
             QStringLiteral("sarvento-access-102"));
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(102));

    // Nothing new: no toast, the cursor stays.
    m_hub->enqueue(ScriptedReply::json(200, feed("")));
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 2);
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(102));
}

void TestDesktopNotifications::failedToastIsSkipped()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 100);
    // The server rejects the middle item only. The loop must go on to 103, and the cursor moves
    // past 102, so the refused item is not asked for again.
    m_toasts.server.refuseSummary = QStringLiteral("Dua");
    m_hub->enqueue(ScriptedReply::json(
        200, feed(R"({"id": 101, "title": "Satu"}, {"id": 102, "title": "Dua"}, {"id": 103, "title": "Tiga"})")));
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 2);
    QCOMPARE(m_toasts.server.shown[0].summary, QStringLiteral("Satu"));
    QCOMPARE(m_toasts.server.shown[1].summary, QStringLiteral("Tiga"));
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(103));

    // A hub failure leaves the cursor where it was.
    m_hub->enqueue(ScriptedReply::json(500, R"({"message": "rusak"})"));
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(103));
}

void TestDesktopNotifications::overlappingPollsDoNotOverlap()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 1);
    ScriptedReply slow = ScriptedReply::json(200, feed(R"({"id": 2, "title": "Lambat"})"));
    // The delay keeps the first poll open while the other two are made.
    slow.delayMs = 300;
    m_hub->enqueue(slow);
    auto first = WindowsNotificationService::poll();
    auto second = WindowsNotificationService::poll();
    auto third = WindowsNotificationService::poll();
    // The later polls are waited for first: they must finish by themselves, without a request of
    // their own. Only one reply is queued, and one request and one toast are expected in total.
    runSync(std::move(second));
    runSync(std::move(third));
    runSync(std::move(first));
    QCOMPARE(m_hub->requests().size(), 1);
    QCOMPARE(m_toasts.server.shown.size(), 1);
}

void TestDesktopNotifications::startThreeTimesLeavesOneTimer()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 1);
    QVERIFY(startThreeTimes());
    // The timer polls on its own.
    const qsizetype before = m_hub->requests().size();
    // Nothing calls poll() here, so a further request can only come from the timer. The limit of
    // 3000 ms is well above the 200 ms given to configure() in init().
    QTRY_VERIFY_WITH_TIMEOUT(m_hub->requests().size() > before, 3000);
    WindowsNotificationService::stop();
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
}

void TestDesktopNotifications::stopDuringTheFirstPollLeavesNoTimer()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 1);
    // Signed out while the start's first poll waits for the hub: nothing polls afterwards.
    auto started = WindowsNotificationService::start();
    // No event loop has run since start() was called, so its first poll cannot have finished. When
    // start() resumes it must respect the stop and create no timer.
    WindowsNotificationService::stop();
    runSync(std::move(started));
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
}

void TestDesktopNotifications::clickOpensTheLink()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 10);
    m_hub->enqueue(ScriptedReply::json(
        200,
        feed(R"({"id": 11, "title": "Dengan tautan", "action_url": " https://hub.sarvento.co.id/notifications/11 "},
        {"id": 12, "title": "Tanpa tautan", "action_url": ""},
        {"id": 13, "title": "Tautan berbahaya", "action_url": "file:///etc/passwd"})")));
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 3);
    // In the desktop notification protocol actions come as pairs of key and label, and "default"
    // is the key reported when the notification itself is clicked.
    QCOMPARE(m_toasts.server.shown[0].actions, (QStringList{"default", "Buka"}));
    QVERIFY(m_toasts.server.shown[1].actions.isEmpty());

    for (const ShownNotification& shown : std::as_const(m_toasts.server.shown)) {
        m_toasts.server.click(shown.id);
    }
    // The click travels over the bus, so the result is awaited with the event loop running.
    QTRY_COMPARE(m_browser.opened.size(), 1);
    // Gives the clicks on 12 and 13 time to arrive as well; without the wait, a second opened link
    // could come after the check and go unnoticed.
    QTest::qWait(100);
    // The spaces around action_url in item 11 have been trimmed.
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://hub.sarvento.co.id/notifications/11"))});
}

void TestDesktopNotifications::bodyIsPlainTextWhereTheServerReadsMarkup_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    const QString hubText = QStringLiteral("<b>Rapat</b> & <a href=\"https://x\">tautan</a>");
    QTest::newRow("plain server") << QStringList{QStringLiteral("body")} << hubText;
    // A server that lists body-markup would render the tags, so the notifier must escape them: <b>
    // becomes &lt;b&gt; and the quotes become &quot;. The plain server gets the text unchanged, as
    // escapes would be visible there.
    QTest::newRow("markup server") << QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                                   << QStringLiteral(
                                          "&lt;b&gt;Rapat&lt;/b&gt; &amp; &lt;a href=&quot;https://x&quot;&gt;"
                                          "tautan&lt;/a&gt;");
}

void TestDesktopNotifications::bodyIsPlainTextWhereTheServerReadsMarkup()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    m_toasts.server.capabilities = capabilities;
    // A separate notifier, set up after the capability list has changed, so that it meets the
    // server as this row describes it.
    FreedesktopNotifier notifier;
    runSync(notifier.setUp(QStringLiteral("Sarvento Access")));
    runSync(notifier.show({QStringLiteral("1"),
                           QStringLiteral("Rapat"),
                           QStringLiteral("<b>Rapat</b> & <a href=\"https://x\">tautan</a>"),
                           {},
                           {}}));
    // Set before the checks, because a failed QCOMPARE returns at once and the server object is
    // shared with the later tests.
    m_toasts.server.capabilities = QStringList{QStringLiteral("actions"), QStringLiteral("body")};
    QCOMPARE(m_toasts.server.shown.size(), 1);
    QCOMPARE(m_toasts.server.shown[0].body, body);
}

void TestDesktopNotifications::nobodySignedInMeansNoRequest()
{
    runSync(WindowsNotificationService::poll());
    QVERIFY(m_hub->requests().isEmpty());
    // Without a cursor, the first poll after signing in still counts as a first run.
    QVERIFY(!m_toasts.preferences->contains(WindowsNotificationService::cursorKey));
}

void TestDesktopNotifications::withoutCollaboratorsNothingBreaks()
{
    signIn();
    // Replaces the collaborators from init() with an empty set. Although a token is present,
    // poll() must end without a request and show() must report false.
    WindowsNotificationService::configure({});
    runSync(WindowsNotificationService::poll());
    QVERIFY(!runSync(WindowsNotificationService::show(QJsonObject{{"id", 1}, {"title", "x"}})));
    QVERIFY(m_hub->requests().isEmpty());
}

namespace {

// A Qt message handler is a plain function without a context argument, so the lines are gathered
// in a global. Each test clears it before installing the handler.
QStringList capturedLines;

// Takes messages of every type and category while installed, which is why the tests filter the
// list before comparing.
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLines.append(message);
}

} // namespace

void TestDesktopNotifications::noNotificationServiceIsSaidOnceAndKeepsTheCursor()
{
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 100);
    m_toasts.server.unregisterFromBus();
    QLoggingCategory::setFilterRules(QStringLiteral("sarvento.notifications.desktop.debug=true"));
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLine);
    for (int tick = 0; tick < 3; ++tick) {
        runSync(WindowsNotificationService::poll());
    }
    // Handler, rules and bus registration are restored before the first check on the results,
    // since a failed check leaves the function and would carry them into later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(m_toasts.server.registerOnBus());
    // Nothing is fetched that could not be shown, the cursor stays, and the log says it once.
    QVERIFY(m_hub->requests().isEmpty());
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(100));
    QCOMPARE(capturedLines.filter(QStringLiteral("Gagal melakukan inisialisasi")).size(), 1);

    // Once a notification service answers, the waiting notifications arrive.
    m_hub->enqueue(ScriptedReply::json(200, feed(R"({"id": 101, "title": "Satu"})")));
    // The same service, not configured again, must try the notifier anew on this poll. Item 101 is
    // above the kept cursor of 100, so it is shown and the cursor follows.
    runSync(WindowsNotificationService::poll());
    QCOMPARE(m_toasts.server.shown.size(), 1);
    QCOMPARE(m_toasts.preferences->readInt(WindowsNotificationService::cursorKey), std::optional<qint64>(101));
}

void TestDesktopNotifications::pollLinesFollowTheLoggingRules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("default rules") << QString() << QStringList();
    // The lines are listed in the order in which the poll writes them: cursor, notifier, reply,
    // result. In the reply "data" stands before "success", although the hub sends them the other
    // way round, because QJsonObject keeps its keys sorted.
    QTest::newRow("category switched on")
        << QStringLiteral("sarvento.notifications.desktop.debug=true")
        << QStringList{QStringLiteral("[WINDOWS NOTIFICATION] Last delivered ID: 100"),
                       QStringLiteral("[WINDOWS NOTIFICATION] Local notifier berhasil diinisialisasi."),
                       QStringLiteral(R"([WINDOWS NOTIFICATION] Feed response: {"data":[],"success":true})"),
                       QStringLiteral("[WINDOWS NOTIFICATION] Tidak ada notifikasi terbaru.")};
}

void TestDesktopNotifications::pollLinesFollowTheLoggingRules()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, lines);
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        QSKIP("QT_LOGGING_RULES in the environment overrides the rules under test");
    }
    signIn();
    m_toasts.preferences->writeInt(WindowsNotificationService::cursorKey, 100);
    m_hub->enqueue(ScriptedReply::json(200, feed("")));
    QLoggingCategory::setFilterRules(rules);
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLine);
    runSync(WindowsNotificationService::poll());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(m_hub->requests().size(), 1);
    // filter() keeps the order, so this checks the wording, the number and the sequence of the
    // lines.
    QCOMPARE(capturedLines.filter(QStringLiteral("[WINDOWS NOTIFICATION]")), lines);
}

// The test class is declared in this source file, so its moc output has to be included at the end
// of the same file.
QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
