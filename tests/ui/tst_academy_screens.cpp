/*
 * Drives the academy overview, the training detail and their way into the scanner, quiz and tasks
 * as a user would, with clicks, keys and accessibility presses. Each test signs in as a role
 * through a new ScreenHarness, waits for the overview to be ready and often goes on to today's
 * training with openTraining(). Reloads are counted with spies on the page's settled signal, set
 * up only after the first load has ended. The hub and its data are shared by all tests, so what
 * one test changes there is seen by the tests after it.
 */
#include "academy/academy_service.h"
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "hub_process.h"
#include "kit/button.h"
#include "kit/empty_section_card.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/academy/academy_item_card.h"
#include "screens/academy/academy_screen.h"
#include "screens/academy/academy_screens.h"
#include "screens/academy/academy_training_detail_screen.h"
#include "screens/academy/session_detail_card.h"
#include "screens/academy/tone_note.h"
#include "screens/scanner/academy_attendance_scanner_screen.h"
#include "tab_stops.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using Role = ScreenHarness::Role;
using State = TrainingDetailRecords::AttendanceBlock::State;

namespace {

// These titles must match the hub's demo data letter for letter, as cards are found by comparing
// them.
const QString todaysTraining = QStringLiteral("Basic Hair Cutting Batch 12");
const QString todaysSession = QStringLiteral("Sesi 4 - Teknik Layering");

AcademyItemCard* cardTitled(const AcademyScreen* academy, const QString& title)
{
    for (AcademyItemCard* card : academy->cards()) {
        if (card->title() == title) {
            return card;
        }
    }
    return nullptr;
}

// Gives the first card with the title, or null. Tests call it again after a reload instead of
// keeping the earlier pointer.
SessionDetailCard* sessionTitled(const AcademyTrainingDetailScreen* detail, const QString& title)
{
    for (SessionDetailCard* card : detail->sessionCards()) {
        if (card->session().title == title) {
            return card;
        }
    }
    return nullptr;
}

} // namespace

// The academy's overview and a training's detail through the widgets against the real hub.
class TestAcademyScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void overviewPerRole_data();
    void overviewPerRole();
    void traineeReachesTodaysScan_data();
    void traineeReachesTodaysScan();
    void sessionCardsOfTheTrainee();
    void trainerSeesTheClassSummary();
    void quizAndTasksReloadTheirOpener();
    void failedLoadShowsRetryAndRecovers_data();
    void failedLoadShowsRetryAndRecovers();
    void screenReaderPressesTrainingsAndTasks();
    // Checks the trainee in to today's session, so it runs last.
    void checkInReloadsTheDetailThenSaysSo();

private:
    AcademyScreen* openAcademy(Role role);
    AcademyTrainingDetailScreen* openTraining(AcademyScreen* academy, const QString& title);
    // Needs a harness whose window is open, since neither pointer is checked.
    Screen* top() const { return m_harness->window()->navigation()->top(); }

    // Held by pointer so that a test can end one harness and begin another, as the trainer's test
    // does to change accounts.
    std::unique_ptr<ScreenHarness> m_harness;
};

void TestAcademyScreens::initTestCase()
{
    // When this fails, Qt Test runs none of the tests, which could not work without the hub.
    QVERIFY(ScreenHarness::startHub());
}

void TestAcademyScreens::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

void TestAcademyScreens::cleanup()
{
    m_harness.reset();
    // A test that stops early may leave faults no request has met; they would hit the loads of the
    // next test.
    ScreenHarness::clearFaults();
}

AcademyScreen* TestAcademyScreens::openAcademy(Role role)
{
    // Null when the sign-in fails or the page does not become ready in time, so callers check it
    // before use.
    return m_harness->openReady<AcademyScreen>(role, &AcademyScreens::overview);
}

AcademyTrainingDetailScreen* TestAcademyScreens::openTraining(AcademyScreen* academy, const QString& title)
{
    AcademyItemCard* card = cardTitled(academy, title);
    if (!card) {
        qWarning("no card titled %s", qPrintable(title));
        return nullptr;
    }
    QTest::mouseClick(card, Qt::LeftButton);
    AcademyTrainingDetailScreen* detail = nullptr;
    // The detail appears some time after the click. The condition also stores it, so the pointer
    // is set once the wait succeeds; on a time-out the answer is null.
    if (!QTest::qWaitFor([&] {
            return (detail = qobject_cast<AcademyTrainingDetailScreen*>(academy->listDetail()->detail())) != nullptr;
        })) {
        return nullptr;
    }
    // The detail is there before its data, so its cards can be relied on only once the page is
    // ready.
    return ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready) ? detail : nullptr;
}

void TestAcademyScreens::overviewPerRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("trainee") << Role::Trainee << QStringList{"Training Saya", "Tugas Academy"};
    QTest::newRow("trainer") << Role::Trainer << QStringList{"Jadwal Mengajar Saya"};
    // An evaluator has neither trainings nor teaching: the test then expects no cards and no
    // empty-section cards either.
    QTest::newRow("evaluator: the header alone") << Role::Evaluator << QStringList{};
}

void TestAcademyScreens::overviewPerRole()
{
    QFETCH(Role, role);
    QFETCH(QStringList, sections);
    AcademyScreen* academy = openAcademy(role);
    QVERIFY(academy);
    QCOMPARE(academy->sectionTitles(), sections);
    // Asks whether the sections would show if the screen did, which does not depend on the window
    // itself being visible.
    QVERIFY(academy->findChild<QWidget*>(QStringLiteral("academySections"))->isVisibleTo(academy));
    if (sections.isEmpty()) {
        QVERIFY(academy->cards().isEmpty());
        QVERIFY(academy->findChildren<EmptySectionCard*>().isEmpty());
    } else {
        QVERIFY(!academy->cards().isEmpty());
    }
}

void TestAcademyScreens::traineeReachesTodaysScan_data()
{
    QTest::addColumn<QString>("fixedTime");
    QTest::addColumn<int>("width");
    const int wide = 1280;
    const int narrow = 800;
    // An empty time means the shared hub and its own clock. The other rows set a time near either
    // end of the day, when today's session must be open for scanning too.
    QTest::newRow("now, beside the list") << QString() << wide;
    QTest::newRow("now, over the list") << QString() << narrow;
    QTest::newRow("before dawn") << QStringLiteral("T02:10:00") << wide;
    QTest::newRow("late evening") << QStringLiteral("T23:50:00") << narrow;
}

void TestAcademyScreens::traineeReachesTodaysScan()
{
    QFETCH(QString, fixedTime);
    QFETCH(int, width);
    // Started only in the rows with a fixed time; otherwise it stays idle and the shared hub is
    // used.
    HubProcess ownHub;
    const QString email = ScreenHarness::email(Role::Trainee);
    if (fixedTime.isEmpty()) {
        QVERIFY(m_harness->signIn(Role::Trainee));
    } else {
        // Joins today's ISO date and the row's time, so "T02:10:00" means ten past two this
        // morning.
        const QString at = QDate::currentDate().toString(Qt::ISODate) + fixedTime;
        QVERIFY(ownHub.start({QStringLiteral("--fixed-time"), at}));
        // Must come before the login, so that the token is issued by the hub that later gets the
        // requests.
        m_harness->pointAt(ownHub.baseUrl());
        // Logs in by hand because the harness's signIn() would ask the shared hub for the
        // password.
        runSync(ApiService::login(email, ownHub.password(email)));
        // Without signIn() no window exists yet, so one is opened on a plain screen for the
        // academy to be pushed over.
        m_harness->open(new Screen(QStringLiteral("Mulai")));
    }
    m_harness->window()->resize(width, 720);
    auto* academy = m_harness->push(static_cast<AcademyScreen*>(AcademyScreens::overview()));
    QVERIFY(ScreenHarness::waitFor(academy->page(), LoadablePage::State::Ready));
    AcademyTrainingDetailScreen* detail = openTraining(academy, todaysTraining);
    QVERIFY(detail);
    // Below wideWidth the detail is pushed over the list; from that width on it stands beside it.
    QCOMPARE(academy->listDetail()->isDetailPushed(), width < ListDetailLayout::wideWidth);
    QList<SessionDetailCard*> scannable;
    for (SessionDetailCard* card : detail->sessionCards()) {
        // A card may have no scan button at all, or a disabled one when attendance is closed or
        // not yet open; neither counts.
        if (card->scanButton() && card->scanButton()->isEnabled()) {
            scannable.append(card);
        }
    }
    QCOMPARE(scannable.size(), 1);
    QCOMPARE(scannable.first()->session().title, todaysSession);
    QCOMPARE(scannable.first()->scanButton()->text(), QStringLiteral("Scan QR Absensi"));
    // Only the beginning is compared, as the time that follows depends on the session.
    QVERIFY(scannable.first()->attendanceNote()->text().startsWith(QStringLiteral("Absensi aktif sampai ")));

    QTest::mouseClick(scannable.first()->scanButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AcademyAttendanceScannerScreen*>(top()));
    QCOMPARE(top()->title(), QStringLiteral("Scan QR Absensi"));
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_VERIFY(detail->isVisible());
}

void TestAcademyScreens::sessionCardsOfTheTrainee()
{
    AcademyScreen* academy = openAcademy(Role::Trainee);
    QVERIFY(academy);
    AcademyTrainingDetailScreen* detail = openTraining(academy, todaysTraining);
    QVERIFY(detail);
    // A trainee gets the progress card and not the class summary; the trainer's test expects the
    // reverse.
    QVERIFY(detail->findChild<QWidget*>(QStringLiteral("progressCard")));
    QVERIFY(!detail->findChild<QWidget*>(QStringLiteral("classSummaryCard")));
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("trainingTitle")), todaysTraining);

    struct Expected
    {
        QString title;
        State state;
        QString button; // empty: none
        bool enabled;
    };
    // The rows stand in the order of the cards and are matched by position, so the order of the
    // sessions is tested too.
    const QList<Expected> expected = {
        {QStringLiteral("Sesi 1 - Anatomi Rambut dan Alat Potong"), State::recorded, QString(), false},
        {QStringLiteral("Sesi 2 - Konsultasi dan Analisa Rambut"), State::recorded, QString(), false},
        {QStringLiteral("Sesi 3 - Teknik Sectioning"), State::closed, QStringLiteral("Absensi Ditutup"), false},
        {todaysSession, State::scanOpen, QStringLiteral("Scan QR Absensi"), true},
        {QStringLiteral("Sesi 5 - Finishing dan Styling"), State::notOpen, QStringLiteral("Absensi Belum Dibuka"),
         false},
    };
    const QList<SessionDetailCard*> cards = detail->sessionCards();
    // Compared before the loop, which uses the same index in both lists.
    QCOMPARE(cards.size(), expected.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const SessionDetailCard* card = cards.at(i);
        const Expected& row = expected.at(i);
        QCOMPARE(card->session().title, row.title);
        // The attendance part is optional and is read through a reference below, so it is checked
        // first.
        QVERIFY(card->session().attendance);
        const TrainingDetailRecords::AttendanceBlock& block = *card->session().attendance;
        QCOMPARE(block.state, row.state);
        QCOMPARE(ScreenHarness::labelText(card, QStringLiteral("sessionTitle")), row.title);
        // State and title are held against fixed values, but this line and the note against the
        // loaded record: that shows the card displays what was sent.
        QCOMPARE(ScreenHarness::labelText(card, QStringLiteral("attendanceLine")), block.attendanceLine);
        QCOMPARE(card->attendanceNote()->text(), block.note);
        QCOMPARE(card->attendanceNote()->tone(), block.noteTone);
        // A missing button counts as empty text and as not enabled, which is what the two recorded
        // sessions expect.
        QCOMPARE(card->scanButton() ? card->scanButton()->text() : QString(), row.button);
        QCOMPARE(card->scanButton() && card->scanButton()->isEnabled(), row.enabled);
    }
    // The graded quiz shows its result; the practical test its score and result.
    QCOMPARE(cards.at(0)->quizButton()->text(), QStringLiteral("Lihat Hasil"));
    QCOMPARE(cards.at(3)->quizButton()->text(), QStringLiteral("Buka Quiz"));
    // Session 3 has no quiz, so its card must have no button for one.
    QVERIFY(!cards.at(2)->quizButton());
    QStringList practical;
    // Several labels share this object name; they are collected in child order, so the score comes
    // before the advice.
    for (const QLabel* line : cards.at(1)->findChildren<QLabel*>(QStringLiteral("practicalLine"))) {
        practical.append(line->text());
    }
    QCOMPARE(practical, (QStringList{"Nilai: 85 Lulus", "Perbaikan: Rapikan garis potongan di area tengkuk."}));
}

void TestAcademyScreens::trainerSeesTheClassSummary()
{
    // The id of the batch is looked up in the trainee's overview, so the test does not depend on a
    // fixed number.
    QVERIFY(m_harness->signIn(Role::Trainee));
    qint64 batchId = 0;
    for (const AcademyRecords::TrainingCard& training : runSync(AcademyService::overview()).trainings) {
        if (training.title == todaysTraining) {
            batchId = training.link.id;
        }
    }
    // Zero remains when no training had the title.
    QVERIFY(batchId > 0);
    // The old harness must be gone before the new one is made. In a single assignment the new
    // constructor would run first, and the old destructor would then release the services just set
    // up.
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();

    AcademyScreen* academy = openAcademy(Role::Trainer);
    QVERIFY(academy);
    // A teaching card opens the class session, and the overview loads again once it is closed.
    QVERIFY(!academy->cards().isEmpty());
    // Made after the first load, so it counts only what follows; a value of 1 below means exactly
    // one reload.
    QSignalSpy overviewLoads(academy->page(), &LoadablePage::settled);
    QTest::mouseClick(academy->cards().first(), Qt::LeftButton);
    QTRY_COMPARE(top()->title(), QStringLiteral("Kelas Saya"));
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_COMPARE(overviewLoads.size(), 1);

    // Opens the detail straight by its id, over the trainer's overview, instead of through a card.
    auto* detail = m_harness->push(static_cast<AcademyTrainingDetailScreen*>(AcademyScreens::trainingDetail(batchId)));
    QVERIFY(ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready));
    QVERIFY(detail->findChild<QWidget*>(QStringLiteral("classSummaryCard")));
    QVERIFY(!detail->findChild<QWidget*>(QStringLiteral("progressCard")));
    QCOMPARE(ScreenHarness::labelText(detail, QStringLiteral("nextSession")), detail->detail()->summary->nextSession);
    QVERIFY(!detail->sessionCards().isEmpty());
    // Attendance notes and scan buttons are for trainees, so no card here may have either; a
    // failure names the session.
    for (const SessionDetailCard* card : detail->sessionCards()) {
        QVERIFY2(!card->attendanceNote() && !card->scanButton(), qPrintable(card->session().title));
    }
}

void TestAcademyScreens::quizAndTasksReloadTheirOpener()
{
    // Narrow, so that the training is pushed over the list and closed by going back.
    AcademyScreen* academy = openAcademy(Role::Trainee);
    m_harness->window()->resize(800, 720);
    QVERIFY(academy);
    AcademyTrainingDetailScreen* detail = openTraining(academy, todaysTraining);
    QVERIFY(detail);
    SessionDetailCard* today = sessionTitled(detail, todaysSession);
    QVERIFY(today && today->quizButton());
    QVERIFY(academy->listDetail()->isDetailPushed());
    QSignalSpy detailLoads(detail->page(), &LoadablePage::settled);
    QTest::mouseClick(today->quizButton(), Qt::LeftButton);
    QTRY_COMPARE(top()->title(), QStringLiteral("Quiz Academy"));
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_COMPARE(detailLoads.size(), 1);

    // The overview does not load again after a training, but does after a task.
    QSignalSpy overviewLoads(academy->page(), &LoadablePage::settled);
    QVERIFY(m_harness->window()->navigation()->back());
    QTRY_COMPARE(top(), academy);
    // There is no event to wait for when nothing should happen, so the event loop gets 50 ms in
    // which an unwanted reload could show itself.
    QTest::qWait(50);
    QCOMPARE(overviewLoads.size(), 0);
    AcademyItemCard* task = nullptr;
    for (AcademyItemCard* card : academy->cards()) {
        // A task card names its training in its first line, while the training's own card has that
        // name as its title. value(0) gives an empty string for a card without lines.
        if (card->lines().value(0) == todaysTraining && card->title() != todaysTraining) {
            task = card;
        }
    }
    QVERIFY(task);
    QTest::mouseClick(task, Qt::LeftButton);
    // Only asks that something covers the overview, whatever screen the task leads to.
    QTRY_VERIFY(top() != academy);
    QVERIFY(m_harness->window()->navigation()->back());
    // The same spy as above, still at 0 before the task was opened, so this reload belongs to the
    // task.
    QTRY_COMPARE(overviewLoads.size(), 1);
}

void TestAcademyScreens::screenReaderPressesTrainingsAndTasks()
{
    AcademyScreen* academy = openAcademy(Role::Trainee);
    QVERIFY(academy);
    m_harness->window()->resize(800, 720);
    // The walk with Tab reads the application's focus widget, which is null unless one of its
    // windows is active.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    QCOMPARE(TabStops::problems(academy), QString());
    // Every training and task card is a button a reader names and presses.
    QStringList buttons;
    // Leaves out invisible nodes, so a card hidden from the reader would be missing from the
    // names.
    for (QAccessibleInterface* button : ScreenReader::withRole(academy, QAccessible::Button)) {
        buttons.append(button->text(QAccessible::Name));
    }
    for (const AcademyItemCard* card : academy->cards()) {
        QVERIFY2(buttons.contains(card->accessibleName()), qPrintable(card->accessibleName()));
    }
    AcademyItemCard* task = nullptr;
    for (AcademyItemCard* card : academy->cards()) {
        if (card->lines().value(0) == todaysTraining && card->title() != todaysTraining) {
            task = card;
        }
    }
    QVERIFY(task);
    QVERIFY(ScreenReader::press(QAccessible::queryAccessibleInterface(task)));
    QTRY_VERIFY(top() != academy);
    QVERIFY(m_harness->window()->navigation()->back());
    // The second press has to wait until the overview is on top again.
    QTRY_COMPARE(top(), academy);
    QVERIFY(ScreenReader::press(QAccessible::queryAccessibleInterface(cardTitled(academy, todaysTraining))));
    // Asks the list-detail layout and not top(), which holds whether the detail is beside the list
    // or over it.
    QTRY_VERIFY(qobject_cast<AcademyTrainingDetailScreen*>(academy->listDetail()->detail()));
}

void TestAcademyScreens::failedLoadShowsRetryAndRecovers_data()
{
    QTest::addColumn<bool>("detail");
    QTest::newRow("overview") << false;
    QTest::newRow("training detail") << true;
}

void TestAcademyScreens::failedLoadShowsRetryAndRecovers()
{
    QFETCH(bool, detail);
    // The pages load before any fault is queued, so the faults meet only the reload by F5.
    AcademyScreen* academy = openAcademy(Role::Trainee);
    QVERIFY(academy);
    LoadablePage* page = academy->page();
    if (detail) {
        AcademyTrainingDetailScreen* training = openTraining(academy, todaysTraining);
        QVERIFY(training);
        page = training->page();
    }
    // Two faults are used up by one load: the first by the request, the second by its automatic
    // retry. None is left for the retry button, so that load succeeds. The detail uses the
    // narrower path so that only training requests are hit.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"),
                                       detail ? QStringLiteral("academy/trainings/") : QStringLiteral("academy/"), 2));
    QTest::keyClick(page, Qt::Key_F5);
    QVERIFY(ScreenHarness::waitFor(page, LoadablePage::State::Failed));
    StateCard* card = page->stateCard();
    // The card and its button are both checked, as the lines below use them directly.
    QVERIFY(card && card->retryButton());
    QCOMPARE(card->retryButton()->text(), QStringLiteral("Coba Lagi"));
    QVERIFY(!card->text().isEmpty());
    // The text is meant for users, so the prefix of an exception must not show through.
    QVERIFY(!card->text().contains(QStringLiteral("Exception: ")));
    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(page, LoadablePage::State::Ready));
}

void TestAcademyScreens::checkInReloadsTheDetailThenSaysSo()
{
    AcademyScreen* academy = openAcademy(Role::Trainee);
    QVERIFY(academy);
    AcademyTrainingDetailScreen* detail = openTraining(academy, todaysTraining);
    QVERIFY(detail);
    SessionDetailCard* today = sessionTitled(detail, todaysSession);
    // The quiz and its session id are both optional; they are checked here because the next line
    // reads through them.
    QVERIFY(today && today->session().quiz && today->session().quiz->sessionId);
    const qint64 sessionId = *today->session().quiz->sessionId;

    // Left without a check-in: nothing loads again.
    QSignalSpy loads(detail->page(), &LoadablePage::settled);
    QTest::mouseClick(today->scanButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AcademyAttendanceScannerScreen*>(top()));
    QVERIFY(m_harness->window()->navigation()->back());
    // Again a short wait for something that must not happen: leaving the scanner without a result
    // may not reload the detail.
    QTest::qWait(50);
    QCOMPARE(loads.size(), 0);

    // The hub's admin command prints the session's code; trimmed() takes off the line end, which
    // is not part of it.
    const QString code =
        ScreenHarness::hub().admin({QStringLiteral("--session-qr"), QString::number(sessionId)}).trimmed();
    QVERIFY(!code.isEmpty());
    // Checks in through the service, with no camera. The detail has not reloaded, so its scan
    // button can still be pressed below.
    const CheckInResult result = runSync(AcademyService::checkIn(code));
    QTest::mouseClick(sessionTitled(detail, todaysSession)->scanButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AcademyAttendanceScannerScreen*>(top()));
    // Ends the scanner with the result of the check-in, which goes back to the detail that opened
    // it.
    top()->finish(QVariant::fromValue(result));
    // The reload comes first and the message after it, so the bar is looked up only once the page
    // has settled.
    QTRY_COMPARE(loads.size(), 1);
    MessageBar* bar = MessageBar::of(detail);
    QVERIFY(bar);
    QTRY_COMPARE(bar->text(), result.message);
    QCOMPARE(bar->kind(), MessageBar::Kind::Success);
    // Looked up again because the earlier pointer was taken before the reload; the new record must
    // count the trainee as present.
    today = sessionTitled(detail, todaysSession);
    QVERIFY(today && today->session().attendance);
    QVERIFY(today->session().attendance->present);
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestAcademyScreens)
#include "tst_academy_screens.moc"
