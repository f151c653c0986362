/*
 * Works the quick search by keyboard in a real window and checks which screen each kind of result
 * leads to. A test signs in first, since search() reaches the QuickSearch through the shell; then
 * openBox() presses Ctrl+K, settle() waits for the feed's requests, and chooseTitled() types,
 * moves to the row and presses Enter. Most samples are taken from the feed's own records, so the
 * expectations follow the hub's data. Other tests cover late and repeated requests, focus, signing
 * out and the shortcut registry. The window is new for each test, while the hub is started once.
 */
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "desktop_services.h"
#include "kit/dialog.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/quick_search_box.h"
#include "kit/shortcut_registry.h"
#include "kit/shortcut_sheet.h"
#include "kit/text_label.h"
#include "notifications/notification_service.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screens/academy/academy_training_detail_screen.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/meetings/meeting_detail_screen.h"
#include "screens/meetings/meeting_screen.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/search/quick_search.h"
#include "screens/session/login_screen.h"
#include "screens/web/web_view_screen.h"
#include "search/search_feed.h"
#include "search/search_text.h"
#include "tab_stops.h"

#include "api_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using Role = ScreenHarness::Role;

// The quick search through the widgets against the real hub: Ctrl+K, a few letters and Enter.
class TestQuickSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ticketWithoutDashesOpensTheRequestBesideTheList();
    void notificationTitleOpensAsTheCentreOpensIt();
    void applicationLaunchesLikeItsCard();
    void meetingOpensItsDetailBesideTheList();
    void trainingOpensItsDetail();
    void lateAnswerDoesNotReplaceNewerRecords();
    void oneRequestPerFamilyInFlight();
    void escapeReturnsTheFocus();
    void titleBarSearchOpensTheBox();
    void actionsOpenWhatTheirButtonsOpen_data();
    void actionsOpenWhatTheirButtonsOpen();
    void readAllFromTheSearch();
    void signOutAsksFirst();
    void shortcutSheetListsTheRegistry();
    void everyShortcutComesFromTheRegistry();

private:
    StaffMainShell* signIn(Role role);
    QuickSearchBox* openBox();
    // Waits until no family is asked for any more.
    bool settle() const;
    // Types the text, waits for a result titled so, and presses Enter on it.
    bool chooseTitled(const QString& typed, const QString& title);
    Screen* top() const { return m_harness->window()->navigation()->top(); }
    // Dereferences m_shell, so it may be called only after signIn() has succeeded.
    QuickSearch* search() const { return QuickSearch::of(*m_shell); }

    std::unique_ptr<ScreenHarness> m_harness;
    StaffMainShell* m_shell = nullptr;
    RecordingUrlOpener m_opener;
};

void TestQuickSearch::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    // Handed over by address, so the opener is a member that lasts through all the tests and not a
    // local.
    DesktopServices::setUrlOpener(&m_opener);
}

void TestQuickSearch::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

// Runs after failed tests as well. The shell pointer is cleared because its window has just been
// destroyed, and an injected fault is removed so it cannot hit a request of the next test.
void TestQuickSearch::cleanup()
{
    m_harness.reset();
    m_shell = nullptr;
    ScreenHarness::clearFaults();
}

// Null when the sign-in fails or the window does not become active. Focus checks and shortcuts
// depend on an active window, so going on without one would fail later for a reason that is harder
// to see.
StaffMainShell* TestQuickSearch::signIn(Role role)
{
    m_shell = m_harness->signIn(role);
    if (m_shell) {
        m_harness->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(m_harness->window())) {
            return nullptr;
        }
    }
    return m_shell;
}

// Opens the box as the user does and returns it only if it is open with the focus in its input;
// otherwise null. The box is looked up after the key press, since search()->box() is null while
// the search is closed.
QuickSearchBox* TestQuickSearch::openBox()
{
    QTest::keyClick(m_harness->window(), Qt::Key_K, Qt::ControlModifier);
    QuickSearchBox* box = search() ? search()->box() : nullptr;
    return box && box->isOpen() && box->input()->hasFocus() ? box : nullptr;
}

bool TestQuickSearch::settle() const
{
    // The box asks the hub once it has shown.
    QCoreApplication::processEvents();
    // The pass over the events above is needed first: before it no family may be asking yet, and
    // this wait would end at once with nothing loaded.
    return QTest::qWaitFor(
        [this] {
            for (int family = 0; family < searchFamilyCount; ++family) {
                // One family still asking is enough to go on waiting. False after 15 seconds means
                // that some answer never came.
                if (search()->feed()->isAsking(SearchFamily(family))) {
                    return false;
                }
            }
            return true;
        },
        15000);
}

// Needs an open box. False stands for any step that failed: no box, a feed that did not settle, no
// such title, a selection on another row, or a result that did not open.
bool TestQuickSearch::chooseTitled(const QString& typed, const QString& title)
{
    QuickSearchBox* box = search()->box();
    if (!box || !settle()) {
        return false;
    }
    // Text left from an earlier search would otherwise become part of this one.
    box->input()->clear();
    QTest::keyClicks(box->input(), typed);
    int row = -1;
    for (int i = 0; i < box->results()->count(); ++i) {
        // The whole title must match, and of several equal titles the first is taken. The rank
        // does not matter here; a test that cares about it looks at item 0 itself.
        if (box->results()->item(i)->text() == title) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        qWarning() << "no result" << title << "for" << typed;
        return false;
    }
    // Counts on the first row being selected after typing, so row 3 takes three presses of Down.
    // The keys go to the input, which keeps the focus; the check that follows catches a selection
    // that moved differently.
    for (int i = 0; i < row; ++i) {
        QTest::keyClick(box->input(), Qt::Key_Down);
    }
    if (box->results()->currentRow() != row) {
        return false;
    }
    // Set up before Enter, because the result may open during the key press itself. wait() notices
    // only an emission that comes after it is called, so count() covers the earlier one.
    QSignalSpy opened(search(), &QuickSearch::resultOpened);
    QTest::keyClick(box->input(), Qt::Key_Return);
    return opened.wait(15000) || opened.count() > 0;
}

void TestQuickSearch::ticketWithoutDashesOpensTheRequestBesideTheList()
{
    QVERIFY(signIn(Role::Leader));
    // Wide enough for the list and the detail to stand side by side, which the end of this test
    // checks.
    m_harness->window()->resize(1600, 900);
    QuickSearchBox* box = openBox();
    QVERIFY(box);
    QCOMPARE(box->input()->accessibleName(), QStringLiteral("Cari"));
    QCOMPARE(box->results()->accessibleName(), QStringLiteral("Hasil pencarian"));
    QVERIFY(settle());
    const auto& requests = search()->feed()->records().requests;
    QVERIFY(!requests.isEmpty());
    // A copy and not a reference, since the feed may replace its records while the request is
    // being opened.
    const RequestRecords::RequestCard card = requests.last();
    // "KSB-202701-0007" typed as "ksb0007".
    const QStringList parts = SearchText::words(card.ticket);
    // With three parts or more, joining the first and the last leaves out the middle, so the typed
    // text is not a plain piece of the ticket.
    QVERIFY(parts.size() >= 3);
    const QString typed = parts.first() + parts.last();

    QTest::keyClicks(box->input(), typed);
    QVERIFY(box->results()->count() > 0);
    // Here the rank does count: the request has to be the very first result, as Enter is pressed
    // without moving down.
    QListWidgetItem* first = box->results()->item(0);
    QCOMPARE(first->text(), card.title);
    // The row shows only the title, so a screen reader must also be given the kind of result and
    // the ticket.
    QVERIFY(first->data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Pengajuan: ") + card.title));
    QVERIFY(first->data(Qt::AccessibleTextRole).toString().contains(card.ticket));
    QVERIFY(box->countLabel()->text().endsWith(QStringLiteral("hasil")));
    QCOMPARE(box->countLabel()->accessibleName(), box->countLabel()->text());
    QVERIFY(m_harness->window()->grab().save(QStringLiteral(SARVENTO_TEST_OUTPUT "/quick-search.png")));

    QSignalSpy opened(search(), &QuickSearch::resultOpened);
    QTest::keyClick(box->input(), Qt::Key_Return);
    QVERIFY(opened.count() > 0 || opened.wait(15000));
    // Choosing a result closes the box, and the search then no longer has one.
    QVERIFY(!search()->box());
    QCOMPARE(m_shell->currentTab(), ShellTab::Activity);
    auto* requestsScreen = qobject_cast<RequestsScreen*>(m_shell->page(ShellTab::Activity));
    QVERIFY(requestsScreen);
    // Beside the list on the wide window, as the card opens it.
    QVERIFY(requestsScreen->listDetail()->isWide());
    auto* detail = qobject_cast<RequestDetailScreen*>(requestsScreen->listDetail()->detail());
    QVERIFY(detail);
    QCOMPARE(detail->requestId(), *card.id);
    // On a narrow window the detail would be a screen pushed over the list; here it must not be.
    QVERIFY(!requestsScreen->listDetail()->isDetailPushed());
}

void TestQuickSearch::notificationTitleOpensAsTheCentreOpensIt()
{
    QVERIFY(signIn(Role::Staff));
    QVERIFY(openBox());
    QVERIFY(settle());
    // An unread notification that opens its detail sheet: no link, no request, no meeting or training.
    std::optional<NotificationRecords::NotificationItem> chosen;
    for (const auto& item : search()->feed()->records().notifications) {
        const auto route = NotificationRecords::routeOf(item, {});
        // Unread, with an id and a read mark to send: the end of the test looks this id up on the
        // hub and expects it to have changed to read.
        if (item.unread && item.sendsReadMark && item.id &&
            route.target == NotificationRecords::NotificationRoute::Target::detailSheet && !item.title.isEmpty()) {
            chosen = item;
            break;
        }
    }
    QVERIFY(chosen);
    QVERIFY(chooseTitled(chosen->title, chosen->title));
    QCOMPARE(m_shell->currentTab(), ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre);
    QTRY_VERIFY_WITH_TIMEOUT(centre->openSheet(), 15000);
    // Marked read on the hub, as opening its card does.
    const auto all = runSync(NotificationService::list(NotificationRecords::StatusFilter::all));
    // Stays false if the hub's list no longer has the id, so a missing notification fails the test
    // just as an unread one does.
    bool read = false;
    for (const auto& item : all.items) {
        if (item.id == chosen->id) {
            read = !item.unread;
        }
    }
    QVERIFY(read);
}

void TestQuickSearch::applicationLaunchesLikeItsCard()
{
    QVERIFY(signIn(Role::Staff));
    QVERIFY(openBox());
    QVERIFY(settle());
    std::optional<AppRecords::AppCard> app;
    for (const auto& card : search()->feed()->records().applications) {
        // Only an application that is not local and has a slug to launch is picked, as the test
        // expects a web page screen at the end.
        if (!card.isLocal() && !card.launch.slug.isEmpty()) {
            app = card;
            break;
        }
    }
    QVERIFY(app);
    // Typed in lower case but compared with the name as written, so the search has to ignore case.
    QVERIFY(chooseTitled(app->name.toLower(), app->name));
    // The launch rule's web page screen, named as the application.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<WebViewScreen*>(top()), 15000);
    // The screen takes the launch title, which need not be the name shown in the results.
    QCOMPARE(top()->title(), app->launch.title);
}

void TestQuickSearch::meetingOpensItsDetailBesideTheList()
{
    QVERIFY(signIn(Role::Trainee));
    QVERIFY(openBox());
    QVERIFY(settle());
    const auto& meetings = search()->feed()->records().meetings;
    QVERIFY(!meetings.isEmpty());
    const MeetingRecords::Meeting meeting = meetings.first();
    // The words in another order still find it.
    QStringList words = SearchText::words(meeting.title);
    // A title "A B C" is typed as "C B A". Only a search that matches word by word finds it; one
    // for the typed text as a whole would not.
    std::reverse(words.begin(), words.end());
    QVERIFY(chooseTitled(words.join(QLatin1Char(' ')), meeting.title));
    // The meetings are a screen of their own over the shell, so the list is on top of the stack
    // and the detail is inside it, not on the stack.
    auto* list = qobject_cast<MeetingScreen*>(top());
    QVERIFY(list);
    auto* detail = qobject_cast<MeetingDetailScreen*>(list->listDetail()->detail());
    QVERIFY(detail);
    QCOMPARE(detail->meeting().title, meeting.title);
}

void TestQuickSearch::trainingOpensItsDetail()
{
    QVERIFY(signIn(Role::Trainee));
    QVERIFY(openBox());
    QVERIFY(settle());
    std::optional<SearchEntries::AcademyItem> training;
    for (const auto& item : search()->feed()->records().academy) {
        if (item.link.screen == AcademyRecords::AcademyLink::Screen::trainingDetail) {
            training = item;
            break;
        }
    }
    QVERIFY(training);
    // Five letters are enough to find it: "Pelatihan Kasir" would be typed as "Pelat". The result
    // is still picked by its whole title.
    QVERIFY(chooseTitled(training->title.left(5), training->title));
    auto* detail = qobject_cast<AcademyTrainingDetailScreen*>(top());
    QVERIFY(detail);
    QCOMPARE(detail->batchId(), training->link.id);
}

void TestQuickSearch::lateAnswerDoesNotReplaceNewerRecords()
{
    QVERIFY(signIn(Role::Staff));
    // The search's own request for the notifications answers two seconds late.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("late"), QStringLiteral("notifications"), 1));
    QuickSearchBox* box = openBox();
    QVERIFY(box);
    QTRY_VERIFY(search()->feed()->isAsking(SearchFamily::notification));
    // Attached while the delayed request is still out, so its answer is certain to be recorded,
    // whenever it comes.
    QSignalSpy answered(search()->feed(), &SearchFeed::answered);

    // Meanwhile a notification arrives and the centre loads it.
    const QString title = QStringLiteral("Rapat Evaluasi Kuartal Zamrud");
    QVERIFY(ScreenHarness::hub()
                .admin({QStringLiteral("--notify"), ScreenHarness::email(Role::Staff), QStringLiteral("--title"), title,
                        QStringLiteral("--message"), QStringLiteral("Bawa laporan kuartal.")})
                .startsWith(QLatin1String("notification")));
    // Closes the box with the request still in flight. The feed outlives the box, so the answer
    // can still arrive after the centre has loaded the newer list.
    box->finish();
    m_shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre);
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    box = openBox();
    QVERIFY(box);
    QTest::keyClicks(box->input(), QStringLiteral("zamrud"));
    // The typed word comes from the title just added, so exactly one result shows that the
    // centre's list has reached the search.
    QTRY_COMPARE_WITH_TIMEOUT(box->results()->count(), 1, 5000);
    QCOMPARE(box->results()->item(0)->text(), title);

    // The late answer, asked before the notification came, replaces nothing the centre gave since: it
    // can only add what that list lacked, and the newer record stays found.
    QTRY_VERIFY_WITH_TIMEOUT(!search()->feed()->isAsking(SearchFamily::notification), 15000);
    // Proves that the delayed answer really came. Without it the last checks could pass simply
    // because nothing had arrived to replace the newer records.
    bool lateAnswer = false;
    for (const QList<QVariant>& call : answered) {
        lateAnswer = lateAnswer || call.at(0).value<SearchFamily>() == SearchFamily::notification;
    }
    QVERIFY(lateAnswer);
    // Gives the box time to rebuild its results, so the comparison sees the list as it is after
    // the late answer.
    QTest::qWait(50);
    QCOMPARE(box->results()->count(), 1);
    QCOMPARE(box->results()->item(0)->text(), title);
}

void TestQuickSearch::oneRequestPerFamilyInFlight()
{
    QVERIFY(signIn(Role::Staff));
    SearchFeed* feed = search()->feed();
    // Listens before the first refresh, so no answer is missed in the counts.
    QSignalSpy answered(feed, &SearchFeed::answered);
    // Asked three times while the first requests are in flight: each family asks once more after.
    feed->refresh();
    feed->refresh();
    feed->refresh();
    QVERIFY(settle());
    QHash<int, int> perFamily;
    for (const QList<QVariant>& call : answered) {
        ++perFamily[int(call.at(0).value<SearchFamily>())];
    }
    for (const SearchFamily family : {SearchFamily::request, SearchFamily::notification, SearchFamily::application,
                                      SearchFamily::meeting, SearchFamily::training}) {
        // Three calls give two answers per family: the first request, and one more that stands for
        // both calls made while it was out. Three would mean that each call sent its own; one,
        // that the later calls were lost.
        QCOMPARE(perFamily.value(int(family)), 2);
    }
    // Actions come from the application itself, so no request is made for them and no answer is
    // reported.
    QVERIFY(!perFamily.contains(int(SearchFamily::action)));
}

void TestQuickSearch::escapeReturnsTheFocus()
{
    QVERIFY(signIn(Role::Staff));
    m_shell->selectTab(ShellTab::Apps);
    auto* apps = qobject_cast<MyAppsScreen*>(m_shell->page(ShellTab::Apps));
    QVERIFY(apps);
    QVERIFY(ScreenHarness::waitFor(apps->page(), LoadablePage::State::Ready));
    QLineEdit* field = apps->searchField();
    // The focus must be in a known place before the box opens, or there would be nothing to tell
    // whether it came back.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QuickSearchBox* box = openBox();
    QVERIFY(box);
    // Tab stays in the box, on its named edit.
    QTest::keyClick(box->input(), Qt::Key_Tab);
    QVERIFY(box->input()->hasFocus());
    QCOMPARE(TabStops::problem(box->input()), QString());
    // Turns null when the box is deleted. Right after Escape the box is closed but may still
    // exist, so the deletion is waited for and the closing is checked at once.
    QPointer<QuickSearchBox> watched = box;
    QTest::keyClick(box->input(), Qt::Key_Escape);
    QVERIFY(!box->isOpen());
    QTRY_VERIFY(!watched);
    QVERIFY2(field->hasFocus(),
             QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QVERIFY(!search()->box());
    // Nothing under it went back or opened.
    QCOMPARE(top(), static_cast<Screen*>(m_shell));
}

void TestQuickSearch::titleBarSearchOpensTheBox()
{
    QVERIFY(signIn(Role::Trainee));
    QVERIFY(openBox());
    QVERIFY(settle());
    const auto& meetings = search()->feed()->records().meetings;
    QVERIFY(!meetings.isEmpty());
    // Opening a meeting serves only to get a screen over the shell, where the title bar has its
    // search button.
    QVERIFY(chooseTitled(meetings.first().title, meetings.first().title));
    // Over a pushed screen the title bar offers the search beside the back control.
    QToolButton* button = m_harness->window()->navigation()->searchButton();
    QVERIFY(button->isVisible());
    QCOMPARE(button->accessibleName(), QStringLiteral("Cari"));
    button->click();
    QVERIFY(search()->box());
    // Opened by a click and not by the shortcut, so the focus is waited for instead of expected at
    // once.
    QTRY_VERIFY(search()->box()->input()->hasFocus());
}

void TestQuickSearch::actionsOpenWhatTheirButtonsOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    // The typed words stand in another order than in the action's title, and other words of the
    // title are left out.
    QTest::newRow("PIT") << QStringLiteral("pit buat") << QStringLiteral("Buat Pengajuan PIT")
                         << QStringLiteral("PitRequestFormScreen");
    QTest::newRow("kasbon") << QStringLiteral("kasbon") << QStringLiteral("Buat Kasbon Product")
                            << QStringLiteral("KasbonProductRequestFormScreen");
    QTest::newRow("settings") << QStringLiteral("pengaturan") << QStringLiteral("Pengaturan Aplikasi")
                              << QStringLiteral("AppSettingsPage");
}

void TestQuickSearch::actionsOpenWhatTheirButtonsOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QVERIFY(signIn(Role::Staff));
    QVERIFY(openBox());
    QVERIFY(chooseTitled(typed, action));
    // Compares class names, so one test body serves all rows. The name is exact only for a screen
    // class that has Q_OBJECT.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromLatin1(top()->metaObject()->className()), screen, 15000);
}

void TestQuickSearch::readAllFromTheSearch()
{
    QVERIFY(signIn(Role::Hrd));
    QVERIFY(openBox());
    QVERIFY(chooseTitled(QStringLiteral("baca semua"), QStringLiteral("Baca Semua")));
    QCOMPARE(m_shell->currentTab(), ShellTab::Info);
    // Marking them read takes a request of its own, so the hub is asked again and again until the
    // count reaches zero.
    QTRY_COMPARE_WITH_TIMEOUT(runSync(NotificationService::unreadCount()).count, qint64(0), 15000);
}

void TestQuickSearch::signOutAsksFirst()
{
    QVERIFY(signIn(Role::Staff));
    QuickSearchBox* box = openBox();
    QVERIFY(box);
    // Typed without waiting for the hub: actions must be found while the records are still
    // loading.
    QTest::keyClicks(box->input(), QStringLiteral("keluar"));
    QCOMPARE(box->results()->item(0)->text(), QStringLiteral("Keluar"));
    QTest::keyClick(box->input(), Qt::Key_Return);
    auto* dialog = m_harness->window()->findChild<Dialog*>(QStringLiteral("signOutDialog"));
    // The assignment inside the condition looks the dialog up again at each try. The first lookup
    // may come too early and give null.
    QTRY_VERIFY(dialog = m_harness->window()->findChild<Dialog*>(QStringLiteral("signOutDialog")));
    dialog->findChild<QPushButton*>(QStringLiteral("stayButton"))->click();
    // Time for a sign-out that should not happen to show itself; checking at once would pass even
    // if one had begun.
    QTest::qWait(100);
    QCOMPARE(top(), static_cast<Screen*>(m_shell));

    // The second round confirms. The dialog is found by the same object name, so the first one has
    // to be gone by then.
    box = openBox();
    QVERIFY(box);
    QTest::keyClicks(box->input(), QStringLiteral("keluar"));
    QTest::keyClick(box->input(), Qt::Key_Return);
    QTRY_VERIFY(dialog = m_harness->window()->findChild<Dialog*>(QStringLiteral("signOutDialog")));
    dialog->findChild<QPushButton*>(QStringLiteral("confirmSignOutButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen*>(top()), 15000);
}

void TestQuickSearch::shortcutSheetListsTheRegistry()
{
    QVERIFY(signIn(Role::Staff));
    // Each key sequence that the registry gives for the sheet must open it, so the whole check
    // runs once per sequence.
    for (const QKeySequence& keys : ShortcutRegistry::entry(ShortcutRegistry::Id::shortcutSheet).keys) {
        QTest::keySequence(m_harness->window(), keys);
        auto* sheet = qobject_cast<ShortcutSheet*>(Overlay::topmostIn(m_harness->window()));
        QVERIFY2(sheet, qPrintable(keys.toString()));
        QStringList listed;
        QStringList groups;
        QTreeWidget* table = sheet->table();
        for (int g = 0; g < table->topLevelItemCount(); ++g) {
            groups.append(table->topLevelItem(g)->text(0));
            for (int r = 0; r < table->topLevelItem(g)->childCount(); ++r) {
                const QTreeWidgetItem* row = table->topLevelItem(g)->child(r);
                // Keys and description are joined into one text, so a description beside the wrong
                // keys shows up as a difference.
                listed.append(row->text(0) + QLatin1Char('|') + row->text(1));
                QVERIFY(!row->data(0, Qt::AccessibleTextRole).toString().isEmpty());
            }
        }
        QStringList expected;
        QStringList expectedGroups;
        for (const ShortcutRegistry::Entry& entry : ShortcutRegistry::entries()) {
            expected.append(entry.keysLabel() + QLatin1Char('|') + entry.description);
            // A group is taken where it first appears: entries in groups A, A, B give A, B. The
            // comparison of rows therefore also needs the entries of a group to stand together in
            // the registry.
            if (!expectedGroups.contains(entry.group)) {
                expectedGroups.append(entry.group);
            }
        }
        QCOMPARE(listed, expected);
        QCOMPARE(groups, expectedGroups);
        // Tab goes round the sheet's named controls alone.
        QStringList stops;
        // Four stops for two controls: the table and the close button, each met twice, show that
        // Tab wraps round and never leaves the sheet.
        for (int i = 0; i < 4; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused && sheet->isAncestorOf(focused));
            QCOMPARE(TabStops::problem(focused), QString());
            stops.append(focused->accessibleName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(stops, (QStringList{"Daftar pintasan keyboard", "Tutup", "Daftar pintasan keyboard", "Tutup"}));
        // The sheet must be gone before the next sequence is tried, or the old one would be found
        // and taken for the new.
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!Overlay::topmostIn(m_harness->window()));
    }
}

void TestQuickSearch::everyShortcutComesFromTheRegistry()
{
    QVERIFY(signIn(Role::Staff));
    for (const ShellTab tab : {ShellTab::Home, ShellTab::Activity, ShellTab::Info, ShellTab::Apps, ShellTab::Profile}) {
        // Visits each tab so that shortcuts belonging to its page exist when they are collected
        // below.
        m_shell->selectTab(tab);
    }
    auto* requests = qobject_cast<RequestsScreen*>(m_shell->page(ShellTab::Activity));
    QVERIFY(requests);
    QVERIFY(ScreenHarness::waitFor(requests->page(), LoadablePage::State::Ready));
    // A form pushed over the shell brings in the shortcuts that belong to a screen on the stack.
    requests->openKasbonForm();
    QTRY_VERIFY(top() != m_shell);
    const auto shortcuts = m_harness->window()->findChildren<QShortcut*>();
    QVERIFY(shortcuts.size() >= 5);
    QSet<int> seen;
    for (const QShortcut* shortcut : shortcuts) {
        bool found = false;
        for (const ShortcutRegistry::Entry& entry : ShortcutRegistry::entries()) {
            // The whole list of key sequences has to agree, not just one of them. The loop does
            // not stop at a match, so entries that share their keys are all marked as seen.
            if (entry.isRegistered() && entry.keys == shortcut->keys()) {
                found = true;
                seen.insert(int(entry.id));
            }
        }
        QVERIFY2(found, qPrintable(shortcut->key().toString()));
    }
    // The check in the other direction: the loop above finds shortcuts the registry does not know,
    // this one finds registered ones that no shortcut uses.
    for (const auto id : {ShortcutRegistry::Id::quickSearch, ShortcutRegistry::Id::shortcutSheet,
                          ShortcutRegistry::Id::back, ShortcutRegistry::Id::reload}) {
        QVERIFY(seen.contains(int(id)));
    }
}

QTEST_MAIN(TestQuickSearch)
#include "tst_quick_search.moc"
