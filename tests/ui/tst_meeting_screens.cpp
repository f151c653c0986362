/*
 * Drives the meeting list, a meeting's detail and its minutes page with mouse, keyboard and screen
 * reader presses, and compares what the widgets show with what the server sends. A typical test
 * takes a list from openMeetings, lets openDetail click a card and wait for the detail, then
 * presses the minutes button and looks at the top of the navigation stack. The hub is started once
 * and keeps what a test changes on it, while the harness and its window are made anew for each
 * test. Where the hub cannot give the needed case, a test passes its own refresh function to the
 * detail or scripts the server's replies.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "desktop_services.h"
#include "kit/button.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/state_card.h"
#include "meetings/meeting_service.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/meetings/meeting_card.h"
#include "screens/meetings/meeting_detail_screen.h"
#include "screens/meetings/meeting_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/scanner/meeting_attendance_scanner_screen.h"
#include "screens/web/web_view_screen.h"
#include "tab_stops.h"
#include "test_http_server.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using MeetingRecords::Meeting;
using Role = ScreenHarness::Role;

namespace {

// Keeps the order of the cards, so comparing the result checks the sorting on screen as well as
// the set of titles.
QStringList titles(const QList<MeetingCard*>& cards)
{
    QStringList titles;
    for (const MeetingCard* card : cards) {
        titles.append(card->meeting().title);
    }
    return titles;
}

// Takes the first match, upcoming cards before history ones, and gives null when no card has the
// title. The pointer is for use until the list loads again; checkInReloadsTheListThenSaysSo looks
// its card up anew after the reload.
MeetingCard* cardTitled(const MeetingScreen* screen, const QString& title)
{
    for (MeetingCard* card : screen->upcomingCards() + screen->historyCards()) {
        if (card->meeting().title == title) {
            return card;
        }
    }
    return nullptr;
}

} // namespace

// The meeting list, a meeting's detail and its minutes through the widgets against the real hub.
class TestMeetingScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sectionsFollowTheStatusKey();
    void minutesOpenInTheWebPage_data();
    void minutesOpenInTheWebPage();
    void meetingWithoutMinutes();
    void screenReaderOpensAMeeting();
    void narrowingKeepsTheMeetingAndBackReturnsToItsCard();
    void minutesMissingAfterTheRefresh();
    void failedRefreshKeepsWhatTheDetailHasNow();
    void failedLoadShowsRetryAndRecovers();
    // Checks the trainee in to the meeting of now, so it runs last.
    void checkInReloadsTheListThenSaysSo();

private:
    MeetingScreen* openMeetings(Role role);
    // Null tells the caller of a failure: QVERIFY leaves a void function with a plain return, so a
    // helper with a result cannot use it and each test checks the pointer itself.
    MeetingDetailScreen* openDetail(MeetingScreen* meetings, const QString& title);
    // Read anew on each call, so it can stand inside a polled condition while screens come and go.
    Screen* top() const { return m_harness->window()->navigation()->top(); }

    std::unique_ptr<ScreenHarness> m_harness;
    // One opener serves the whole run, as DesktopServices gets its address once; init empties its
    // list rather than making another.
    RecordingUrlOpener m_opener;
};

// Runs once before the tests. When a check fails here, Qt Test skips the test functions instead of
// running them without a hub.
void TestMeetingScreens::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    DesktopServices::setUrlOpener(&m_opener);
}

// Runs before each test and each data row, so the two widths of minutesOpenInTheWebPage get a
// window of their own.
void TestMeetingScreens::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_opener.opened.clear();
}

// Runs after a failed test too, so injected faults that were not used up cannot hit the next
// test's requests.
void TestMeetingScreens::cleanup()
{
    m_harness.reset();
    ScreenHarness::clearFaults();
}

MeetingScreen* TestMeetingScreens::openMeetings(Role role)
{
    return m_harness->openReady<MeetingScreen>(role, &MeetingScreens::list);
}

// Gives null in two cases: no card has the title, which the warning tells apart in the log, or the
// detail was not on screen before qWaitFor gave up.
MeetingDetailScreen* TestMeetingScreens::openDetail(MeetingScreen* meetings, const QString& title)
{
    MeetingCard* card = cardTitled(meetings, title);
    if (!card) {
        qWarning("no meeting titled %s", qPrintable(title));
        return nullptr;
    }
    QTest::mouseClick(card, Qt::LeftButton);
    // Assigned inside the polled condition, so each round asks for the current detail, and the
    // null check comes before its button is touched.
    MeetingDetailScreen* detail = nullptr;
    // Shown and laid out, so a click lands on its buttons.
    const bool shown = QTest::qWaitFor([&] {
        return (detail = qobject_cast<MeetingDetailScreen*>(meetings->listDetail()->detail())) != nullptr &&
               !detail->minutesButton()->visibleRegion().isEmpty();
    });
    return shown ? detail : nullptr;
}

// The expected sections come from the hub's own reply: "upcoming" goes to one list and whatever
// else to the other. Keys history, upcoming, history would give one upcoming and two history
// titles, each list in the reply's order, which the screen must keep.
void TestMeetingScreens::sectionsFollowTheStatusKey()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    QStringList upcoming;
    QStringList history;
    for (const QJsonValue item : runSync(ApiService::academyTrainings()).value(u"meetings").toArray()) {
        const QJsonObject meeting = item.toObject();
        (meeting.value(u"status_key").toString() == u"upcoming" ? upcoming : history)
            .append(meeting.value(u"title").toString());
    }
    // Without these two checks an empty reply would match an empty screen and the comparisons
    // below would prove nothing.
    QVERIFY(!upcoming.isEmpty());
    QVERIFY(!history.isEmpty());
    QCOMPARE(titles(meetings->upcomingCards()), upcoming);
    QCOMPARE(titles(meetings->historyCards()), history);
    QVERIFY(meetings->scanButton()->isVisibleTo(meetings));
}

// One width for each layout, which holds as long as ListDetailLayout::wideWidth is above 800 and
// at most 1280. The test works out its expectation from wideWidth, so after a change there both
// rows could pass while covering the same layout.
void TestMeetingScreens::minutesOpenInTheWebPage_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("beside the list") << 1280;
    QTest::newRow("over the list") << 800;
}

void TestMeetingScreens::minutesOpenInTheWebPage()
{
    QFETCH(int, width);
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    // Resized before the card is clicked, so the detail opens in the layout this width calls for.
    m_harness->window()->resize(width, 720);
    MeetingCard* card = cardTitled(meetings, QStringLiteral("Evaluasi Bulanan Cabang"));
    QVERIFY(card && card->findChild<QLabel*>(QStringLiteral("meetingMinutesBadge")));
    MeetingDetailScreen* detail = openDetail(meetings, QStringLiteral("Evaluasi Bulanan Cabang"));
    QVERIFY(detail);
    QCOMPARE(meetings->listDetail()->isDetailPushed(), width < ListDetailLayout::wideWidth);
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("meetingMinutesLine")),
             QStringLiteral("Notulen Evaluasi Bulanan.pdf"));
    QCOMPARE(detail->minutesButton()->text(), QStringLiteral("Buka MoM"));
    QVERIFY(detail->minutesButton()->isEnabled());

    QTest::mouseClick(detail->minutesButton(), Qt::LeftButton);
    // The press fetches the meeting again before the page opens, so the page is polled for; the
    // wait keeps the event loop running, without which the reply would not arrive.
    WebViewScreen* web = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (web = qobject_cast<WebViewScreen*>(top())) != nullptr; }));
    QCOMPARE(web->title(), QStringLiteral("Notulen Evaluasi Bulanan.pdf"));
    // The address is optional; this check must stay ahead of the dereference below.
    QVERIFY(web->url() && web->url()->startsWith(QStringLiteral("http")));
    QTest::mouseClick(web->openButton(), Qt::LeftButton);
    // Comparing the whole list also proves that one click opened one address.
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(*web->url())});

    // Coming back must give a detail that can be used again: no longer opening, and with the
    // button's first text.
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_VERIFY(detail->isVisible());
    QTRY_VERIFY(!detail->isOpening());
    QCOMPARE(detail->minutesButton()->text(), QStringLiteral("Buka MoM"));
}

// The counterpart of minutesOpenInTheWebPage: without minutes the button stays in place but is
// disabled and says why, and the notes are still shown.
void TestMeetingScreens::meetingWithoutMinutes()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    MeetingDetailScreen* detail = openDetail(meetings, QStringLiteral("Rapat Evaluasi Promo Ramadan"));
    QVERIFY(detail);
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("meetingMinutesLine")),
             QStringLiteral("MoM belum diupload oleh admin."));
    QCOMPARE(detail->minutesButton()->text(), QStringLiteral("MoM Belum Tersedia"));
    QVERIFY(!detail->minutesButton()->isEnabled());
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("meetingNotes")),
             QStringLiteral("Hasil promo dan kendala di cabang."));
}

void TestMeetingScreens::screenReaderOpensAMeeting()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    // Compared as text rather than tested as a flag, so a failure prints the problems found.
    QCOMPARE(TabStops::problems(meetings), QString());
    QAccessibleInterface* card = nullptr;
    for (QAccessibleInterface* button : ScreenReader::withRole(meetings, QAccessible::Button)) {
        if (button->text(QAccessible::Name) == QLatin1String("Evaluasi Bulanan Cabang")) {
            card = button;
        }
    }
    QVERIFY(card);
    QVERIFY(!card->text(QAccessible::Description).isEmpty());
    QVERIFY(ScreenReader::press(card));
    MeetingDetailScreen* detail = nullptr;
    // Unlike openDetail this does not wait for the layout, since the detail is only read here and
    // not clicked.
    QTRY_VERIFY((detail = qobject_cast<MeetingDetailScreen*>(meetings->listDetail()->detail())) != nullptr);
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("meetingMinutesLine")),
             QStringLiteral("Notulen Evaluasi Bulanan.pdf"));
}

void TestMeetingScreens::narrowingKeepsTheMeetingAndBackReturnsToItsCard()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    m_harness->window()->resize(1280, 720);
    const QString title = QStringLiteral("Evaluasi Bulanan Cabang");
    // Fetched before the list steps aside, because the end of the test expects the focus on this
    // very widget.
    MeetingCard* card = cardTitled(meetings, title);
    MeetingDetailScreen* detail = openDetail(meetings, title);
    QVERIFY(card && detail);
    card->setFocus();

    // Narrower: the meeting stays in place of the list, with one way back in the title bar.
    m_harness->window()->resize(800, 720);
    QTRY_VERIFY(meetings->listDetail()->isListAside());
    // The detail lives inside the meeting screen and is not pushed on the navigation stack, so the
    // top stays the same and only the title bar changes.
    QCOMPARE(top(), meetings);
    QTRY_VERIFY(detail->isVisible());
    QVERIFY(!card->isVisible());
    auto* barTitle = m_harness->window()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    QCOMPARE(barTitle->text(), detail->title());

    // Escape goes back to the list only, with the keyboard on the meeting's card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!meetings->listDetail()->detail());
    QTRY_COMPARE(QApplication::focusWidget(), card);
    QCOMPARE(top(), meetings);
    QCOMPARE(barTitle->text(), meetings->title());
}

// A meeting made by hand says it has minutes but carries no address, and its refresh finds
// nothing. The press must then end in a message, with the detail still on top and its button
// usable.
void TestMeetingScreens::minutesMissingAfterTheRefresh()
{
    QVERIFY(m_harness->signIn(Role::Trainee));
    Meeting meeting;
    meeting.title = QStringLiteral("Rapat Tanpa Dokumen");
    meeting.momAvailable = true;
    int refreshes = 0;
    // The counter is captured by reference, so the button must not be pressed after the test
    // returns. The coroutine never suspends, so it is done with its captures by the time the call
    // returns.
    auto* detail =
        m_harness->push(new MeetingDetailScreen(meeting, [&refreshes]() -> QCoro::Task<std::optional<Meeting>> {
            ++refreshes;
            co_return std::nullopt;
        }));
    QTRY_VERIFY(top() == detail && !detail->minutesButton()->visibleRegion().isEmpty());
    QTest::mouseClick(detail->minutesButton(), Qt::LeftButton);
    MessageBar* bar = MessageBar::of(detail);
    QVERIFY(bar);
    QTRY_COMPARE(bar->text(), QStringLiteral("MoM belum tersedia. Silakan refresh lalu coba lagi."));
    // Exactly one: a refresh that finds nothing is not repeated.
    QCOMPARE(refreshes, 1);
    QCOMPARE(top(), detail);
    QTRY_VERIFY(!detail->isOpening());
    QCOMPARE(detail->minutesButton()->text(), QStringLiteral("Buka MoM"));
    QVERIFY(detail->minutesButton()->isEnabled());
    QVERIFY(m_opener.opened.isEmpty());
}

void TestMeetingScreens::failedRefreshKeepsWhatTheDetailHasNow()
{
    // A hub whose minutes come after the detail opened, then fails: a scripted server, as the real one
    // cannot add minutes while a test runs.
    TestHttpServer server;
    m_harness->pointAt(server.baseUrl());
    // Put in by hand because no sign-in reply is queued on the scripted server.
    m_harness->credentials().entries.insert(QStringLiteral("access_token"), QStringLiteral("token"));
    const auto overview = [](const QByteArray& address) {
        return ScriptedReply::json(200, R"({"success":true,"data":{"meetings":[{"id":5,"title":"Rapat Cabang",
            "status_key":"history","mom_available":true,"mom_name":"Notulen.pdf","mom_url":")" +
                                            address + R"("}]}})");
    };
    // The replies are used up in this order: the list load takes the first, the first press the
    // second, and the second press both 503s, since a failing GET is tried again. That makes the
    // four requests counted at the end; an extra request anywhere would shift the replies.
    server.enqueue(overview(""));
    server.enqueue(overview("https://intranet.sarvento.test/mom 5.pdf"));
    server.enqueue(ScriptedReply::json(503, R"({"success":false,"message":"Sedang pemeliharaan."})"));
    server.enqueue(ScriptedReply::json(503, R"({"success":false,"message":"Sedang pemeliharaan."})"));
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    auto* meetings = m_harness->push(static_cast<MeetingScreen*>(MeetingScreens::list()));
    QVERIFY(ScreenHarness::waitFor(meetings->page(), LoadablePage::State::Ready));
    m_harness->window()->resize(1280, 720);
    MeetingDetailScreen* detail = openDetail(meetings, QStringLiteral("Rapat Cabang"));
    QVERIFY(detail);

    // The first press finds the minutes the hub has by now and opens them.
    QTest::mouseClick(detail->minutesButton(), Qt::LeftButton);
    WebViewScreen* web = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (web = qobject_cast<WebViewScreen*>(top())) != nullptr; }));
    // The reply's address has a space, "mom 5.pdf", and the page must hold it encoded as
    // "mom%205.pdf". Kept for comparison with the second opening.
    const std::optional<QString> address = web->url();
    QCOMPARE(address.value_or(QString()), QStringLiteral("https://intranet.sarvento.test/mom%205.pdf"));
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_VERIFY(!detail->isOpening());

    // The second refresh fails: the minutes found stay, not the copy the detail was opened with.
    QTest::mouseClick(detail->minutesButton(), Qt::LeftButton);
    // The pointer still holds the page closed above, so the lambda has to overwrite it before it
    // is read.
    QVERIFY(QTest::qWaitFor([&] { return (web = qobject_cast<WebViewScreen*>(top())) != nullptr; }));
    QCOMPARE(web->url(), address);
    QCOMPARE(server.requests().size(), 4);
}

void TestMeetingScreens::failedLoadShowsRetryAndRecovers()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    // Two faults make one failed load: with one, the repeated GET would succeed and the Failed
    // state would not come. Both are used up by the time the retry button is pressed, so that load
    // succeeds.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("academy/trainings"), 2));
    QTest::keyClick(meetings->page(), Qt::Key_F5);
    QVERIFY(ScreenHarness::waitFor(meetings->page(), LoadablePage::State::Failed));
    StateCard* card = meetings->page()->stateCard();
    QVERIFY(card && card->retryButton());
    QCOMPARE(card->retryButton()->text(), QStringLiteral("Coba Lagi"));
    QVERIFY(!card->text().isEmpty());
    // The header and the scan button stay.
    QVERIFY(meetings->scanButton()->isVisibleTo(meetings));
    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(meetings->page(), LoadablePage::State::Ready));
}

void TestMeetingScreens::checkInReloadsTheListThenSaysSo()
{
    MeetingScreen* meetings = openMeetings(Role::Trainee);
    QVERIFY(meetings);
    MeetingCard* now = cardTitled(meetings, QStringLiteral("Rapat Koordinasi Area"));
    QVERIFY(now && now->meeting().id);
    const QString id = *now->meeting().id;
    // The hub keeps a check-in, so this precondition holds once per started hub.
    QVERIFY(now->meeting().attendanceLabel.toLower() != QLatin1String("hadir"));

    // Left without a check-in: nothing loads again.
    QSignalSpy loads(meetings->page(), &LoadablePage::settled);
    QTest::mouseClick(meetings->scanButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<MeetingAttendanceScannerScreen*>(top()));
    QVERIFY(m_harness->window()->navigation()->back());
    // That nothing happens cannot be polled for, so a wrongly started load is given a moment to
    // show itself.
    QTest::qWait(50);
    QCOMPARE(loads.size(), 0);

    const QString code = ScreenHarness::hub().admin({QStringLiteral("--meeting-qr"), id}).trimmed();
    QVERIFY(!code.isEmpty());
    // The check-in goes straight to the service; the scanner screen is then finished with its
    // result, which stands in for a scan without a camera.
    const CheckInResult result = runSync(MeetingService::checkIn(code));
    QTest::mouseClick(meetings->scanButton(), Qt::LeftButton);
    QTRY_VERIFY(top() != meetings);
    top()->finish(QVariant::fromValue(result));
    QTRY_COMPARE(loads.size(), 1);
    MessageBar* bar = MessageBar::of(meetings);
    QVERIFY(bar);
    QTRY_COMPARE(bar->text(), result.message);
    QCOMPARE(bar->kind(), MessageBar::Kind::Success);
    // Looked up again because the reload may have replaced the cards; the earlier pointer must not
    // be used from here on.
    now = cardTitled(meetings, QStringLiteral("Rapat Koordinasi Area"));
    QVERIFY(now);
    QCOMPARE(now->meeting().attendanceLabel.toLower(), QStringLiteral("hadir"));
}

// The moc file has to be included after the class, because a class with Q_OBJECT is declared in
// this source file rather than in a header.
QTEST_MAIN(TestMeetingScreens)
#include "tst_meeting_screens.moc"
