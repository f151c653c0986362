/*
 * Drives a loadable page through its states and checks what it shows in each one: content, a card
 * in its place, or an error box. A small screen joins the page to the management information
 * request and to a label, so a test can read what was loaded as one line of text. Most tests queue
 * scripted replies on a local HTTP server before they call reload, then wait for the page to reach
 * a state; one test signs in to the hub and injects faults there. The harness and the server are
 * made anew around each test, while the hub is started once for the whole run.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "kit/button.h"
#include "kit/loadable_page.h"
#include "kit/screen.h"
#include "kit/state_card.h"
#include "screen_harness.h"
#include "test_http_server.h"

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A screen with one loadable page that lists the titles of the hub's management information.
class TitlesScreen : public Screen
{
public:
    // The page takes this screen as its parent, and the label is created without one and handed
    // over through setContent. Nothing is loaded here: a test first queues its reply and then
    // calls reload on the page.
    explicit TitlesScreen(LoadablePage::FailedReload policy)
        : Screen(QStringLiteral("Judul"))
        , page(new LoadablePage(this))
        , titles(new QLabel)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(page);
        page->setContent(titles);
        page->setEmptyText(QStringLiteral("Belum ada info."));
        page->setFailedReload(policy);
        // The first function starts the request, the second takes the items of a successful reply.
        // Its return value says whether there is anything to show: false puts the page in its
        // Empty state with the text set above.
        page->setLoader([] { return ApiService::managementInfos(); },
                        [this](const QList<QJsonObject>& items) {
                            // Counts the results that got as far as the screen, so a test can tell
                            // a dropped result from one that was shown and then overwritten.
                            ++shown;
                            QStringList names;
                            for (const QJsonObject& item : items) {
                                names.append(item.value(QStringLiteral("title")).toString());
                            }
                            // Joined with a bare comma, the same form titlesReply takes, so a test
                            // can compare the label with the text it put into the reply.
                            titles->setText(names.join(u','));
                            return !items.isEmpty();
                        });
    }

    LoadablePage* page;
    QLabel* titles;
    int shown = 0;
};

// Builds a successful reply from titles parted by commas: "Rapat,Libur" gives a data array of two
// objects, titled Rapat and Libur. The titles go in unescaped, so they must not hold a quote or a
// backslash, and a comma would start a new item.
QByteArray titlesReply(const QByteArray& titles)
{
    QByteArray items;
    for (const QByteArray& title : titles.split(',')) {
        // Splitting an empty text still yields one empty part. Without this check that part would
        // become an item with no title, and the data array would not be empty.
        if (!title.isEmpty()) {
            if (!items.isEmpty()) {
                items += ',';
            }
            items += "{\"title\":\"" + title + "\"}";
        }
    }
    return "{\"success\":true,\"data\":[" + items + "]}";
}

} // namespace

// The one loading pattern of every screen: states, failures, reloads, and results that come too late.
class TestLoadablePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once before the tests, and init and cleanup around each test
    // function, for a data-driven test around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void firstLoad_data();
    void firstLoad();
    void reload_data();
    void reload();
    void quietReload_data();
    void quietReload();
    void lateResultAfterTheScreenClosed();
    void lateResultAfterANewerLoad();
    void refreshKeysReload();
    void injectedHubFailureAndRetry();
    void newContentIsLaidOutWhenItShows();

private:
    TitlesScreen* openScreen(LoadablePage::FailedReload policy = LoadablePage::FailedReload::ReplaceContent);

    std::unique_ptr<ScreenHarness> m_harness;
    std::unique_ptr<TestHttpServer> m_server;
};

void TestLoadablePage::initTestCase()
{
    // A failure here makes Qt Test skip all the tests.
    QVERIFY(ScreenHarness::startHub());
}

void TestLoadablePage::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_server = std::make_unique<TestHttpServer>();
    // The server must exist by now, since its address is asked for here. The token is stored
    // before a test opens its screen.
    m_harness->pointAt(m_server->baseUrl());
    m_harness->credentials().entries.insert(QStringLiteral("access_token"), QStringLiteral("token"));
}

void TestLoadablePage::cleanup()
{
    // The harness goes before the server it was pointed at, so the screens do not outlive the
    // server they load from.
    m_harness.reset();
    m_server.reset();
}

// Opens the screen without loading it. The pointer is for use within the test; cleanup takes the
// harness away afterwards.
TitlesScreen* TestLoadablePage::openScreen(LoadablePage::FailedReload policy)
{
    auto* screen = new TitlesScreen(policy);
    m_harness->open(screen);
    return screen;
}

void TestLoadablePage::firstLoad_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<LoadablePage::State>("state");
    // The object name of the card expected once the load has settled. Left empty, it means that no
    // card may be there and the content shows instead.
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << titlesReply("Rapat,Libur") << 200 << LoadablePage::State::Ready << QString()
                        << QStringLiteral("Rapat,Libur");
    QTest::newRow("empty") << titlesReply("") << 200 << LoadablePage::State::Empty << QStringLiteral("emptyCard")
                           << QStringLiteral("Belum ada info.");
    // The message in the body of the failed reply is what the card and errorText must show.
    QTest::newRow("failed") << QByteArray(R"({"success":false,"message":"Info sedang diperbarui."})") << 500
                            << LoadablePage::State::Failed << QStringLiteral("errorCard")
                            << QStringLiteral("Info sedang diperbarui.");
}

void TestLoadablePage::firstLoad()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(LoadablePage::State, state);
    QFETCH(QString, card);
    QFETCH(QString, text);
    m_server->enqueue(ScriptedReply{status, reply, "application/json", 150});
    TitlesScreen* screen = openScreen();
    screen->page->reload();
    // A spinner shows while the first load runs, the content does not.
    QCOMPARE(screen->page->state(), LoadablePage::State::Loading);
    // No event loop has run since reload was called, so the page must have switched to Loading and
    // put up the spinner before reload returned.
    QCOMPARE(screen->page->stateCard()->objectName(), QStringLiteral("loadingCard"));
    QVERIFY(screen->titles->isHidden());
    QVERIFY(ScreenHarness::waitFor(screen->page, state));
    if (card.isEmpty()) {
        QVERIFY(!screen->page->stateCard());
        QVERIFY(screen->titles->isVisible());
        QCOMPARE(screen->titles->text(), text);
    } else {
        QCOMPARE(screen->page->stateCard()->objectName(), card);
        QCOMPARE(screen->page->stateCard()->text(), text);
        QVERIFY(screen->titles->isHidden());
    }
    // Just the failed row goes on from here. The next reply is queued before the click, because
    // the click is what sends the request.
    if (state == LoadablePage::State::Failed) {
        QCOMPARE(screen->page->errorText(), text);
        QCOMPARE(screen->page->stateCard()->retryButton()->text(), QStringLiteral("Coba Lagi"));
        // "Coba Lagi" loads again.
        m_server->enqueue(ScriptedReply::json(200, titlesReply("Rapat")));
        QTest::mouseClick(screen->page->stateCard()->retryButton(), Qt::LeftButton);
        QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
        QCOMPARE(screen->titles->text(), QStringLiteral("Rapat"));
    }
}

void TestLoadablePage::reload_data()
{
    QTest::addColumn<LoadablePage::FailedReload>("policy");
    QTest::addColumn<bool>("fails");
    // The policy makes no difference in this row, as nothing fails. The two rows after it differ
    // in the policy alone.
    QTest::newRow("ok") << LoadablePage::FailedReload::ReplaceContent << false;
    QTest::newRow("failed, content replaced") << LoadablePage::FailedReload::ReplaceContent << true;
    QTest::newRow("failed, content kept") << LoadablePage::FailedReload::KeepContent << true;
}

void TestLoadablePage::reload()
{
    QFETCH(LoadablePage::FailedReload, policy);
    QFETCH(bool, fails);
    TitlesScreen* screen = openScreen(policy);
    m_server->enqueue(ScriptedReply::json(200, titlesReply("Rapat")));
    screen->page->reload();
    // The first load has to settle with content, otherwise the second one would count as a first
    // load with nothing to keep on show.
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));

    m_server->enqueue(fails ? ScriptedReply{500, R"({"message":"Gagal memuat."})", "application/json", 150}
                            : ScriptedReply{200, titlesReply("Rapat,Cuti"), "application/json", 150});
    screen->page->reload();
    // Content already on show stays while it loads again.
    QCOMPARE(screen->page->state(), LoadablePage::State::Loading);
    // Tells a reload the user asked for from a quiet one: both are in the Loading state, but a
    // quiet reload does not report itself as refreshing.
    QVERIFY(screen->page->isRefreshing());
    QVERIFY(screen->titles->isVisible());
    QVERIFY(!screen->page->stateCard());
    // A failed reload ends in Failed under both policies. The policy decides what is on show, not
    // the state.
    QVERIFY(ScreenHarness::waitFor(screen->page, fails ? LoadablePage::State::Failed : LoadablePage::State::Ready));
    if (!fails) {
        QCOMPARE(screen->titles->text(), QStringLiteral("Rapat,Cuti"));
        return;
    }
    QCOMPARE(screen->page->errorText(), QStringLiteral("Gagal memuat."));
    if (policy == LoadablePage::FailedReload::KeepContent) {
        QVERIFY(screen->titles->isVisible());
        // Still the title of the first load: a failed reply does not reach the function that fills
        // the label.
        QCOMPARE(screen->titles->text(), QStringLiteral("Rapat"));
        QVERIFY(screen->page->errorBox()->isVisible());
        QCOMPARE(screen->page->errorBox()->findChild<QLabel*>(QStringLiteral("errorBoxText"))->text(),
                 QStringLiteral("Gagal memuat."));
        QVERIFY(!screen->page->stateCard());
        // Its retry loads again: the box goes at once and the page says it is loading.
        m_server->enqueue(ScriptedReply{200, titlesReply("Rapat,Cuti"), "application/json", 150});
        QTest::mouseClick(screen->page->errorBox()->findChild<Button*>(QStringLiteral("errorBoxRetry")),
                          Qt::LeftButton);
        // Checked right after the click with no wait between, so the retry itself must hide the
        // box and start the load, not the reply that comes later.
        QCOMPARE(screen->page->state(), LoadablePage::State::Loading);
        QVERIFY(screen->page->errorBox()->isHidden());
        QVERIFY(screen->page->isRefreshing());
        QVERIFY(screen->titles->isVisible());
        QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
        QVERIFY(screen->page->errorBox()->isHidden());
        QCOMPARE(screen->titles->text(), QStringLiteral("Rapat,Cuti"));
    } else {
        // With the content replaced, the failure is told by the card alone. Card and error box
        // must not show together.
        QVERIFY(screen->titles->isHidden());
        QVERIFY(screen->page->errorBox()->isHidden());
        QCOMPARE(screen->page->stateCard()->objectName(), QStringLiteral("errorCard"));
    }
}

void TestLoadablePage::quietReload_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("ok") << false;
    QTest::newRow("failed") << true;
}

void TestLoadablePage::quietReload()
{
    QFETCH(bool, fails);
    // Even a page whose failures replace its content keeps it when the load was not the user's.
    TitlesScreen* screen = openScreen(LoadablePage::FailedReload::ReplaceContent);
    m_server->enqueue(ScriptedReply::json(200, titlesReply("Rapat")));
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));

    m_server->enqueue(fails ? ScriptedReply{500, R"({"message":"Gagal memuat."})", "application/json", 150}
                            : ScriptedReply{200, titlesReply("Rapat,Cuti"), "application/json", 150});
    screen->page->reloadQuietly();
    QCOMPARE(screen->page->state(), LoadablePage::State::Loading);
    // The state says Loading, yet the page gives no sign of refreshing, as the user did not ask
    // for this load.
    QVERIFY(!screen->page->isRefreshing());
    QVERIFY(screen->titles->isVisible());
    QVERIFY(!screen->page->stateCard());
    QVERIFY(ScreenHarness::waitFor(screen->page, fails ? LoadablePage::State::Failed : LoadablePage::State::Ready));
    QVERIFY(screen->titles->isVisible());
    QVERIFY(!screen->page->stateCard());
    QCOMPARE(screen->titles->text(), fails ? QStringLiteral("Rapat") : QStringLiteral("Rapat,Cuti"));
    // The box shows exactly when the load failed, although the policy is ReplaceContent. In reload
    // the same policy hides the content and puts up the card.
    QCOMPARE(screen->page->errorBox()->isVisible(), fails);
}

void TestLoadablePage::lateResultAfterTheScreenClosed()
{
    // Lies under the screen being tested, so that back has a screen to return to.
    auto* first = new Screen(QStringLiteral("Awal"));
    m_harness->open(first);
    auto* screen = new TitlesScreen(LoadablePage::FailedReload::ReplaceContent);
    // Guarded, because the page may be deleted with its screen while the test waits, and it is
    // looked at again after that.
    QPointer<LoadablePage> page = screen->page;
    QSignalSpy settled(page.data(), &LoadablePage::settled);
    m_harness->push(screen);
    m_server->enqueue(ScriptedReply{200, titlesReply("Rapat"), "application/json", 300});
    page->reload();
    // Closed while the reply is on its way: a screen that is still alive but closed, and then gone.
    QVERIFY(m_harness->window()->navigation()->back());
    // Read straight after back, before the event loop runs again, while the closed screen still
    // exists.
    QVERIFY(!screen->isOpen());
    QTest::qWait(500);
    // The wait is longer than the reply was held back (500 against 300), so the result has had
    // time to come in and must have been dropped.
    QCOMPARE(settled.size(), 0);
    // Both ends are accepted: the page is gone, or it is still there and was left in Loading
    // because the late result did not touch it.
    QVERIFY(!page || page->state() == LoadablePage::State::Loading);
    QCOMPARE(m_server->requests().size(), 1);
}

void TestLoadablePage::lateResultAfterANewerLoad()
{
    TitlesScreen* screen = openScreen();
    // Replies are handed out in the order they are queued. The first request gets the slow "Lama",
    // the second gets "Baru" at once, so the answers come back in reverse.
    m_server->enqueue(ScriptedReply{200, titlesReply("Lama"), "application/json", 400});
    m_server->enqueue(ScriptedReply::json(200, titlesReply("Baru")));
    QSignalSpy settled(screen->page, &LoadablePage::settled);
    screen->page->reload();
    QTest::qWait(50);
    // The short wait before this lets the first request reach the server and take the slow reply.
    // Sent together, the two could arrive in either order and swap their replies.
    screen->page->reload();
    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(screen->titles->text(), QStringLiteral("Baru"));
    // The older reply arrives later and changes nothing.
    QTest::qWait(600);
    // Shows that both requests were really made, so the older reply was ignored and not merely
    // absent.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(settled.size(), 1);
    // The label alone could not prove this: "Lama" might have been shown for a moment before
    // "Baru".
    QCOMPARE(screen->shown, 1);
    QCOMPARE(screen->titles->text(), QStringLiteral("Baru"));
}

void TestLoadablePage::refreshKeysReload()
{
    TitlesScreen* screen = openScreen();
    QVERIFY(QTest::qWaitForWindowExposed(screen->window()));
    m_server->enqueue(ScriptedReply::json(200, titlesReply("Satu")));
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        m_server->enqueue(ScriptedReply::json(200, titlesReply("Dua")));
        // Counted before the key is pressed. In the second round the label already reads "Dua", so
        // one more request is the proof that this key loaded again.
        const qsizetype before = m_server->requests().size();
        // Wherever the focus is in the window.
        screen->window()->setFocus();
        QTest::keySequence(screen->window(), key);
        QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
        QTRY_COMPARE(m_server->requests().size(), before + 1);
        QCOMPARE(screen->titles->text(), QStringLiteral("Dua"));
    }
}

void TestLoadablePage::injectedHubFailureAndRetry()
{
    // Against the hub itself this time.
    m_harness.reset();
    // The harness from init, which points at the scripted server, is reset before this one is
    // made. A plain assignment would build the new one while the old one still existed. This one
    // is not pointed at that server.
    m_harness = std::make_unique<ScreenHarness>();
    QVERIFY(m_harness->signIn(ScreenHarness::Role::Staff));
    auto* screen = m_harness->push(new TitlesScreen(LoadablePage::FailedReload::ReplaceContent));
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
    QVERIFY(!screen->titles->text().isEmpty());

    // A GET is tried twice: both meet the fault.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("management-infos"), 2));
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Failed));
    QCOMPARE(screen->page->stateCard()->objectName(), QStringLiteral("errorCard"));
    QVERIFY(!screen->page->errorText().isEmpty());

    // Both injected faults are used up by the two tries of the failed load, so the retry gets
    // through without clearing anything.
    QTest::mouseClick(screen->page->stateCard()->retryButton(), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));

    // A dropped connection fails the load, and so does a hanging hub, at the receive time-out.
    for (const QString& mode : {QStringLiteral("drop"), QStringLiteral("hang")}) {
        QVERIFY(ScreenHarness::injectFault(mode, QStringLiteral("management-infos"), mode == u"drop" ? 4 : 2));
        screen->page->reload();
        // The long limit leaves room for the receive time-out of the hanging hub. The mode is
        // printed on failure, since both rounds share this line.
        QVERIFY2(ScreenHarness::waitFor(screen->page, LoadablePage::State::Failed, 20000), qPrintable(mode));
        // Cleared before the retry, so that a fault left over from the count above cannot hit it.
        QVERIFY(ScreenHarness::clearFaults());
        QTest::mouseClick(screen->page->stateCard()->retryButton(), Qt::LeftButton);
        QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
    }
    // A fault for another path leaves this one alone, and a wrong mode is refused.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("notifications"), 2));
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
    QVERIFY(!ScreenHarness::injectFault(QStringLiteral("slow"), QStringLiteral("management-infos")));
    // The fault for the other path was not used up by this load. The hub is shared by the whole
    // run, so it is taken back here.
    QVERIFY(ScreenHarness::clearFaults());
}

void TestLoadablePage::newContentIsLaidOutWhenItShows()
{
    TitlesScreen* screen = openScreen();
    QVERIFY(QTest::qWaitForWindowExposed(screen->window()));
    screen->titles->setWordWrap(true);
    QByteArrayList titles;
    for (int i = 0; i < 400; ++i) {
        // Numbered from 0 to 399 and free of commas, so each stays one item. Together they wrap to
        // far more lines than the window can hold, which calls for a scroll bar.
        titles.append("Rapat umum bulanan " + QByteArray::number(i));
    }
    m_server->enqueue(ScriptedReply::json(200, titlesReply(titles.join(','))));
    // As the page settles, before the event loop runs again: what the next frame shows.
    bool barShown = false;
    int contentWidth = 0;
    // The values are taken while the signal is being sent. Read after the wait below, they could
    // come from a layout that the event loop had caught up with in the meantime, and a late layout
    // would go unnoticed.
    connect(screen->page, &LoadablePage::settled, this, [&barShown, &contentWidth, page = screen->page] {
        barShown = page->verticalScrollBar()->isVisible();
        contentWidth = page->widget()->width();
    });
    screen->page->reload();
    QVERIFY(ScreenHarness::waitFor(screen->page, LoadablePage::State::Ready));
    QVERIFY(barShown);
    // The content must already have the width that remains beside the scroll bar, not the one it
    // had before the bar appeared.
    QCOMPARE(contentWidth, screen->page->viewport()->width());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it.
QTEST_MAIN(TestLoadablePage)
#include "tst_loadable_page.moc"
