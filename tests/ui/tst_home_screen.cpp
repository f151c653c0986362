/*
 * Drives the staff home screen inside a signed-in main window and compares what it shows with the
 * hub's own answers. Each test goes through openHome, which signs a role in and hands back the
 * home once its page is Ready, or null, which the next QVERIFY turns into a failure. Expected
 * values come partly from raw JSON requested again by the test and partly from the
 * DashboardRecords helpers run on that JSON. The hub is started once for the run, while the
 * harness is renewed for each test function and data row. Tests that leave the home or reload it
 * watch the page's settled signal to know when new data has arrived.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "home/dashboard_records.h"
#include "json_reader.h"
#include "kit/button.h"
#include "kit/loadable_page.h"
#include "kit/section_header.h"
#include "kit/state_card.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_training_detail_screen.h"
#include "screens/home/dashboard_columns.h"
#include "screens/home/dashboard_greeting.h"
#include "screens/home/dashboard_top_bar.h"
#include "screens/home/home_item_card.h"
#include "screens/home/home_metric_card.h"
#include "screens/home/request_breakdown_card.h"
#include "screens/home/staff_home_screen.h"
#include "screens/home/summary_grid.h"
#include "screens/home/task_list_card.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/request_detail_screen.h"
#include "tab_stops.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Role = ScreenHarness::Role;
using namespace DashboardRecords;

namespace {

// Visibility is judged relative to root, so a widget counts even while root itself is off screen,
// for instance behind another tab, but not when it or a parent below root is hidden. The default
// name has to stay a null QString: findChildren then matches every object name.
template<typename T>
QList<T*> shown(const QWidget* root, const QString& name = QString())
{
    QList<T*> widgets;
    for (T* widget : root->findChildren<T*>(name)) {
        if (widget->isVisibleTo(root)) {
            widgets.append(widget);
        }
    }
    return widgets;
}

// Reads the titles in the order sections() gives them, so comparing two lists checks order as well
// as content. A section without the property adds an empty string instead of being skipped, which
// makes it show up in the comparison.
QStringList sectionTitles(const StaffHomeScreen* home)
{
    QStringList titles;
    for (const QWidget* section : home->dashboard()->sections()) {
        titles.append(section->property("sectionTitle").toString());
    }
    return titles;
}

QStringList titlesOf(const QList<HomeItemCard*>& cards)
{
    QStringList titles;
    for (const HomeItemCard* card : cards) {
        titles.append(card->title());
    }
    return titles;
}

// Lists the messages of the empty-state cards on show, so a test can demand exactly the gaps it
// expects.
QStringList emptyTexts(const QWidget* root)
{
    QStringList texts;
    for (const StateCard* card : shown<StateCard>(root, QStringLiteral("emptyCard"))) {
        texts.append(card->text());
    }
    return texts;
}

} // namespace

// The home tab against the real hub: each demo account's dashboard, what its cards open, reloads.
class TestHomeScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests and skips them if it fails; init and cleanup run
    // around each test function and, for data-driven ones, around each row.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by the _data suffix, so the two names have to change
    // together.
    void everyAccountSeesItsDashboard_data();
    void everyAccountSeesItsDashboard();
    void linksSelectTheShellsTabs();
    void sectionsKeepTheirOrderAtEveryWidth();
    void reloadKeepsTheDashboardOnShow();
    void failedReloadKeepsTheDashboardAndRecovers();
    void leaderApprovesFromTheHome();
    void traineeOpensTheFeaturedTraining();
    void trainerOpensTheFeaturedSession();
    void everyTabStopIsAUsableControl_data();
    void everyTabStopIsAUsableControl();
    void screenReaderPressesTheCards();

private:
    StaffHomeScreen* openHome(Role role);

    // Lives for one test or data row. Widgets taken from it must not be kept beyond cleanup.
    std::unique_ptr<ScreenHarness> m_harness;
};

void TestHomeScreen::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
}

void TestHomeScreen::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

void TestHomeScreen::cleanup()
{
    // Released here rather than by the next assignment in init, which would build the new harness
    // before destroying the old one and so let two exist at once.
    m_harness.reset();
}

// Waits for the first load to finish, so callers can read cards and data straight away. Null
// covers a failed sign-in, a home page of another type and a load that doesn't reach Ready;
// callers check it before anything else.
StaffHomeScreen* TestHomeScreen::openHome(Role role)
{
    StaffMainShell* shell = m_harness->signIn(role);
    if (!shell) {
        return nullptr;
    }
    auto* home = qobject_cast<StaffHomeScreen*>(shell->page(ShellTab::Home));
    if (!home || !ScreenHarness::waitFor(home->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return home;
}

void TestHomeScreen::everyAccountSeesItsDashboard_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<DashboardKind>("kind");
    // What the account's own dashboard cannot show.
    QTest::addColumn<QStringList>("gaps");
    // The expected kind is written out by hand, so the table stays independent of the helper that
    // derives it from the hub's data.
    QTest::newRow("staff") << Role::Staff << DashboardKind::staff << QStringList();
    QTest::newRow("area manager") << Role::Leader << DashboardKind::leader << QStringList();
    // HRD decides requests but files none of their own.
    QTest::newRow("hrd") << Role::Hrd << DashboardKind::leader
                         << QStringList{QStringLiteral("Belum ada pengajuan terbaru.")};
    QTest::newRow("trainee") << Role::Trainee << DashboardKind::trainee << QStringList();
    QTest::newRow("trainer") << Role::Trainer << DashboardKind::trainer << QStringList();
    // The evaluator is expected to get the same kind of dashboard as staff, so the row runs the
    // staff checks too.
    QTest::newRow("evaluator") << Role::Evaluator << DashboardKind::staff << QStringList();
}

void TestHomeScreen::everyAccountSeesItsDashboard()
{
    QFETCH(Role, role);
    QFETCH(DashboardKind, kind);
    QFETCH(QStringList, gaps);
    StaffHomeScreen* home = openHome(role);
    QVERIFY(home);
    // This is a second request, apart from the one the screen made. The comparisons below hold as
    // long as the hub's data doesn't change between the two.
    const QJsonObject data = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    const AppUser user = AppUser::fromApi(runSync(ApiService::me()).value(QStringLiteral("user")).toObject());
    const HomeData hub = HomeData::fromDashboard(data, dashboardApps(data));

    // Compared twice: with the helper's result for this data, and with the fixed kind from the
    // table. A mistake in the helper would pass the first check but not the second.
    QCOMPARE(home->dashboardKind(), dashboardKind(hub, user));
    QCOMPARE(home->dashboardKind(), kind);
    QCOMPARE(home->greeting()->greeting(), greeting(user));
    QCOMPARE(home->greeting()->line(), greetingLine(hub, user));
    QStringList expectedTitles;
    for (const HomeSection& section : homeSections(kind, hub)) {
        expectedTitles.append(section.title);
    }
    QCOMPARE(sectionTitles(home), expectedTitles);
    // The whole list is compared, so an unexpected empty card fails just as a missing one does.
    QCOMPARE(emptyTexts(home), gaps);
    QVERIFY(shown<StateCard>(home, QStringLiteral("loadingCard")).isEmpty());

    const QJsonObject summary = Json::object(data.value(QStringLiteral("summary")));
    if (kind == DashboardKind::staff || kind == DashboardKind::leader) {
        const QList<SummaryGrid*> grids = shown<SummaryGrid>(home);
        QCOMPARE(grids.size(), 1);
        QStringList values;
        for (const HomeMetricCard* card : grids.first()->cards()) {
            values.append(card->value());
        }
        QStringList counts;
        // The keys stand in the order of the grid's cards, since the two lists are compared by
        // position. linksSelectTheShellsTabs relies on the same order when it picks the fourth
        // card.
        for (const char* key : {"need_action", "active_requests", "new_info", "active_apps"}) {
            counts.append(QString::number(summary.value(QLatin1String(key)).toInteger()));
        }
        QCOMPARE(values, counts);
        const QList<RequestBreakdownCard*> breakdowns = shown<RequestBreakdownCard>(home);
        QCOMPARE(breakdowns.size(), 1);
        // The card's total must equal the sum over the request types: counts of 2, 1 and 3 have to
        // read "6".
        qint64 total = 0;
        for (const QJsonObject& type : Json::mapList(data.value(QStringLiteral("active_by_type")))) {
            total += type.value(QStringLiteral("count")).toInteger();
        }
        QCOMPARE(breakdowns.first()->total(), QString::number(total));
        // Guards against a hollow match, where an empty list and a card reading "0" would agree.
        QVERIFY(total > 0);
    }
    const QList<QJsonObject> waiting = Json::mapList(data.value(QStringLiteral("need_action_requests")));
    if (kind == DashboardKind::leader) {
        const QList<TaskListCard*> lists = shown<TaskListCard>(home, QStringLiteral("approvalTaskList"));
        QCOMPARE(lists.size(), 1);
        // At most four rows are previewed: six waiting requests give 4 rows, two give 2.
        QCOMPARE(lists.first()->rows().size(), std::min<qsizetype>(4, waiting.size()));
    }
    QStringList recent;
    for (const QJsonObject& request : Json::mapList(data.value(QStringLiteral("recent_requests")))) {
        recent.append(request.value(QStringLiteral("type_label")).toString());
    }
    // With fewer recent requests than the preview count, mid returns what there is; a count of 0
    // expects no preview cards.
    const int previews = dashboardPlan(kind).previewCount;
    QCOMPARE(titlesOf(shown<HomeItemCard>(home, QStringLiteral("requestPreviewCard"))), recent.mid(0, previews));

    const QList<QJsonObject> announcements = Json::mapList(data.value(QStringLiteral("announcements")));
    // Needed before first() below, which must not be called on an empty list.
    QVERIFY(!announcements.isEmpty());
    // Just one announcement card may be on show, and it carries the first entry of the hub's list.
    QCOMPARE(titlesOf(shown<HomeItemCard>(home, QStringLiteral("announcementCard"))),
             QStringList{announcements.first().value(QStringLiteral("title")).toString()});
    QVERIFY(hub.meeting);
    QCOMPARE(titlesOf(shown<HomeItemCard>(home, QStringLiteral("meetingHomeCard"))), QStringList{hub.meeting->title});
    QStringList apps;
    for (const AppRecords::AppCard& app : quickApps(Json::mapList(data.value(QStringLiteral("apps"))))) {
        apps.append(app.name);
    }
    // Without this, an empty expectation would match a home that shows no app cards.
    QVERIFY(!apps.isEmpty());
    QCOMPARE(titlesOf(shown<HomeItemCard>(home, QStringLiteral("quickAppCard"))), apps);

    if (kind == DashboardKind::trainee || kind == DashboardKind::trainer) {
        const QJsonObject academy = Json::object(data.value(QStringLiteral("academy")));
        const QList<QJsonObject> sessions = Json::mapList(academy.value(QStringLiteral("upcoming_sessions")));
        QVERIFY(!sessions.isEmpty());
        QCOMPARE(titlesOf(shown<HomeItemCard>(home, QStringLiteral("upcomingTrainingCard"))),
                 QStringList{sessions.first().value(QStringLiteral("training_title")).toString()});
        QStringList values;
        // The search starts at the dashboard, and the values are compared in the order the cards
        // are found, which has to follow the order of academyMetrics.
        for (const HomeMetricCard* card : shown<HomeMetricCard>(home->dashboard())) {
            values.append(card->value());
        }
        QStringList counts;
        for (const DashboardRecords::MetricCard& metric : academyMetrics(hub.academy, kind, false)) {
            counts.append(metric.value);
        }
        QCOMPARE(values, counts);
        // Each metric must be non-zero, so that a match proves real data reached the cards.
        QVERIFY(!values.contains(QStringLiteral("0")));
        if (kind == DashboardKind::trainee) {
            const QList<TaskListCard*> tasks = shown<TaskListCard>(home, QStringLiteral("academyTaskPreview"));
            QCOMPARE(tasks.size(), 1);
            // The preview stops at three rows: five tasks give 3, two give 2.
            QCOMPARE(tasks.first()->rows().size(),
                     std::min<qsizetype>(3, academy.value(QStringLiteral("tasks")).toArray().size()));
        }
    }
}

// Goes through three ways out of the home: the bell by mouse, a summary card by keyboard and a
// section header's action. Each time the shell's current tab is the evidence.
void TestHomeScreen::linksSelectTheShellsTabs()
{
    StaffHomeScreen* home = openHome(Role::Staff);
    QVERIFY(home);
    auto* shell = qobject_cast<StaffMainShell*>(m_harness->window()->navigation()->top());
    QVERIFY(shell);
    QCOMPARE(home->topBar()->bell()->accessibleName(), QStringLiteral("Buka notifikasi"));
    QTest::mouseClick(home->topBar()->bell(), Qt::LeftButton);
    QCOMPARE(shell->currentTab(), ShellTab::Info);
    QVERIFY(shell->page(ShellTab::Info));

    shell->selectTab(ShellTab::Home);
    const QList<HomeMetricCard*> summary = shown<SummaryGrid>(home).value(0)->cards();
    QCOMPARE(summary.size(), 4);
    // Index 3 is the active_apps count, the last key in the order checked by
    // everyAccountSeesItsDashboard.
    QTest::keyClick(summary.at(3), Qt::Key_Return);
    QCOMPARE(shell->currentTab(), ShellTab::Apps);

    // The requests tab opens from the home before it was ever shown.
    shell->selectTab(ShellTab::Home);
    // page() gives null for a tab that hasn't been opened yet. This confirms that the click below
    // also has to bring the page into being.
    QVERIFY(!shell->page(ShellTab::Activity));
    for (SectionHeader* header : shown<SectionHeader>(home)) {
        // The title is a property of the section widget, so the header is recognised through its
        // parent. If no section matches, nothing is clicked, the shell stays on Home and the tab
        // comparison after the loop fails.
        if (header->parentWidget()->property("sectionTitle") == QStringLiteral("Pengajuan Saya")) {
            QTest::mouseClick(header->findChild<QPushButton*>(QStringLiteral("sectionAction")), Qt::LeftButton);
        }
    }
    QCOMPARE(shell->currentTab(), ShellTab::Activity);
    QVERIFY(shell->page(ShellTab::Activity));
}

void TestHomeScreen::sectionsKeepTheirOrderAtEveryWidth()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    const QStringList titles = sectionTitles(home);
    for (const int width : {1900, 1280, 700}) {
        m_harness->window()->resize(width, 900);
        const int columns = DashboardColumns::columnsFor(home->dashboard()->width());
        // Polled while events are processed, since the columns may be rearranged only after the
        // resize has been handled.
        QTRY_COMPARE(home->dashboard()->columns(), columns);
        QCOMPARE(sectionTitles(home), titles);
        // The summary spans the columns; the approval tasks lead the first column; the reading order
        // runs down each column, then on to the next.
        const QList<QWidget*> sections = home->dashboard()->sections();
        // columnOf answers -1 for a section that spans the columns, which also sorts it before
        // column 0.
        QCOMPARE(home->dashboard()->columnOf(sections.first()), -1);
        QCOMPARE(home->dashboard()->columnOf(sections.at(1)), 0);
        for (qsizetype i = 2; i < sections.size(); ++i) {
            // Column numbers may repeat or rise but not fall along the reading order: -1, 0, 0, 1,
            // 2 passes, while -1, 0, 1, 0 fails.
            QVERIFY(home->dashboard()->columnOf(sections.at(i)) >= home->dashboard()->columnOf(sections.at(i - 1)));
        }
        // As the numbers don't fall, checking the last section bounds the ones before it too.
        QVERIFY(home->dashboard()->columnOf(sections.last()) < columns);
    }
    // The loop takes its expected count from columnsFor itself, so these fixed widths pin that
    // function down on its own.
    QCOMPARE(DashboardColumns::columnsFor(700), 1);
    QCOMPARE(DashboardColumns::columnsFor(1000), 2);
    QCOMPARE(DashboardColumns::columnsFor(1400), 3);
}

void TestHomeScreen::reloadKeepsTheDashboardOnShow()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    QList<bool> loadingAtRedraw;
    // The state is recorded at the moment of the redraw. Looking only after the page has settled
    // would miss placeholders that appeared briefly.
    connect(home, &StaffHomeScreen::redrawn, this, [&] {
        loadingAtRedraw.append(home->isLoading() || !shown<StateCard>(home, QStringLiteral("loadingCard")).isEmpty());
    });
    // Created before loadHome so that the signal can't come before the spy is listening.
    QSignalSpy settled(home->page(), &LoadablePage::settled);
    home->loadHome();
    // Checked before the test waits on events, so it covers the time while the request is still
    // under way.
    QVERIFY(home->dashboard()->isVisibleTo(home));
    QVERIFY(settled.wait(15000));
    // One redraw, with the new data; never one with placeholders.
    QCOMPARE(loadingAtRedraw, QList<bool>{false});
}

void TestHomeScreen::failedReloadKeepsTheDashboardAndRecovers()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    const QStringList titles = sectionTitles(home);
    // Armed before F5 so that the reload runs into it. It has to be used up by the time of the
    // retry below, which expects Ready.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("dashboard"), 2));
    QTest::keyClick(home->page(), Qt::Key_F5);
    QVERIFY(ScreenHarness::waitFor(home->page(), LoadablePage::State::Failed));
    QVERIFY(home->page()->errorBox()->isVisibleTo(home));
    QVERIFY(!home->page()->errorText().isEmpty());
    // The user should see a message without the technical prefix.
    QVERIFY(!home->page()->errorText().contains(QStringLiteral("Exception: ")));
    QVERIFY(home->dashboard()->isVisibleTo(home));
    QCOMPARE(sectionTitles(home), titles);
    QCOMPARE(shown<SummaryGrid>(home).size(), 1);
    // A dash placeholder or a negative number would both fail here; the count from before the
    // failed reload has to stay.
    QVERIFY(!shown<SummaryGrid>(home).first()->cards().first()->value().contains(u'-'));

    auto* retry = home->page()->errorBox()->findChild<QPushButton*>(QStringLiteral("errorBoxRetry"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Ulang"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // The retry shows at once: the box goes and the page says it loads, the dashboard still on show.
    QCOMPARE(home->page()->state(), LoadablePage::State::Loading);
    QVERIFY(!home->page()->errorBox()->isVisibleTo(home));
    QVERIFY(home->page()->isRefreshing());
    QVERIFY(home->dashboard()->isVisibleTo(home));
    QVERIFY(ScreenHarness::waitFor(home->page(), LoadablePage::State::Ready));
    QVERIFY(!home->page()->errorBox()->isVisibleTo(home));
    QCOMPARE(sectionTitles(home), titles);
}

// Approves a request for real and follows the count through the hub and the home. Nothing here
// puts the request back, while screenReaderPressesTheCards, which runs later, needs a waiting
// request of its own.
void TestHomeScreen::leaderApprovesFromTheHome()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    const qint64 waitingBefore = home->data().summary.needAction;
    // A waiting request is needed both for the first row opened below and for the count to have
    // room to drop.
    QVERIFY(waitingBefore > 0);
    const QList<TaskListCard*> lists = shown<TaskListCard>(home, QStringLiteral("approvalTaskList"));
    QCOMPARE(lists.size(), 1);
    QTest::keyClick(lists.first()->rows().first(), Qt::Key_Return);
    NavigationStack* stack = m_harness->window()->navigation();
    auto* detail = qobject_cast<RequestDetailScreen*>(stack->top());
    QVERIFY(detail);
    // The first row has to open the first waiting request. The id is wrapped in an optional so
    // that both sides have the same type.
    QCOMPARE(std::optional<qint64>(detail->requestId()), home->data().needActionRequests.first().id);
    QVERIFY(ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready));

    // Starts counting before the approval, so that the reload it triggers and the one on return
    // are both seen.
    QSignalSpy reloads(home->page(), &LoadablePage::settled);
    QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
    ApprovalDialog* dialog = nullptr;
    // The assignment sits inside the polled condition, so the lookup is repeated until the dialog
    // exists and the pointer is set for the next step.
    QTRY_VERIFY((dialog = m_harness->window()->findChild<ApprovalDialog*>()) != nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("continueApproveButton")), Qt::LeftButton);
    // The approval counts as finished when the screen is idle, has its detail loaded and no longer
    // offers the button. Idle alone could also be true before the work has begun.
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isBusy() && detail->detail() && !detail->approveButton()->isVisibleTo(detail),
                             15000);
    // The change callback reloads the home behind the detail, and so does coming back.
    QTRY_VERIFY_WITH_TIMEOUT(reloads.count() >= 1, 15000);
    stack->back();
    QTRY_VERIFY_WITH_TIMEOUT(reloads.count() >= 2, 15000);
    QVERIFY(ScreenHarness::waitFor(home->page(), LoadablePage::State::Ready));
    // The hub is asked afresh, so the drop is checked at its source first and then in the home's
    // data and on the card: with 3 waiting before, each must now say 2.
    const QJsonObject data = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    const qint64 waitingAfter = data.value(QStringLiteral("summary")).toObject().value("need_action").toInteger();
    QCOMPARE(waitingAfter, waitingBefore - 1);
    QCOMPARE(home->data().summary.needAction, waitingAfter);
    QCOMPARE(shown<SummaryGrid>(home).first()->cards().first()->value(), QString::number(waitingAfter));
}

void TestHomeScreen::traineeOpensTheFeaturedTraining()
{
    StaffHomeScreen* home = openHome(Role::Trainee);
    QVERIFY(home);
    const std::optional<UpcomingSession> featured = home->data().featuredSession();
    QVERIFY(featured);
    // The session's target decides which screen its card opens; for a trainee this is the training
    // detail, for a trainer the session screen.
    QCOMPARE(featured->target.screen, AcademyTarget::Screen::trainingDetail);
    const QList<HomeItemCard*> cards = shown<HomeItemCard>(home, QStringLiteral("upcomingTrainingCard"));
    QCOMPARE(cards.size(), 1);
    // The card describes the date relative to today, so the expected text is worked out at run
    // time.
    QVERIFY(cards.first()->texts().contains(featured->relativeLabel(QDate::currentDate())));
    QTest::mouseClick(cards.first(), Qt::LeftButton);
    NavigationStack* stack = m_harness->window()->navigation();
    auto* detail = qobject_cast<AcademyTrainingDetailScreen*>(stack->top());
    QVERIFY(detail);
    QCOMPARE(detail->batchId(), featured->target.id);
    // Created just before going back, so that only a reload that follows the return satisfies the
    // wait.
    QSignalSpy reloads(home->page(), &LoadablePage::settled);
    stack->back();
    QVERIFY(reloads.wait(15000));
}

void TestHomeScreen::trainerOpensTheFeaturedSession()
{
    StaffHomeScreen* home = openHome(Role::Trainer);
    QVERIFY(home);
    const std::optional<UpcomingSession> featured = home->data().featuredSession();
    QVERIFY(featured);
    QCOMPARE(featured->target.screen, AcademyTarget::Screen::trainerSession);
    const QList<HomeItemCard*> cards = shown<HomeItemCard>(home, QStringLiteral("upcomingTrainingCard"));
    QCOMPARE(cards.size(), 1);
    // Space is used here where the trainee test clicks, so the same kind of card is tried with
    // both mouse and keyboard.
    QTest::keyClick(cards.first(), Qt::Key_Space);
    NavigationStack* stack = m_harness->window()->navigation();
    Screen* session = stack->top();
    // Rules out that the key press did nothing: the shell would then still be on top of the stack.
    QVERIFY(session && session != home && !qobject_cast<StaffMainShell*>(session));
    // Built only to learn which class and title the destination has, without naming the class
    // here. It is never put on the stack, so the unique_ptr deletes it when the test ends.
    const std::unique_ptr<Screen> expected(AcademyDestinations::trainerSession(featured->target.id));
    QCOMPARE(session->metaObject()->className(), expected->metaObject()->className());
    QCOMPARE(session->title(), expected->title());
    QSignalSpy reloads(home->page(), &LoadablePage::settled);
    stack->back();
    QVERIFY(reloads.wait(15000));
}

void TestHomeScreen::everyTabStopIsAUsableControl_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("staff") << Role::Staff;
    QTest::newRow("area manager") << Role::Leader;
    QTest::newRow("trainee") << Role::Trainee;
    QTest::newRow("trainer") << Role::Trainer;
}

void TestHomeScreen::everyTabStopIsAUsableControl()
{
    QFETCH(Role, role);
    StaffHomeScreen* home = openHome(role);
    QVERIFY(home);
    // Keyboard focus depends on an active window, so this has to come before the tab stops are
    // examined.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    // The problems come back as text, so a failure prints them and an empty string means none were
    // found.
    QCOMPARE(TabStops::problems(home), QString());
}

void TestHomeScreen::screenReaderPressesTheCards()
{
    StaffHomeScreen* home = openHome(Role::Leader);
    QVERIFY(home);
    NavigationStack* stack = m_harness->window()->navigation();
    // A request waiting for the leader, found by its name among the home's buttons.
    const QList<TaskListCard*> lists = shown<TaskListCard>(home, QStringLiteral("approvalTaskList"));
    QCOMPARE(lists.size(), 1);
    const QString name = lists.first()->rows().first()->accessibleName();
    QAccessibleInterface* task = nullptr;
    for (QAccessibleInterface* button : ScreenReader::withRole(home, QAccessible::Button)) {
        // The accessible name is the key, and the first match wins if several buttons share it.
        if (!task && button->text(QAccessible::Name) == name) {
            task = button;
        }
    }
    QVERIFY(task);
    // Qt's buttons press as a short animated click.
    QVERIFY(ScreenReader::press(task));
    RequestDetailScreen* detail = nullptr;
    // Polled because the animated click opens the screen some time after press has returned.
    QTRY_VERIFY((detail = qobject_cast<RequestDetailScreen*>(stack->top())) != nullptr);
    QCOMPARE(std::optional<qint64>(detail->requestId()), home->data().needActionRequests.first().id);
    stack->back();
    // Waits until the shell is back on top, so that the second half acts on the home again.
    QTRY_VERIFY(qobject_cast<StaffMainShell*>(stack->top()));

    // A summary card is a button too, and pressing it opens what a click does.
    const QList<HomeMetricCard*> metrics = shown<SummaryGrid>(home).first()->cards();
    QAccessibleInterface* metric = QAccessible::queryAccessibleInterface(metrics.first());
    QCOMPARE(metric->role(), QAccessible::Button);
    QCOMPARE(metric->text(QAccessible::Name), metrics.first()->accessibleName());
    // Assistive tools find out what a control can do from its action names, so press has to be
    // listed as well as work.
    QVERIFY(metric->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(metrics.first(), &TappableCard::clicked);
    QVERIFY(ScreenReader::press(metric));
    // Read without waiting, unlike the row above: the card has to emit clicked during the press
    // itself, and exactly once.
    QCOMPARE(clicked.size(), 1);
}

// Supplies main with an application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
