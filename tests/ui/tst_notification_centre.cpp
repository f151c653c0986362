/*
 * Runs the notification centre inside the staff shell and compares its widgets with the hub's raw
 * JSON, fetched separately through ApiService and put into words by the reader functions. A
 * typical test calls openCentre, which signs in and waits until list and badge are up to date,
 * finds a raw notification with hubNotification, turns its id into a row and opens that row.
 * Opening a notification marks it read on the hub, and that outlasts the test, so tests that need
 * an unread one depend on what earlier tests and rows have left. Notifications the hub does not
 * hold are built from JSON by hand.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "desktop_services.h"
#include "json_reader.h"
#include "kit/app_style.h"
#include "kit/bottom_sheet.h"
#include "kit/button.h"
#include "kit/chip.h"
#include "kit/empty_section_card.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/notice_box.h"
#include "kit/page_header.h"
#include "kit/state_card.h"
#include "kit/tappable_card.h"
#include "kit/text_label.h"
#include "notifications/notification_readers.h"
#include "palette.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/academy/academy_screen.h"
#include "screens/academy/academy_training_detail_screen.h"
#include "screens/meetings/meeting_screen.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/link_buttons.h"
#include "screens/notifications/management_info_view.h"
#include "screens/notifications/meeting_detail_row.h"
#include "screens/notifications/meeting_notification_view.h"
#include "screens/notifications/meta_row.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/notifications/notification_detail_view.h"
#include "screens/notifications/notification_list_view.h"
#include "screens/notifications/training_notification_view.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/web/web_view_screen.h"
#include "session/shell_rules.h"
#include "tab_stops.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using Role = ScreenHarness::Role;
using namespace NotificationReaders;
using NotificationRecords::StatusFilter;

namespace {

// The first two kinds put a new screen on the navigation stack; the other four show a view inside
// the centre and leave the shell on top.
enum class Target
{
    requestDetail,
    webPage,
    meetingSheet,
    trainingSheet,
    managementInfo,
    detailSheet,
};

QString text(const QJsonObject& object, const char* key)
{
    return Json::text(object.value(QLatin1String(key)), QString());
}

QString labelText(const QWidget* within, const char* name)
{
    const auto* label = within->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Gives "label: value" for each row in the order findChildren walks them, so a comparison also
// catches a missing, extra or misplaced row.
QStringList detailValues(const QWidget* view)
{
    QStringList values;
    for (const MeetingDetailRow* row : view->findChildren<MeetingDetailRow*>()) {
        values.append(row->label() + QStringLiteral(": ") + row->value());
    }
    return values;
}

QStringList metaValues(const QWidget* view)
{
    QStringList values;
    for (const MetaRow* row : view->findChildren<MetaRow*>()) {
        values.append(row->label() + QStringLiteral(": ") + row->value());
    }
    return values;
}

// Joins a button's text and its tooltip, which carries the address, in the same form as
// expectedLinks, so the two lists can be compared directly.
QStringList linkLabels(const QWidget* view)
{
    QStringList labels;
    for (const LinkButtons* links : view->findChildren<LinkButtons*>()) {
        for (const Button* button : links->buttons()) {
            labels.append(button->text() + QStringLiteral(" → ") + button->toolTip());
        }
    }
    return labels;
}

// The widget has the height it asks for and lies wholly within the sheet's panel.
bool showsWhole(const BottomSheet* sheet, const QWidget* widget)
{
    // In the panel's coordinates. In a panel 400 high, a button 40 high at y 370 would end at 410
    // and fail; one squeezed to 20 would fit but fail the height check.
    const QRect within(widget->mapTo(sheet->panel(), QPoint()), widget->size());
    return widget->height() == widget->sizeHint().height() && sheet->panel()->rect().contains(within);
}

// Built with the program's own link finder, so it checks that a view shows the links found; which
// links count is checked with fixed text in hubTextStaysTextAndOnlyWebLinksGetButtons.
QStringList expectedLinks(const QString& text)
{
    QStringList labels;
    for (const NotificationRecords::LinkButton& link : NotificationRecords::linkButtons(text)) {
        labels.append(link.label + QStringLiteral(" → ") + link.url);
    }
    return labels;
}

} // namespace

// The notification centre through its widgets against the real hub: each kind where it belongs,
// the read marks with the shell's badge, "Baca Semua", the search, failures, and hub text as text.
class TestNotificationCentre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eachKindOpensWhereItBelongs_data();
    void eachKindOpensWhereItBelongs();
    void sheetButtonsLeadOn();
    void markAllEmptiesTheUnreadTab();
    void searchFiltersAsYouType();
    void refreshWithF5ShowsNewNotifications();
    void anotherTabsListShowsAsRefreshing();
    void failedLoadShowsRetryAndRecovers();
    void failedReadMarkOpensNothing();
    void hubTextStaysTextAndOnlyWebLinksGetButtons();
    void wideLayoutFollowsTheWindow();
    void screenReaderReachesCardsAndEntries();
    void toastForACentreThatGoesWhileLoadingEnds();

private:
    // Null on any failure on the way, so callers check it before going on.
    AnnouncementsScreen* openCentre(Role role, StatusFilter filter = StatusFilter::all);
    // The hub's own object of the role's first notification of that source and type (and title),
    // unread or read already.
    QJsonObject hubNotification(const QString& app, const QString& type, const QString& title = QString(),
                                bool unread = true);
    int rowOf(AnnouncementsScreen* centre, qint64 id) const;
    // A request to the hub on each call, not a stored number, so it can be set against the badge
    // at any moment.
    qint64 hubUnreadCount() const { return runSync(ApiService::unreadNotificationCount()); }
    bool hubSaysRead(qint64 id);

    std::unique_ptr<ScreenHarness> m_harness;
    // Borrowed from the harness, whose window holds it; valid from a sign-in until cleanup.
    StaffMainShell* m_shell = nullptr;
    RecordingUrlOpener m_opener;
};

// Sends the evaluator the two notifications that the last two rows of eachKindOpensWhereItBelongs
// look for by title. The command's output being empty is taken as failure.
void TestNotificationCentre::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    DesktopServices::setUrlOpener(&m_opener);
    const QString evaluator = ScreenHarness::email(Role::Evaluator);
    QVERIFY(!ScreenHarness::hub()
                 .admin({"--notify", evaluator, "--title", "Portal Karyawan", "--message", "Buka portal karyawan.",
                         "--url", "https://portal.sarvento.test/karyawan"})
                 .isEmpty());
    // The address stands in the message and no --url is given, so this one opens as a sheet with a
    // link button, not as a web page.
    QVERIFY(!ScreenHarness::hub()
                 .admin({"--notify", evaluator, "--title", "Pengumuman Umum", "--message",
                         "Kantor pusat tutup hari Sabtu. Jadwal: https://intranet.sarvento.test/jadwal."})
                 .isEmpty());
}

void TestNotificationCentre::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_opener.opened.clear();
    // sheetButtonsLeadOn switches this off, and the opener is shared by the whole run.
    m_opener.succeeds = true;
}

void TestNotificationCentre::cleanup()
{
    ScreenHarness::clearFaults();
    // Emptied before the harness goes, so the pointer does not outlive the shell it points to.
    m_shell = nullptr;
    m_harness.reset();
}

AnnouncementsScreen* TestNotificationCentre::openCentre(Role role, StatusFilter filter)
{
    // Signing in builds the shell, and the centre is taken from the shell's own tab, so badge and
    // list belong to the same session.
    m_shell = m_harness->signIn(role);
    if (!m_shell) {
        return nullptr;
    }
    m_shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    if (!centre || !ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    // A change of filter starts another load, which needs a wait of its own: the Ready seen above
    // belonged to the first list.
    if (filter != centre->statusFilter()) {
        centre->setStatusFilter(filter);
        if (!ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready)) {
            return nullptr;
        }
    }
    // The shell's badge has the hub's count before anything is opened.
    const qint64 count = hubUnreadCount();
    if (!QTest::qWaitFor([&] { return m_shell->unreadCount() == count; })) {
        qWarning("the badge shows %lld, the hub counts %lld", m_shell->unreadCount(), count);
        return nullptr;
    }
    return centre;
}

// Returns the first match in the hub's order, or an empty object, which callers test with isEmpty.
// An empty title matches any title.
QJsonObject TestNotificationCentre::hubNotification(const QString& app, const QString& type, const QString& title,
                                                    bool unread)
{
    const QJsonObject reply = runSync(ApiService::notifications(QString()));
    for (const QJsonValue& value : reply.value(QStringLiteral("data")).toArray()) {
        const QJsonObject notification = value.toObject();
        // The read state is compared as a JSON boolean, so a missing is_unread, or a number in its
        // place, matches neither true nor false.
        if (text(notification, "source_app") == app && text(notification, "source_type") == type &&
            notification.value(QStringLiteral("is_unread")) == QJsonValue(unread) &&
            (title.isEmpty() || text(notification, "title") == title)) {
            return notification;
        }
    }
    return {};
}

// Looked up by id because a row number shifts with the filter, the search and each reload; ask
// again after any of them.
int TestNotificationCentre::rowOf(AnnouncementsScreen* centre, qint64 id) const
{
    return centre->model()->rowOf(id);
}

// False has two meanings here: the hub still has it as unread, or the id is not in its list at
// all.
bool TestNotificationCentre::hubSaysRead(qint64 id)
{
    const QJsonObject reply = runSync(ApiService::notifications(QString()));
    for (const QJsonValue& value : reply.value(QStringLiteral("data")).toArray()) {
        if (value.toObject().value(QStringLiteral("id")).toInteger() == id) {
            return value.toObject().value(QStringLiteral("is_unread")) == QJsonValue(false);
        }
    }
    return false;
}

// Each row opens a notification of its own, as opening one that is unread uses it up for the rest
// of the run. The values must follow the order and types of the columns declared here.
void TestNotificationCentre::eachKindOpensWhereItBelongs_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("wide");
    // Whether the hub's notification is still unread; one read already opens leaving every count as it was.
    QTest::addColumn<bool>("unread");
    QTest::newRow("helpdesk request") << Role::Staff << "helpdesk"
                                      << "request_rejected"
                                      << "" << Target::requestDetail << true << true;
    // Depends on the hub already holding a cancelled meeting marked read; without one the test
    // stops with its message instead of opening something else.
    QTest::newRow("cancelled meeting read already, wide") << Role::Staff << "academy"
                                                          << "meeting_cancelled"
                                                          << "" << Target::meetingSheet << true << false;
    QTest::newRow("changed meeting, narrow") << Role::Staff << "academy"
                                             << "meeting_updated"
                                             << "" << Target::meetingSheet << false << true;
    QTest::newRow("management info") << Role::Staff << "hub"
                                     << "management_info"
                                     << "Promo Akhir Tahun Cabang" << Target::managementInfo << false << true;
    QTest::newRow("training enrolment read already, wide") << Role::Trainee << "academy"
                                                           << "training_enrollment"
                                                           << "" << Target::trainingSheet << true << false;
    QTest::newRow("session reminder, wide") << Role::Trainee << "academy"
                                            << "session_reminder_h1"
                                            << "" << Target::trainingSheet << true << true;
    QTest::newRow("schedule change read from its text, narrow") << Role::Trainee << "academy"
                                                                << "session_schedule_updated"
                                                                << "" << Target::trainingSheet << false << true;
    // This and the next row share source and type and are told apart by title; what sends them to
    // different places is the address stored with this one.
    QTest::newRow("web link") << Role::Evaluator << "hub"
                              << "admin_message"
                              << "Portal Karyawan" << Target::webPage << true << true;
    QTest::newRow("anything else") << Role::Evaluator << "hub"
                                   << "admin_message"
                                   << "Pengumuman Umum" << Target::detailSheet << false << true;
}

// Checks the effects common to all kinds first, namely the read mark, the badge and the header
// line, and then branches on where the notification should lead.
void TestNotificationCentre::eachKindOpensWhereItBelongs()
{
    QFETCH(Role, role);
    QFETCH(QString, app);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(Target, target);
    QFETCH(bool, wide);
    QFETCH(bool, unread);

    // A plain screen first, so that there is a window to resize before the centre is opened in it.
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    m_harness->window()->resize(wide ? 1440 : 800, 800);
    AnnouncementsScreen* centre = openCentre(role);
    QVERIFY(centre);
    QTRY_COMPARE(centre->isWide(), wide);
    const QJsonObject raw = hubNotification(app, type, title, unread);
    QVERIFY2(!raw.isEmpty(), "the hub has no such notification in that read state");
    const qint64 id = raw.value(QStringLiteral("id")).toInteger();
    const int row = rowOf(centre, id);
    QVERIFY(row >= 0);
    QCOMPARE(centre->model()->itemAt(row).unread, unread);
    // Both values must be taken before the opening, as they are what the change is measured
    // against.
    const qint64 unreadBefore = m_shell->unreadCount();
    const QString headerBefore = centre->header()->sublineLabel()->text();

    // Connected before the call, or a signal sent early would be missed.
    QSignalSpy opened(centre, &AnnouncementsScreen::opened);
    centre->openNotification(centre->model()->index(row, 0));
    QTRY_COMPARE(opened.count(), 1);
    // No waiting here: by the time opened is sent, the hub must already have taken the read mark.
    QVERIFY(hubSaysRead(id));
    QVERIFY(!centre->model()->itemAt(row).unread);
    // An unread one takes the badge from, say, 5 to 4 and changes the header line. One read before
    // must leave the hub's count, the badge and the line at their old values, which shows that
    // nothing is subtracted twice.
    if (unread) {
        QTRY_COMPARE(m_shell->unreadCount(), unreadBefore - 1);
        QVERIFY(centre->header()->sublineLabel()->text() != headerBefore);
    } else {
        QCOMPARE(hubUnreadCount(), unreadBefore);
        QCOMPARE(m_shell->unreadCount(), unreadBefore);
        QCOMPARE(centre->header()->sublineLabel()->text(), headerBefore);
    }

    NavigationStack* stack = m_harness->window()->navigation();
    // The two screen targets end the test inside the switch, as they have no sheet to look at; the
    // rest go on below it.
    switch (target) {
    case Target::requestDetail: {
        auto* detail = qobject_cast<RequestDetailScreen*>(stack->top());
        QVERIFY(detail);
        // The request's own id comes from the payload; the id at the top level is that of the
        // notification.
        QCOMPARE(detail->requestId(), raw.value(QStringLiteral("payload"))[QStringLiteral("id")].toInteger());
        return;
    }
    case Target::webPage: {
        auto* page = qobject_cast<WebViewScreen*>(stack->top());
        QVERIFY(page);
        QCOMPARE(page->title(), text(raw, "title"));
        QCOMPARE(page->url(), std::optional<QString>(text(raw, "action_url")));
        return;
    }
    default:
        break;
    }
    QCOMPARE(stack->top(), m_shell);
    NotificationSheetView* view = centre->openSheet();
    QVERIFY(view);
    // Narrow, the content slides up in a sheet; wide, it stands beside the list.
    QCOMPARE(centre->bottomSheet() != nullptr, !wide);
    if (!wide) {
        BottomSheet* sheet = centre->bottomSheet();
        QVERIFY(sheet->isAncestorOf(view));
        // It opens at the height its kind has, or as tall as its content; "Tutup" shows whole.
        if (const std::optional<BottomSheet::Heights> heights = view->sheetHeights()) {
            QCOMPARE(sheet->fraction(), heights->initial);
        }
        // Polled because the sheet takes time to reach its height.
        QTRY_VERIFY(showsWhole(sheet, view->closeButton()));
    }
    QTRY_VERIFY(view->isVisible());

    if (target == Target::meetingSheet) {
        QVERIFY(qobject_cast<MeetingNotificationView*>(view));
        // The readers supply the expected words, so this proves that the view shows what they
        // return, each in its place, and not that they read the JSON rightly.
        QCOMPARE(labelText(view, "sheetTitle"), meetingNotificationTitle(raw));
        QCOMPARE(labelText(view, "sheetStatusChip"), meetingStatusLabel(raw));
        QCOMPARE(labelText(view, "sheetName"), meetingTitleFromNotification(raw));
        QCOMPARE(detailValues(view), (QStringList{"Tanggal: " + meetingDateFromNotification(raw),
                                                  "Waktu: " + meetingTimeFromNotification(raw),
                                                  "Lokasi: " + meetingLocationFromNotification(raw)}));
        QCOMPARE(labelText(view, "sheetReceived"),
                 "Notifikasi diterima " + formatDateTime(raw.value(QStringLiteral("created_at"))));
        // The notes are advice: the kit's amber box, as its style sheet draws it.
        const QString notes = meetingNotesFromNotification(raw);
        auto* advice = view->findChild<NoticeBox*>();
        QCOMPARE(advice ? advice->text() : QStringLiteral("<none>"),
                 notes.isEmpty() ? QStringLiteral("<none>") : notes);
        if (advice) {
            QCOMPARE(advice->heading(), QStringLiteral("Catatan / Topik"));
            QCOMPARE(advice->tone(), NoticeBox::Tone::Advice);
            // Set on the box itself, so the colours checked below come from the program's style
            // sheet even if nothing above the box applies it.
            advice->setStyleSheet(AppStyle::styleSheet());
            const QImage drawn = advice->grab().toImage();
            // One pixel near the right edge at half height: for a picture of 300 by 80 that is the
            // point 296, 40, clear of the rounded or bordered corners.
            QCOMPARE(drawn.pixelColor(drawn.width() - 4, drawn.height() / 2),
                     QColor::fromRgba(Palette::current().amberSoft));
        }
    } else if (target == Target::trainingSheet) {
        QVERIFY(qobject_cast<TrainingNotificationView*>(view));
        QCOMPARE(labelText(view, "sheetTitle"), text(raw, "title"));
        QCOMPARE(labelText(view, "sheetStatusChip"), trainingStatusLabel(raw));
        QCOMPARE(labelText(view, "sheetName"), trainingTitleFromNotification(raw));
        QStringList rows{"Pertemuan: " + trainingMeetingLabel(raw), "Tanggal: " + trainingDateFromNotification(raw),
                         "Waktu: " + trainingTimeFromNotification(raw),
                         "Lokasi: " + trainingLocationFromNotification(raw)};
        // The trainer row exists only when trainers are named; an empty row would make the lists
        // differ.
        if (const QString trainers = trainingTrainersFromNotification(raw); !trainers.isEmpty()) {
            rows.append("Trainer: " + trainers);
        }
        QCOMPARE(detailValues(view), rows);
        const QString topic = trainingTopicFromNotification(raw);
        QCOMPARE(labelText(view, "sheetNotes"), topic.isEmpty() ? QStringLiteral("<none>") : topic);
    } else if (target == Target::managementInfo) {
        QVERIFY(qobject_cast<ManagementInfoView*>(view));
        // The sheet shows the announcement and not the notification about it, so the text to
        // expect is looked up by announcement_id in the list of management information.
        const qint64 announcement = raw.value(QStringLiteral("payload"))[QStringLiteral("announcement_id")].toInteger();
        QJsonObject info;
        for (const QJsonObject& item : runSync(ApiService::managementInfos())) {
            if (item.value(QStringLiteral("id")).toInteger() == announcement) {
                info = item;
            }
        }
        QCOMPARE(labelText(view, "sheetTitle"), text(info, "title"));
        QCOMPARE(labelText(view, "sheetMessage"), text(info, "body"));
        QCOMPARE(metaValues(view),
                 QStringList{"Periode: " + formatManagementPeriod(info.value("starts_at"), info.value("ends_at"))});
        QCOMPARE(linkLabels(view), expectedLinks(text(info, "body")));
    } else {
        QVERIFY(qobject_cast<NotificationDetailView*>(view));
        QCOMPARE(labelText(view, "sheetTitle"), text(raw, "title"));
        QCOMPARE(labelText(view, "sheetMessage"), text(raw, "message"));
        QCOMPARE(linkLabels(view), expectedLinks(text(raw, "message")));
        // Fixed values are enough, as the one row that gets here is an admin message from the hub.
        QCOMPARE(metaValues(view), (QStringList{"Source: hub", "Type: admin_message", "Priority: normal"}));
    }

    // "Tutup" closes it; opening it again sends nothing more.
    QTest::mouseClick(view->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!centre->openSheet());
    // The sheet around the view must go as well, not just the view; when wide there was none and
    // this holds at once.
    QTRY_VERIFY(!centre->bottomSheet());
}

void TestNotificationCentre::sheetButtonsLeadOn()
{
    AnnouncementsScreen* centre = openCentre(Role::Leader);
    QVERIFY(centre);
    NavigationStack* stack = m_harness->window()->navigation();
    // Made after the first load, and expected to stay at 0 to the end: none of the trips away from
    // the centre and back may load it again.
    QSignalSpy reloads(centre->page(), &LoadablePage::settled);

    // "Buka Meeting" closes the sheet, then the meeting list opens; back again, the centre is as it
    // was, not loaded again.
    const QJsonObject meeting = hubNotification("academy", "meeting_created");
    QVERIFY(!meeting.isEmpty());
    const qint64 meetingId = meeting.value("id").toInteger();
    centre->openNotification(centre->model()->index(rowOf(centre, meetingId), 0));
    QTRY_VERIFY(qobject_cast<MeetingNotificationView*>(centre->openSheet()));
    // Cast a second time because the polled check above only tests its expression and keeps no
    // pointer.
    auto* meetingView = qobject_cast<MeetingNotificationView*>(centre->openSheet());
    QTest::mouseClick(meetingView->openButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<MeetingScreen*>(stack->top()));
    // By the time the meeting list is on top the sheet must already be closed, hence no waiting.
    QVERIFY(!centre->openSheet());
    auto* meetings = qobject_cast<MeetingScreen*>(stack->top());
    QVERIFY(ScreenHarness::waitFor(meetings->page(), LoadablePage::State::Ready));
    QVERIFY(!meetings->upcomingCards().isEmpty());
    QVERIFY(stack->back());
    QCOMPARE(stack->top(), m_shell);
    QCOMPARE(reloads.count(), 0);
    QVERIFY(rowOf(centre, meetingId) >= 0);
    // As nothing was loaded again, this read mark can only come from the centre's own update of
    // its model.
    QVERIFY(!centre->model()->itemAt(rowOf(centre, meetingId)).unread);

    // A link button hands its address to the browser; one that cannot be opened says so.
    const QJsonObject info = hubNotification("hub", "management_info", "Promo Akhir Tahun Cabang");
    QVERIFY(!info.isEmpty());
    centre->openNotification(centre->model()->index(rowOf(centre, info.value("id").toInteger()), 0));
    QTRY_VERIFY(qobject_cast<ManagementInfoView*>(centre->openSheet()));
    const QList<LinkButtons*> links = centre->openSheet()->findChildren<LinkButtons*>();
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first()->buttons().size(), 1);
    QTest::mouseClick(links.first()->buttons().first(), Qt::LeftButton);
    // Counts from zero, since init emptied the list of opened addresses.
    QCOMPARE(m_opener.opened.size(), 1);
    QVERIFY(m_opener.opened.first().toString().startsWith("https://"));
    // From here the opener reports failure, which must turn into a message and not be passed over
    // silently.
    m_opener.succeeds = false;
    QTest::mouseClick(links.first()->buttons().first(), Qt::LeftButton);
    QCOMPARE(MessageBar::of(centre)->text(), QStringLiteral("Tautan tidak dapat dibuka."));
    QCOMPARE(MessageBar::of(centre)->kind(), MessageBar::Kind::Failure);
    centre->closeSheet();

    // "Buka Academy" of a training without a batch opens the academy overview.
    NotificationRecords::NotificationItem training = NotificationRecords::NotificationItem::fromJson(
        QJsonObject{{"source_app", "academy"}, {"source_type", "session_reminder_h1"}, {"title", "Pengingat"}});
    // Awaiting open() to its end means the sheet is there on the next line without polling.
    runSync(centre->open(training));
    auto* trainingView = qobject_cast<TrainingNotificationView*>(centre->openSheet());
    QVERIFY(trainingView);
    QVERIFY(!trainingView->batchId());
    QTest::mouseClick(trainingView->openButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AcademyScreen*>(stack->top()));
    QVERIFY(!centre->openSheet());
    // The area manager takes no part in the academy: the overview is empty.
    QVERIFY(ScreenHarness::waitFor(qobject_cast<AcademyScreen*>(stack->top())->page(), LoadablePage::State::Empty));
    QVERIFY(stack->back());
    QCOMPARE(stack->top(), m_shell);

    // One that names its batch, as text, opens that training's detail.
    training =
        NotificationRecords::NotificationItem::fromJson(QJsonObject{{"source_app", "academy"},
                                                                    {"source_type", "training_enrollment"},
                                                                    {"payload", QJsonObject{{"batch_id", "1"}}}});
    runSync(centre->open(training));
    trainingView = qobject_cast<TrainingNotificationView*>(centre->openSheet());
    QVERIFY(trainingView);
    // The payload holds the batch as the text "1", and the view must give it as the number 1.
    QCOMPARE(trainingView->batchId(), std::optional<qint64>(1));
    QTest::mouseClick(trainingView->openButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AcademyTrainingDetailScreen*>(stack->top()));
    auto* detail = qobject_cast<AcademyTrainingDetailScreen*>(stack->top());
    QCOMPARE(detail->batchId(), 1);
    // Waits for the load to end in whatever state; what the area manager may see of this training
    // is not the point here, only that the right detail opened.
    QTRY_VERIFY(detail->page()->state() != LoadablePage::State::Loading);
    QVERIFY(!centre->openSheet());
    QVERIFY(stack->back());
    QCOMPARE(stack->top(), m_shell);
    QCOMPARE(reloads.count(), 0);
}

// Opened on the unread tab, because there marking all has to empty the list as well as change the
// marks.
void TestNotificationCentre::markAllEmptiesTheUnreadTab()
{
    AnnouncementsScreen* centre = openCentre(Role::Hrd, StatusFilter::unread);
    QVERIFY(centre);
    QVERIFY(centre->model()->rowCount() > 0);
    QVERIFY(m_shell->unreadCount() > 0);
    QVERIFY(centre->markAllButton()->isEnabled());

    QTest::mouseClick(centre->markAllButton(), Qt::LeftButton);
    // Checked straight after the click, before the event loop runs again: the flag must be set at
    // once, or a quick second press would get through.
    QVERIFY(centre->isMarkingAll());
    QVERIFY(!centre->markAllButton()->isEnabled());
    // A second press while it runs sends nothing.
    centre->markAllAsRead();
    QTRY_VERIFY(!centre->isMarkingAll());
    // Under the unread filter nothing is left to list, so the page changes to its empty state with
    // the text for that tab.
    QCOMPARE(centre->page()->state(), LoadablePage::State::Empty);
    QCOMPARE(centre->page()->stateCard()->text(), QStringLiteral("Tidak ada notifikasi baru."));
    QCOMPARE(centre->model()->rowCount(), 0);
    // With nothing unread the header goes back to its general line in place of a count.
    QCOMPARE(centre->header()->sublineLabel()->text(), QStringLiteral("Approval, pengajuan, dan info penting"));
    QVERIFY(!centre->markAllButton()->isEnabled());
    QCOMPARE(MessageBar::of(centre)->text(), QStringLiteral("Semua notifikasi sudah ditandai dibaca."));
    QCOMPARE(MessageBar::of(centre)->kind(), MessageBar::Kind::Success);
    // Badge and hub are compared separately: the first shows that the shell was told, the second
    // that the request really took effect.
    QCOMPARE(m_shell->unreadCount(), 0);
    QCOMPARE(hubUnreadCount(), 0);

    // Under "Semua" the read ones are all there.
    QTest::mouseClick(centre->statusTabs().at(1), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    QCOMPARE(centre->statusFilter(), StatusFilter::all);
    QVERIFY(centre->model()->rowCount() > 0);
    // The notifications are still there but none counts as unread, so they were marked and not
    // removed.
    QCOMPARE(centre->model()->unreadCount(), 0);
}

void TestNotificationCentre::searchFiltersAsYouType()
{
    AnnouncementsScreen* centre = openCentre(Role::Leader);
    QVERIFY(centre);
    const int all = centre->model()->rowCount();
    // Enough rows for the search to keep some and drop some; with one or two the checks below
    // could not show that it filters.
    QVERIFY(all > 2);

    QTest::keyClicks(centre->searchBox(), "kasbon");
    // Read right after typing, with no wait, so the filter has to work on the list already loaded
    // and not ask the hub.
    QVERIFY(centre->model()->rowCount() > 0);
    QVERIFY(centre->model()->rowCount() < all);
    for (int row = 0; row < centre->model()->rowCount(); ++row) {
        const auto& item = centre->model()->itemAt(row);
        QVERIFY((item.title + item.message).contains("kasbon", Qt::CaseInsensitive));
    }
    QVERIFY(centre->list()->isVisibleTo(centre));
    QVERIFY(!centre->noMatchCard()->isVisibleTo(centre));

    // Typing adds to what is in the box, so the earlier word must go first.
    centre->searchBox()->clear();
    QTest::keyClicks(centre->searchBox(), "tidak ada yang begini");
    QCOMPARE(centre->model()->rowCount(), 0);
    QVERIFY(centre->noMatchCard()->isVisibleTo(centre));
    QVERIFY(!centre->list()->isVisibleTo(centre));

    centre->searchBox()->clear();
    // Clearing the search brings the same number of rows back, which shows that the filter hides
    // items and does not throw them away.
    QCOMPARE(centre->model()->rowCount(), all);
    QVERIFY(!centre->noMatchCard()->isVisibleTo(centre));
}

void TestNotificationCentre::refreshWithF5ShowsNewNotifications()
{
    const auto notify = [](const QString& title) {
        return !ScreenHarness::hub()
                    .admin({"--notify", ScreenHarness::email(Role::Trainer), "--title", title, "--message", "Halo."})
                    .isEmpty();
    };
    // Makes sure the unread tab has something to show; an empty one would settle as Empty, and
    // openCentre waits for Ready.
    QVERIFY(notify("Sebelumnya"));
    AnnouncementsScreen* centre = openCentre(Role::Trainer, StatusFilter::unread);
    QVERIFY(centre);
    const int before = centre->model()->rowCount();
    QVERIFY(notify("Baru Saja"));
    // Sent to the window and not to the centre, so the key must find its way to the page being
    // shown.
    QTest::keyClick(m_harness->window(), Qt::Key_F5);
    QTRY_COMPARE(centre->model()->rowCount(), before + 1);
    // The newest notification comes first.
    QCOMPARE(centre->model()->itemAt(0).title, QStringLiteral("Baru Saja"));
}

// A list left on screen while another tab's list loads must not be used: it is disabled, left out
// of the header's count and ignores presses. A reload of the same tab keeps its list in use, as
// its contents still fit the tab.
void TestNotificationCentre::anotherTabsListShowsAsRefreshing()
{
    AnnouncementsScreen* centre = openCentre(Role::Staff, StatusFilter::unread);
    QVERIFY(centre);
    const qint64 unread = centre->model()->unreadCount();
    QVERIFY(unread > 0);
    QCOMPARE(centre->header()->sublineLabel()->text(), NotificationRecords::headerLineOf(unread));
    CardListView* list = centre->list();
    QVERIFY(list->isEnabled());

    // "Semua" is chosen: until its list comes, the unread one under it opens nothing and is not counted.
    QTest::mouseClick(centre->statusTabs().last(), Qt::LeftButton);
    // These checks follow the click with no event loop in between, so the reply cannot have
    // arrived yet and the state in between can be seen.
    QCOMPARE(centre->statusFilter(), StatusFilter::all);
    QCOMPARE(centre->page()->state(), LoadablePage::State::Loading);
    QVERIFY(centre->isListRefreshing());
    QVERIFY(list->isVisibleTo(centre));
    QVERIFY(!list->isEnabled());
    // The header counts 0 although the old list still has unread rows, because they belong to the
    // tab just left.
    QCOMPARE(centre->header()->sublineLabel()->text(), NotificationRecords::headerLineOf(0));
    QVERIFY(!centre->markAllButton()->isEnabled());
    QSignalSpy activated(list, &CardListView::cardActivated);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(centre->model()->index(0, 0)).center());
    // A screen reader's press takes another path than the mouse, so a list closed to clicks is
    // tried this way too; the spy must stay empty for both.
    QVERIFY(ScreenReader::press(QAccessible::queryAccessibleInterface(list)->child(0)));
    QCOMPARE(activated.size(), 0);

    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    QVERIFY(!centre->isListRefreshing());
    QVERIFY(list->isEnabled());
    QVERIFY(centre->model()->rowCount() > 0);
    QCOMPARE(centre->header()->sublineLabel()->text(),
             NotificationRecords::headerLineOf(centre->model()->unreadCount()));
    // The button follows the count, so the check holds whether or not the new list has anything
    // unread.
    QCOMPARE(centre->markAllButton()->isEnabled(), centre->model()->unreadCount() > 0);

    // Loading the same tab again keeps its list usable and counted while it runs.
    QTest::keyClick(m_harness->window(), Qt::Key_F5);
    // The page state is the same Loading as after the tab change; isListRefreshing is what tells
    // the two cases apart.
    QCOMPARE(centre->page()->state(), LoadablePage::State::Loading);
    QVERIFY(!centre->isListRefreshing());
    QVERIFY(list->isEnabled());
    QCOMPARE(centre->header()->sublineLabel()->text(),
             NotificationRecords::headerLineOf(centre->model()->unreadCount()));
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
}

void TestNotificationCentre::failedLoadShowsRetryAndRecovers()
{
    // The management information failing alone fails the whole load (a GET is tried twice).
    QVERIFY(ScreenHarness::injectFault("503", "management-infos", 2));
    // Signs in by hand because openCentre waits for Ready and would give null for a load that is
    // meant to fail. The faults are set before this, as the centre may start loading as soon as it
    // is built.
    m_shell = m_harness->signIn(Role::Staff);
    QVERIFY(m_shell);
    m_shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info));
    QVERIFY(centre);
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Failed));
    StateCard* card = centre->page()->stateCard();
    QVERIFY(card && card->retryButton());
    QCOMPARE(card->retryButton()->text(), QStringLiteral("Coba Lagi"));
    QVERIFY(!card->text().isEmpty());
    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    // The retry must fetch the part that failed as well, not just the notifications.
    QVERIFY(!centre->managementInfos().isEmpty());
}

// The read mark goes to the hub before anything is shown, so when it fails the sheet must stay
// shut and the item must stay unread in the list and on the hub.
void TestNotificationCentre::failedReadMarkOpensNothing()
{
    AnnouncementsScreen* centre = openCentre(Role::Trainee);
    QVERIFY(centre);
    const QJsonObject raw = hubNotification("academy", "meeting_created");
    QVERIFY(!raw.isEmpty());
    const int row = rowOf(centre, raw.value("id").toInteger());
    // Aimed at this notification's own address, so the other requests of the test go through.
    QVERIFY(
        ScreenHarness::injectFault("503", QStringLiteral("notifications/%1/read").arg(raw.value("id").toInteger())));
    // Awaited to the end, so the message and the unread state can be read at once.
    runSync(centre->open(centre->model()->itemAt(row), row));
    QVERIFY(!centre->openSheet());
    QVERIFY(centre->model()->itemAt(row).unread);
    QCOMPARE(MessageBar::of(centre)->kind(), MessageBar::Kind::Failure);
    QVERIFY(!MessageBar::of(centre)->text().isEmpty());
    QVERIFY(!hubSaysRead(raw.value("id").toInteger()));
}

void TestNotificationCentre::hubTextStaysTextAndOnlyWebLinksGetButtons()
{
    // Read as rich text, this would show without its tags and with a plain ampersand, so any label
    // or model role that interprets it fails the comparison.
    const QString title = QStringLiteral("<b>Tebal</b> &amp; <i>miring</i>");
    // Four addresses of which one may become a button: ftp, javascript and file are passed over,
    // while HTTPS counts although written in capitals. The full stop after it ends the sentence
    // and must not end up in the link.
    const QString message =
        QStringLiteral("<u>Penting</u>: ftp://berkas.sarvento.test/a, javascript:alert(1), file:///etc/passwd dan "
                       "HTTPS://aman.sarvento.test/halaman.");
    QVERIFY(!ScreenHarness::hub()
                 .admin({"--notify", ScreenHarness::email(Role::Trainer), "--title", title, "--message", message})
                 .isEmpty());
    AnnouncementsScreen* centre = openCentre(Role::Trainer);
    QVERIFY(centre);
    const QJsonObject raw = hubNotification("hub", "admin_message", title);
    QVERIFY(!raw.isEmpty());
    const int row = rowOf(centre, raw.value("id").toInteger());
    const QModelIndex index = centre->model()->index(row, 0);
    QCOMPARE(index.data(NotificationCardModel::Title).toString(), title);
    QVERIFY(index.data(Qt::AccessibleTextRole).toString().contains(message));

    runSync(centre->open(centre->model()->itemAt(row), row));
    NotificationSheetView* view = centre->openSheet();
    QVERIFY(qobject_cast<NotificationDetailView*>(view));
    for (const char* name : {"sheetTitle", "sheetMessage"}) {
        auto* label = view->findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        // QLabel's default format guesses from the text whether it is markup, so plain text has to
        // be set outright.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(labelText(view, "sheetTitle"), title);
    QCOMPARE(labelText(view, "sheetMessage"), message);
    QCOMPARE(linkLabels(view), QStringList{"Buka tautan → HTTPS://aman.sarvento.test/halaman"});
}

// Takes one view through both layouts, starting wide and then starting narrow. Each resize must
// move or keep the same view object; building a new one would lose its state.
void TestNotificationCentre::wideLayoutFollowsTheWindow()
{
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    m_harness->window()->resize(1440, 800);
    AnnouncementsScreen* centre = openCentre(Role::Leader);
    QVERIFY(centre);
    QTRY_VERIFY(centre->isWide());
    NotificationRecords::NotificationItem plain = NotificationRecords::NotificationItem::fromJson(
        QJsonObject{{"title", "Catatan"}, {"message", "Isi catatan."}, {"source_app", "hrd"}});
    runSync(centre->open(plain));
    // A guarded pointer, so the test can tell that the view outlives each resize and is destroyed
    // when the sheet is closed.
    QPointer<NotificationSheetView> view = centre->openSheet();
    QVERIFY(view);
    QVERIFY(!centre->bottomSheet());

    // Narrower: the same content stays where it is and the list steps aside for it; wider again,
    // both show side by side.
    m_harness->window()->resize(800, 800);
    QTRY_VERIFY(!centre->isWide());
    QTRY_VERIFY(centre->listDetail()->isListAside());
    // An item opened beside the list does not move into a bottom sheet when the window narrows;
    // that form is for one opened while narrow.
    QVERIFY(!centre->bottomSheet());
    QCOMPARE(centre->openSheet(), view.data());
    QTRY_VERIFY(view->isVisible());
    QTRY_VERIFY(view->closeButton()->isVisible());
    // Maps the button into the centre's coordinates to make sure it is within reach and not cut
    // off by the narrower width.
    QVERIFY(centre->rect().contains(QRect(view->closeButton()->mapTo(centre, QPoint()), view->closeButton()->size())));
    m_harness->window()->resize(1440, 800);
    QTRY_VERIFY(centre->isWide());
    QCOMPARE(centre->openSheet(), view.data());
    QVERIFY(!centre->bottomSheet());
    QVERIFY(!centre->listDetail()->isListAside());
    QVERIFY(view->isVisibleTo(centre));

    // Opened on a narrow window it slides up in a sheet; wider again, it goes beside the list.
    centre->closeSheet();
    // Waits for the old view to be destroyed before the narrow half starts, so that the view found
    // next is a new one.
    QTRY_VERIFY(!view);
    m_harness->window()->resize(800, 800);
    QTRY_VERIFY(!centre->isWide());
    runSync(centre->open(plain));
    QTRY_VERIFY(centre->bottomSheet());
    QPointer<NotificationSheetView> slid = centre->openSheet();
    QVERIFY(slid && centre->bottomSheet()->isAncestorOf(slid));
    QTRY_VERIFY(showsWhole(centre->bottomSheet(), slid->closeButton()));
    m_harness->window()->resize(1440, 800);
    QTRY_VERIFY(centre->isWide());
    // The view moves out of the sheet and must survive it: the sheet goes away in the next check
    // while this pointer stays valid.
    QCOMPARE(centre->openSheet(), slid.data());
    QTRY_VERIFY(!centre->bottomSheet());
    QVERIFY(slid->isVisibleTo(centre));
}

void TestNotificationCentre::screenReaderReachesCardsAndEntries()
{
    AnnouncementsScreen* centre = openCentre(Role::Staff);
    QVERIFY(centre);
    QVERIFY(!centre->managementInfos().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    QCOMPARE(TabStops::problems(centre), QString());

    // The list is a list of the notifications as they show, each named and pressed like a click.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(centre->findChild<CardListView*>());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    // One accessible child per model row, so a child's index can be used as a row number below.
    QCOMPARE(list->childCount(), centre->model()->rowCount());
    for (int row = 0; row < list->childCount(); ++row) {
        QCOMPARE(list->child(row)->text(QAccessible::Name),
                 centre->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
    }
    QJsonObject info = hubNotification("hub", "management_info", "Promo Akhir Tahun Cabang");
    // An earlier test may have opened this notification already, so a read one will do; the press
    // is what is checked here, not the mark.
    if (info.isEmpty()) {
        info = hubNotification("hub", "management_info", "Promo Akhir Tahun Cabang", false);
    }
    const int row = rowOf(centre, info.value("id").toInteger());
    QVERIFY(row >= 0);
    QSignalSpy activated(centre->findChild<CardListView*>(), &CardListView::cardActivated);
    QVERIFY(ScreenReader::press(list->child(row)));
    QCOMPARE(activated.size(), 1);
    // The signal's first argument is the model index, and its row shows that the press reached the
    // card that was asked for.
    QCOMPARE(activated.first().first().value<QModelIndex>().row(), row);
    QTRY_VERIFY(qobject_cast<ManagementInfoView*>(centre->openSheet()));

    // An "Info Manajemen" card is a button that opens its information.
    const QString title = centre->managementInfos().first().title;
    QAccessibleInterface* card = nullptr;
    for (QAccessibleInterface* button : ScreenReader::withRole(centre, QAccessible::Button)) {
        if (button->text(QAccessible::Name) == title) {
            card = button;
        }
    }
    QVERIFY(card);
    // Goes from the accessible object back to its widget, so that the signal a mouse click would
    // send can be watched.
    auto* widget = qobject_cast<TappableCard*>(card->object());
    QVERIFY(widget);
    QSignalSpy clicked(widget, &TappableCard::clicked);
    QVERIFY(ScreenReader::press(card));
    QCOMPARE(clicked.size(), 1);
    QTRY_VERIFY(qobject_cast<ManagementInfoView*>(centre->openSheet()));
}

// A task that waits for a load must not be left hanging when the centre it waits on is destroyed,
// nor go on to use it.
void TestNotificationCentre::toastForACentreThatGoesWhileLoadingEnds()
{
    QVERIFY(m_harness->signIn(Role::Staff));
    const QJsonObject raw = hubNotification("hub", "management_info");
    QVERIFY(!raw.isEmpty());
    // A centre of its own, still loading when a toast asks it to open a notification.
    auto* centre = new AnnouncementsScreen;
    QCOMPARE(centre->page()->state(), LoadablePage::State::Loading);
    QCoro::Task<> opening = centre->openFromToast(NotificationRecords::NotificationItem::fromJson(raw));
    // Shows that the call is really waiting; if it had finished already, the deletion below would
    // test nothing.
    QVERIFY(!opening.isReady());
    // It goes before the load settles: the wait ends with it, nothing is opened and nothing waits on.
    delete centre;
    // Ready at once, without the event loop running, so it is the deletion itself that ends the
    // wait.
    QVERIFY(opening.isReady());
    // Gives replies still on their way time to arrive, so one that would touch the deleted centre
    // does so while the test is still running.
    QTest::qWait(100);
    QVERIFY(opening.isReady());
}

QTEST_MAIN(TestNotificationCentre)
#include "tst_notification_centre.moc"
