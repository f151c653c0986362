/*
 * Runs end-to-end checks that a change made in one place reaches the screens that show the same
 * data, and that they load again without visible loading signs. One test drives a bare widget with
 * a follower. The others sign in through a fresh harness against a hub started once for the whole
 * run, note a value, make a change and wait for the value to move. Because the hub outlives the
 * single tests, expected counts are taken relative to what was read at the start. Loads finish
 * asynchronously, so results are polled with time limits, and a load watcher attached after the
 * first load tells whether a reload happened and stayed quiet.
 */
#include "academy/academy_records.h"
#include "academy/academy_service.h"
#include "academy/quiz_records.h"
#include "api_service.h"
#include "api_test_support.h"
#include "app/data_changes.h"
#include "app/data_follower.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "kit/dialog.h"
#include "kit/drop_down.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/page_header.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "meetings/meeting_service.h"
#include "notifications/notification_records.h"
#include "screen_harness.h"
#include "screens/academy/academy_quiz_screen.h"
#include "screens/academy/quiz_question_card.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/home/staff_home_screen.h"
#include "screens/home/task_list_card.h"
#include "screens/meetings/meeting_card.h"
#include "screens/meetings/meeting_detail_screen.h"
#include "screens/meetings/meeting_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/scanner/check_in_result_dialog.h"
#include "screens/scanner/meeting_attendance_scanner_screen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using Role = ScreenHarness::Role;

namespace {

// Watches a page for what a quiet load must not show: the indicator, the spinner card or the error card.
class LoadSigns : public QObject
{
public:
    // The page must already be past its first load when this is built, or that load would count in
    // settled and its indicator would set seen. The connections use this object as context, so
    // they end when it goes out of scope at the end of a test, before cleanup() takes the harness
    // down.
    explicit LoadSigns(LoadablePage* page)
        : m_page(page)
    {
        connect(page, &LoadablePage::stateChanged, this, [this] { look(); });
        connect(page, &LoadablePage::settled, this, [this] { ++settled; });
    }

    // Finished loads since construction. Tests compare it with 0 to prove that a hidden page has
    // not reloaded yet, and with 1 to know the reload is complete and its data can be read.
    int settled = 0;
    bool seen = false;

private:
    // Runs on each state change, and seen never goes back to false, so a sign that shows briefly
    // in the middle of a load still fails the check made at the end. isVisibleTo() asks about the
    // card relative to its page, so the answer holds even while the page itself is hidden behind
    // another tab or screen.
    void look()
    {
        const StateCard* card = m_page->stateCard();
        seen = seen || m_page->isRefreshing() || (card && card->isVisibleTo(m_page));
    }

    LoadablePage* m_page;
};

// Reads tickets through the model's role, in row order, so a test can ask what the list holds
// without going through its widgets. An empty model gives an empty list.
QStringList ticketsOf(const RequestCardModel* model)
{
    QStringList tickets;
    for (int row = 0; row < model->rowCount(); ++row) {
        tickets.append(model->index(row, 0).data(RequestCardModel::Ticket).toString());
    }
    return tickets;
}

// Reads the home's loaded data rather than its widgets; homeDropsTheRequestDecidedFromItsList()
// checks the labels on screen separately, since data and display could differ.
QStringList ticketsOf(const StaffHomeScreen* home)
{
    QStringList tickets;
    for (const DashboardRecords::ApprovalTask& task : home->data().needActionRequests) {
        tickets.append(task.ticket);
    }
    return tickets;
}

} // namespace

// What the user changes shows on every screen that shows it, without F5: the screens on show load
// again quietly, the ones hidden when they are next shown.
class TestDataChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs these slots in the order declared, with init() before and cleanup() after each
    // one, also when a check fails.
    void followerReloadsOnShowOrWhenNextShown();
    void homeCountsTheRequestSentFromTheActivityTab();
    void homeDropsTheRequestDecidedFromItsList();
    void traineeHomeCountsTheQuizHandedIn();
    void openMeetingFollowsTheCheckIn();
    void centreHeaderFollowsTheBadge();

private:
    StaffHomeScreen* openHome(Role role);
    NavigationStack* stack() const { return m_harness->window()->navigation(); }

    std::unique_ptr<ScreenHarness> m_harness;
    // Set by openHome() and valid only as long as the harness that supplied it, which is why
    // cleanup() clears both together.
    StaffMainShell* m_shell = nullptr;
};

void TestDataChanges::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, as none of them could sign in.
    QVERIFY(ScreenHarness::startHub());
}

void TestDataChanges::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

void TestDataChanges::cleanup()
{
    m_harness.reset();
    m_shell = nullptr;
}

// Signs in and returns the home once its first load is ready, or null when any step fails. QVERIFY
// cannot be used here because it leaves with a plain return, so callers must check the result
// themselves.
StaffHomeScreen* TestDataChanges::openHome(Role role)
{
    m_shell = m_harness->signIn(role);
    if (!m_shell) {
        return nullptr;
    }
    // openMeetingFollowsTheCheckIn() relies on this size: it expects the meeting detail beside the
    // list, not pushed over it.
    m_harness->window()->resize(1400, 900);
    auto* home = qobject_cast<StaffHomeScreen*>(m_shell->page(ShellTab::Home));
    return home && ScreenHarness::waitFor(home->page(), LoadablePage::State::Ready) ? home : nullptr;
}

void TestDataChanges::followerReloadsOnShowOrWhenNextShown()
{
    QWidget window;
    auto* watched = new QWidget(&window);
    int reloads = 0;
    DataFollower* follower = DataFollower::follow(watched, DataChanges::Family::Requests, [&reloads] { ++reloads; });
    window.show();
    // The counts are compared straight after each announcement with no waiting, so the follower
    // has to react within the announce() call while its widget is visible.
    DataChanges::announce(DataChanges::Family::Meetings);
    QCOMPARE(reloads, 0);
    // Families combine as flags, and one match is enough: Requests with Academy reloads a follower
    // of Requests, and only once.
    DataChanges::announce(DataChanges::Family::Requests | DataChanges::Family::Academy);
    QCOMPARE(reloads, 1);
    // Who made the change shows it already.
    DataChanges::announce(DataChanges::Family::Requests, watched);
    QCOMPARE(reloads, 1);

    watched->hide();
    // Two announcements while hidden must merge into one pending reload: the count stays at 1
    // here, becomes 2 on the next show, and stays 2 when the widget is hidden and shown again with
    // nothing new.
    DataChanges::announce(DataChanges::Family::Requests);
    DataChanges::announce(DataChanges::Family::Requests);
    QCOMPARE(reloads, 1);
    QVERIFY(follower->isPending());
    watched->show();
    QCOMPARE(reloads, 2);
    QVERIFY(!follower->isPending());
    watched->hide();
    watched->show();
    QCOMPARE(reloads, 2);
}

void TestDataChanges::homeCountsTheRequestSentFromTheActivityTab()
{
    StaffHomeScreen* home = openHome(Role::Staff);
    QVERIFY(home);
    const qint64 activeBefore = home->data().summary.activeRequests;
    LoadSigns signs(home->page());

    m_shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(m_shell->page(ShellTab::Activity));
    QVERIFY(activity && ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready));
    QTest::mouseClick(activity->findChild<QWidget*>(QStringLiteral("newPitButton")), Qt::LeftButton);
    PitRequestFormScreen* form = nullptr;
    // The assignment sits inside the macro so that each retry looks at the top of the stack again;
    // form is set once the pushed screen is there.
    QTRY_VERIFY((form = qobject_cast<PitRequestFormScreen*>(stack()->top())) != nullptr);
    QVERIFY(ScreenHarness::waitFor(form->page(), LoadablePage::State::Ready));
    QTest::keyClicks(form->bankName(), QStringLiteral("BCA"));
    QTest::keyClicks(form->accountNumber(), QStringLiteral("1234567890"));
    QTest::keyClicks(form->amount(), QStringLiteral("2000000"));
    // The tenor is found by its item data, not its position, so the order of the choices does not
    // matter.
    form->tenor()->setCurrentIndex(form->tenor()->findData(6));
    QTest::keyClicks(form->reason(), QStringLiteral("Biaya sekolah anak"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // The form leaving the stack is the sign that sending went through; the home is checked only
    // after that.
    QTRY_VERIFY_WITH_TIMEOUT(stack()->top() == m_shell, 15000);
    // The home was hidden behind the activity tab and learns of it when shown.
    QCOMPARE(signs.settled, 0);
    m_shell->selectTab(ShellTab::Home);
    // The count must not be read before this reload has settled, or it would still be the old one.
    // With 2 active requests before, 3 are expected.
    QTRY_COMPARE_WITH_TIMEOUT(signs.settled, 1, 15000);
    QCOMPARE(home->data().summary.activeRequests, activeBefore + 1);
    QVERIFY(!signs.seen);
}

void TestDataChanges::homeDropsTheRequestDecidedFromItsList()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    const QStringList before = ticketsOf(home);
    QVERIFY(!before.isEmpty());
    // The activity tab was looked at before, and lies hidden behind the home.
    m_shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(m_shell->page(ShellTab::Activity));
    QVERIFY(activity && ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready));
    // Proves that the activity list held the ticket before the decision, so its absence at the end
    // means the list was loaded again.
    QVERIFY(ticketsOf(activity->needActionModel()).contains(before.first()));
    m_shell->selectTab(ShellTab::Home);
    const auto rows = home->findChildren<TaskListCard*>(QStringLiteral("approvalTaskList"));
    QCOMPARE(rows.size(), 1);
    QTest::keyClick(rows.first()->rows().first(), Qt::Key_Return);
    auto* detail = qobject_cast<RequestDetailScreen*>(stack()->top());
    QVERIFY(detail && ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready));
    const QString ticket = before.first();

    QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
    ApprovalDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_harness->window()->findChild<ApprovalDialog*>()) != nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("continueApproveButton")), Qt::LeftButton);
    // Waits for both conditions: the request to the hub has ended, and the reloaded detail no
    // longer offers approval.
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isBusy() && !detail->approveButton()->isVisibleTo(detail), 15000);
    stack()->back();
    // The home is on show again after going back. Waiting for the refresh to end as well keeps the
    // size check below from running in the middle of a load.
    QTRY_VERIFY_WITH_TIMEOUT(!ticketsOf(home).contains(ticket) && !home->page()->isRefreshing(), 15000);
    QCOMPARE(ticketsOf(home).size(), before.size() - 1);
    // The list on show is the fresh one.
    const auto lists = home->findChildren<TaskListCard*>(QStringLiteral("approvalTaskList"));
    QStringList listed;
    for (const TaskListCard* list : lists) {
        if (list->isVisibleTo(home)) {
            for (const QWidget* row : list->rows()) {
                for (const TextLabel* label : row->findChildren<TextLabel*>()) {
                    listed.append(label->text());
                }
            }
        }
    }
    QVERIFY2(!listed.contains(ticket), qPrintable(listed.join(u'|')));

    // Nor is it waiting in the activity tab when that shows again.
    LoadSigns signs(activity->page());
    m_shell->selectTab(ShellTab::Activity);
    QTRY_COMPARE_WITH_TIMEOUT(signs.settled, 1, 15000);
    QVERIFY(!ticketsOf(activity->needActionModel()).contains(ticket));
    QVERIFY(!signs.seen);
}

void TestDataChanges::traineeHomeCountsTheQuizHandedIn()
{
    StaffHomeScreen* home = openHome(Role::Trainee);
    QVERIFY(home);
    const qint64 pendingBefore = home->data().academy.pendingQuizzes;
    QVERIFY(pendingBefore > 0);
    qint64 sessionId = 0;
    // Looks for a quiz that can still be handed in. The detail is fetched only for tasks that link
    // to a quiz, the last match wins, and 0 means none was found.
    for (const AcademyRecords::TaskCard& task : runSync(AcademyService::overview()).tasks) {
        if (task.link.screen == AcademyRecords::AcademyLink::Screen::quiz &&
            runSync(AcademyService::quizDetail(task.link.id)).canHandIn()) {
            sessionId = task.link.id;
        }
    }
    QVERIFY(sessionId);
    // Widgets receive keyboard focus only in an active window, and the answers below are given by
    // focus and keys.
    m_harness->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    LoadSigns signs(home->page());
    auto* quiz = m_harness->push(new AcademyQuizScreen(sessionId));
    QVERIFY(ScreenHarness::waitFor(quiz->page(), LoadablePage::State::Ready));
    // Each question gets an answer before handing in: text where the card has an essay field,
    // otherwise the A key pressed on the card itself.
    for (QuizQuestionCard* card : quiz->questionCards()) {
        if (QPlainTextEdit* essay = card->essayField()) {
            essay->setFocus();
            QTest::keyClicks(essay, QStringLiteral("Cek tekstur rambut."));
        } else {
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_A);
        }
    }
    QTest::mouseClick(quiz->handInButton(), Qt::LeftButton);
    Dialog* confirm = nullptr;
    QTRY_VERIFY((confirm = quiz->window()->findChild<Dialog*>(QStringLiteral("handInDialog"))) != nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmHandInButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(quiz->isCompleted(), 15000);
    // The quiz covers the home, so the hand-in must leave it untouched until back() shows it
    // again.
    QCOMPARE(signs.settled, 0);
    stack()->back();
    QTRY_COMPARE_WITH_TIMEOUT(signs.settled, 1, 15000);
    QCOMPARE(home->data().academy.pendingQuizzes, pendingBefore - 1);
    QVERIFY(!signs.seen);
}

void TestDataChanges::openMeetingFollowsTheCheckIn()
{
    QVERIFY(openHome(Role::Trainee));
    auto* meetings = m_harness->push(static_cast<MeetingScreen*>(MeetingScreens::list()));
    QVERIFY(ScreenHarness::waitFor(meetings->page(), LoadablePage::State::Ready));
    MeetingCard* now = nullptr;
    // The meeting may be listed as upcoming or as history, so both are searched by title. Its id
    // is optional and is checked before being dereferenced.
    for (MeetingCard* card : meetings->upcomingCards() + meetings->historyCards()) {
        if (card->meeting().title == QLatin1String("Rapat Koordinasi Area")) {
            now = card;
        }
    }
    QVERIFY(now && now->meeting().id);
    const QString id = *now->meeting().id;
    QTest::mouseClick(now, Qt::LeftButton);
    auto* detail = qobject_cast<MeetingDetailScreen*>(meetings->listDetail()->detail());
    QVERIFY(detail);
    QVERIFY(!meetings->listDetail()->isDetailPushed());
    // The label must differ at the start, or the wait for "hadir" further down would pass without
    // any change. Both sides are compared in lower case.
    QVERIFY(detail->meeting().attendanceLabel.toLower() != QLatin1String("hadir"));

    QTest::mouseClick(meetings->scanButton(), Qt::LeftButton);
    MeetingAttendanceScannerScreen* scanner = nullptr;
    QTRY_VERIFY((scanner = qobject_cast<MeetingAttendanceScannerScreen*>(stack()->top())) != nullptr);
    // Feeds the scanner the code text the hub prints for this meeting, in place of a camera
    // capture. Trimming drops the whitespace around the command's output.
    scanner->handleCapture({ScreenHarness::hub().admin({QStringLiteral("--meeting-qr"), id}).trimmed()});
    CheckInResultDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = m_harness->window()->findChild<CheckInResultDialog*>()) != nullptr, 15000);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Selesai")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(stack()->top() == meetings, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(detail->meeting().attendanceLabel.toLower(), QStringLiteral("hadir"), 15000);
    // The open detail must be updated in place: the same object stays in the layout, so the user
    // keeps the meeting that was selected.
    QCOMPARE(meetings->listDetail()->detail(), detail);
    const auto* status = detail->findChild<QWidget*>(QStringLiteral("meetingDetailCard"));
    QVERIFY(status);
    QStringList texts;
    // The record has changed by now, but the card could still show old text, so the visible labels
    // are checked too.
    for (const TextLabel* label : status->findChildren<TextLabel*>()) {
        if (label->isVisibleTo(detail)) {
            texts.append(label->text());
        }
    }
    QVERIFY2(!texts.contains(QStringLiteral("Belum Diisi")), qPrintable(texts.join(u'|')));
}

void TestDataChanges::centreHeaderFollowsTheBadge()
{
    QVERIFY(openHome(Role::Staff));
    m_shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre && ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    // The badge and the centre's model get their counts separately. They must agree before the
    // baseline is taken, or a late first load could pass for the change under test.
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->unreadCount(), centre->model()->unreadCount(), 15000);
    const qint64 before = m_shell->unreadCount();
    LoadSigns signs(centre->page());

    // A notification comes while the centre is on show; the toast has the badge read the count again.
    const QString added = ScreenHarness::hub().admin({QStringLiteral("--notify"), ScreenHarness::email(Role::Staff),
                                                      QStringLiteral("--title"), QStringLiteral("Baru Masuk"),
                                                      QStringLiteral("--message"), QStringLiteral("Pesan baru.")});
    // On failure the command's whole output becomes the message, which shows why nothing was
    // added.
    QVERIFY2(added.startsWith(QLatin1String("notification")), qPrintable(added));
    // Only the shell's count is loaded here, and it is exact once the call returns. The centre has
    // to follow by itself, so its count is polled: from 4, both must reach 5.
    runSync(m_shell->loadUnreadNotifications());
    QCOMPARE(m_shell->unreadCount(), before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(centre->model()->unreadCount(), before + 1, 15000);
    QCOMPARE(centre->header()->sublineLabel()->text(), NotificationRecords::headerLineOf(before + 1));
    QVERIFY(!signs.seen);
}

// The test class is declared in a .cpp file, so the generated moc code has to be included after it
// for its signals and slots to link.
QTEST_MAIN(TestDataChanges)
#include "tst_data_changes.moc"
