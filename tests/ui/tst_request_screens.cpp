/*
 * Drives the activity tab, the request detail, its decision dialogs and the web page with
 * simulated clicks and keys, then compares what the widgets show with what ApiService returns from
 * the same hub. A test usually signs in through openActivity, opens a card through openDetail and
 * decides through pressApprove or the reject button. The hub is started once, and its data
 * outlives a harness: a request approved in one session is still approved in the next. The harness
 * is rebuilt for every test, while the URL opener is shared and reset in init.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "desktop_services.h"
#include "json_reader.h"
#include "kit/button.h"
#include "kit/card_list_view.h"
#include "kit/chip.h"
#include "kit/drop_down.h"
#include "kit/form_field.h"
#include "kit/key_value_line.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/network_image.h"
#include "kit/notice_box.h"
#include "kit/state_card.h"
#include "kit/tone_colors.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/attachment_tile.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/web/web_view_screen.h"
#include "session/shell_rules.h"
#include "tab_stops.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Role = ScreenHarness::Role;

namespace {

// Keeps the model's order and adds an empty entry for a card without a ticket, so a position in
// this list is also the card's row. indexOf and the approval chain rely on that, and comparisons
// with ticketsOf check order as well as content.
QStringList tickets(const RequestCardModel* model)
{
    QStringList tickets;
    for (const RequestRecords::RequestCard& card : model->cards()) {
        tickets.append(card.ticket);
    }
    return tickets;
}

// The same list built from the hub's raw items. An item without ticket_no gives an empty string
// instead of being skipped, so the lengths still match the model's.
QStringList ticketsOf(const QList<QJsonObject>& items)
{
    QStringList tickets;
    for (const QJsonObject& item : items) {
        tickets.append(item.value(QStringLiteral("ticket_no")).toString());
    }
    return tickets;
}

// An unknown ticket gives row -1 and with it an invalid index, which openDetail checks for. With
// duplicate tickets the first card wins.
QModelIndex indexOf(const RequestCardModel* model, const QString& ticket)
{
    const QStringList all = tickets(model);
    return model->index(int(all.indexOf(ticket)), 0);
}

// The value of the line with the key, anywhere on the screen; empty when there is none.
QStringList valuesOf(const QWidget* screen, const QString& key)
{
    QStringList values;
    for (const KeyValueLine* line : screen->findChildren<KeyValueLine*>()) {
        // isVisibleTo asks whether the line would show if the screen did, so a line in a hidden
        // section is left out even when the screen itself is not on display.
        if (line->key() == key && line->isVisibleTo(screen)) {
            values.append(line->value());
        }
    }
    return values;
}

// Texts of the labels not hidden within the screen, at any depth. Tests use it with contains(), so
// the order of the labels does not matter.
QStringList visibleTexts(const QWidget* screen)
{
    QStringList texts;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->isVisibleTo(screen) && !label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Searches at any depth and compares the whole text, so a button whose text changes while busy is
// no longer found under its old one. Null when there is no match.
QPushButton* buttonOf(const QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// The activity tab, the request detail and the decisions, through the widgets against the real hub.
class TestRequestScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void activityTabPerRole_data();
    void activityTabPerRole();
    void filtersSendTheirQuery();
    void screenReaderOpensARequest();
    void failedLoadShowsRetryAndRecovers();
    void ticketCanBeCopied();
    void cardWithoutTicketShowsADash();
    void cardsEndWithTheStatusAndAChevron();
    void detailShowsSectionsAndAttachments();
    void webPageHandsTheAddressToTheBrowser();
    void dismissedDialogsSendNothing();
    // Qt Test runs slots in the order declared here. From this one on, tests decide requests and
    // the hub keeps the result. The last test takes whichever request waits first, so it must stay
    // behind those that need a particular request still undecided.
    void approvalChainThroughTheWidgets();
    void rejectionEndsTheRequestWithItsNote();
    void secondPressSendsOneApproval();

private:
    // These helpers return null on failure instead of using QVERIFY, whose plain return does not
    // compile in a function with a result. Callers verify the pointer before they use it.
    RequestsScreen* openActivity(Role role);
    RequestDetailScreen* openDetail(RequestsScreen* activity, RequestCardModel* model, const QString& ticket);
    ApprovalDialog* pressApprove(RequestDetailScreen* detail);
    // The ticket of the first request of the role's own list whose status and type match.
    QString ownTicket(Role role, const QString& status, const QString& type);

    // Owns the window and the session of the running test. The approval chain replaces it midway
    // to sign in as somebody else.
    std::unique_ptr<ScreenHarness> m_harness;
    // DesktopServices is given the address of this member, so it has to live as long as the test
    // object and not just for one test.
    RecordingUrlOpener m_opener;
};

// Runs once before the tests. A QVERIFY that fails here makes Qt Test skip all of them, so none
// runs without a hub.
void TestRequestScreens::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    DesktopServices::setUrlOpener(&m_opener);
}

// Runs before every test and every data row. The opener is shared and some tests switch it to
// failing, so both its record and its result are set back here.
void TestRequestScreens::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_opener.opened.clear();
    m_opener.succeeds = true;
}

// Runs after a failed test too, so a window or dialog left open by an early return does not reach
// the next test.
void TestRequestScreens::cleanup()
{
    m_harness.reset();
}

// Signs in, switches to the activity tab and returns once its page is Ready. Callers read the
// models straight away, so returning earlier would let them compare lists that are still loading.
RequestsScreen* TestRequestScreens::openActivity(Role role)
{
    StaffMainShell* shell = m_harness->signIn(role);
    if (!shell) {
        return nullptr;
    }
    shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(shell->page(ShellTab::Activity));
    if (!activity || !ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return activity;
}

// Opens the card with the ticket and waits until the detail has loaded. The model says which list
// the card is looked up in, the waiting requests or the user's own.
RequestDetailScreen* TestRequestScreens::openDetail(RequestsScreen* activity, RequestCardModel* model,
                                                    const QString& ticket)
{
    const QModelIndex index = indexOf(model, ticket);
    if (!index.isValid()) {
        // Lists the tickets the model does hold, since the caller's QVERIFY would report no more
        // than a null pointer.
        qWarning("no card for %s among %s", qPrintable(ticket), qPrintable(tickets(model).join(u',')));
        return nullptr;
    }
    activity->openDetail(index);
    // Read right after openDetail without waiting: the detail screen has to be in place at once,
    // and only its content may arrive later.
    auto* detail = qobject_cast<RequestDetailScreen*>(activity->listDetail()->detail());
    if (!detail || !ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return detail;
}

// Presses the button and polls until a dialog exists, because it need not be there when the click
// returns. The search covers the whole window, as the dialog need not be a child of the detail
// screen. Null when none appears before qWaitFor gives up.
ApprovalDialog* TestRequestScreens::pressApprove(RequestDetailScreen* detail)
{
    QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
    ApprovalDialog* dialog = nullptr;
    const bool shown =
        QTest::qWaitFor([&] { return (dialog = m_harness->window()->findChild<ApprovalDialog*>()) != nullptr; });
    return shown ? dialog : nullptr;
}

// Signs in through the API, without any screen, and the list call after it names no user but
// relies on that sign-in. Tests therefore call this before openActivity, which signs in the role
// under test. An empty result means that no request matches.
QString TestRequestScreens::ownTicket(Role role, const QString& status, const QString& type)
{
    const QString email = ScreenHarness::email(role);
    runSync(ApiService::login(email, ScreenHarness::hub().password(email)));
    for (const QJsonObject& item : runSync(ApiService::myHelpdeskRequests(QStringLiteral("all")))) {
        if (item.value(QStringLiteral("status")).toString() == status &&
            item.value(QStringLiteral("request_type")).toString() == type) {
            return item.value(QStringLiteral("ticket_no")).toString();
        }
    }
    return {};
}

void TestRequestScreens::activityTabPerRole_data()
{
    // "waits" says whether the role has requests to decide, "files" whether it may create requests
    // of its own.
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<bool>("files");
    QTest::newRow("staff") << Role::Staff << false << true;
    QTest::newRow("area manager") << Role::Leader << true << true;
    QTest::newRow("hrd") << Role::Hrd << true << true;
    // No employee record: no tiles that could only end in the hub's refusal, and the reason instead.
    QTest::newRow("without staff profile") << Role::Evaluator << false << false;
}

void TestRequestScreens::activityTabPerRole()
{
    QFETCH(Role, role);
    QFETCH(bool, waits);
    QFETCH(bool, files);
    RequestsScreen* activity = openActivity(role);
    QVERIFY(activity);
    // The tiles and the notice exclude each other: a role that may file sees the tiles, one that
    // may not sees the notice.
    QCOMPARE(activity->createTiles()->isVisibleTo(activity), files);
    QCOMPARE(activity->noStaffProfileNotice()->isVisibleTo(activity), !files);
    QVERIFY(activity->noStaffProfileNotice()->text().contains(
        QStringLiteral("Profil staff belum terhubung. Hubungi HRD.")));

    // Asked from the hub after the screen has loaded and within the same sign-in, so the expected
    // lists are the signed-in role's. No ticket is written into the test.
    const QJsonObject dashboard = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    const QList<QJsonObject> waiting = Json::mapList(dashboard.value(QStringLiteral("need_action_requests")));
    const QList<QJsonObject> own = runSync(ApiService::myHelpdeskRequests(QStringLiteral("all")));
    QCOMPARE(tickets(activity->needActionModel()), ticketsOf(waiting));
    QCOMPARE(tickets(activity->ownModel()), ticketsOf(own));
    // Checks the hub's data against the row first. Without it, an empty waiting list would make
    // the comparison of tickets pass for a manager without testing anything.
    QCOMPARE(!waiting.isEmpty(), waits);
    QCOMPARE(activity->needActionList()->isVisibleTo(activity), waits);
    QCOMPARE(activity->findChild<QWidget*>(QStringLiteral("needActionTitle"))->isVisibleTo(activity), waits);
    QCOMPARE(activity->findChild<QWidget*>(QStringLiteral("noOwnRequests"))->isVisibleTo(activity), own.isEmpty());
    // Waiting cards are amber whatever their status.
    for (const RequestRecords::RequestCard& card : activity->needActionModel()->cards()) {
        // Compares the tone the model holds. How a tone becomes a colour on the card is checked in
        // cardsEndWithTheStatusAndAChevron.
        QCOMPARE(card.tone, Tone::warning);
    }
}

void TestRequestScreens::screenReaderOpensARequest()
{
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    // Keyboard focus needs an active window, so the check of the tab stops waits for it.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    // Comparing text instead of a bare condition makes QCOMPARE print the problems found when the
    // check fails.
    QCOMPARE(TabStops::problems(activity), QString());
    // Both lists are lists of named requests; pressing one opens it as a click does.
    for (CardListView* view : {activity->needActionList(), activity->ownList()}) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(list->role(), QAccessible::List);
        // One accessible child per row: a further child, such as a header, would shift the rows
        // compared below.
        QCOMPARE(list->childCount(), view->model()->rowCount());
        for (int row = 0; row < list->childCount(); ++row) {
            QCOMPARE(list->child(row)->text(QAccessible::Name),
                     view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        }
    }
    QAccessibleInterface* waiting = QAccessible::queryAccessibleInterface(activity->needActionList())->child(0);
    QVERIFY(waiting);
    QVERIFY(ScreenReader::press(waiting));
    RequestDetailScreen* detail = nullptr;
    // The detail opens some time after the press returns, so the pointer is fetched again until
    // the cast succeeds.
    QTRY_VERIFY((detail = qobject_cast<RequestDetailScreen*>(activity->listDetail()->detail())) != nullptr);
    // The card's id is optional, so the screen's id is wrapped to match. A card without an id
    // would fail here instead of comparing equal to some default number.
    QCOMPARE(std::optional<qint64>(detail->requestId()), activity->needActionModel()->cards().first().id);
}

void TestRequestScreens::filtersSendTheirQuery()
{
    RequestsScreen* activity = openActivity(Role::Staff);
    QVERIFY(activity);
    const QList<Chip*> chips = activity->findChildren<Chip*>();
    QCOMPARE(chips.size(), 4);
    // The order matters at the end: "all" comes last, and its chip is the first in the strip, so
    // the check after the loop presses a chip that is already chosen.
    for (const QString key : {"active", "done", "rejected", "all"}) {
        Chip* chip = *std::find_if(chips.cbegin(), chips.cend(),
                                   [&key](Chip* c) { return c->property("statusKey").toString() == key; });
        // The spy has to exist before the click, or a load that settles quickly would be missed.
        QSignalSpy settled(activity->page(), &LoadablePage::settled);
        QTest::mouseClick(chip, Qt::LeftButton);
        // The filter and the chip change at once with the click, before the answer arrives, so
        // both are checked ahead of the wait.
        QCOMPARE(activity->statusFilter(), key);
        QVERIFY(chip->isChecked());
        QVERIFY(settled.wait(15000));
        const QList<QJsonObject> expected = runSync(ApiService::myHelpdeskRequests(key));
        // Two empty lists would compare equal and prove nothing, so the hub must have a request
        // for every filter. The key is printed to tell which one had none.
        QVERIFY2(!expected.isEmpty(), qPrintable(key));
        QCOMPARE(tickets(activity->ownModel()), ticketsOf(expected));
    }
    // The chip already chosen loads nothing.
    QSignalSpy states(activity->page(), &LoadablePage::stateChanged);
    QTest::mouseClick(chips.first(), Qt::LeftButton);
    // Gives an unwanted reload time to show itself. Counting right after the click could miss one
    // that starts from the event loop.
    QTest::qWait(200);
    QCOMPARE(states.count(), 0);
    QVERIFY(chips.first()->isChecked());
}

void TestRequestScreens::failedLoadShowsRetryAndRecovers()
{
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    // Kept to show after the retry that the same requests are back, not merely that the page
    // became Ready again.
    const QStringList before = tickets(activity->needActionModel());
    // The fault is placed after the first load has succeeded and before F5, so the reload meets it
    // and not the sign-in. It must be used up when the retry button is pressed, as that load is
    // expected to succeed.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("helpdesk/my-requests"), 2));
    QTest::keyClick(activity->page(), Qt::Key_F5);
    QVERIFY(ScreenHarness::waitFor(activity->page(), LoadablePage::State::Failed));
    StateCard* card = activity->page()->stateCard();
    QVERIFY(card && card->retryButton());
    QCOMPARE(card->retryButton()->text(), QStringLiteral("Coba Lagi"));
    QVERIFY(!card->text().isEmpty());
    // The header, the new-request panel and the filter stay usable.
    QVERIFY(activity->findChild<QWidget*>(QStringLiteral("createRequestPanel"))->isVisibleTo(activity));
    QVERIFY(activity->findChild<QWidget*>(QStringLiteral("statusFilterStrip"))->isVisibleTo(activity));
    // A failed reload hides the content it had loaded before, so the state card stands in its
    // place and not beside old requests.
    QVERIFY(!activity->page()->content()->isVisibleTo(activity));

    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    QVERIFY(ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready));
    QCOMPARE(tickets(activity->needActionModel()), before);
}

void TestRequestScreens::ticketCanBeCopied()
{
    RequestsScreen* activity = openActivity(Role::Staff);
    QVERIFY(activity);
    CardListView* list = activity->ownList();
    list->setFocus();
    // The second row on purpose: copying the first card whatever is selected would otherwise pass
    // unnoticed.
    list->setCurrentIndex(activity->ownModel()->index(1, 0));
    QTest::keySequence(list, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), activity->ownModel()->cards().at(1).ticket);
}

void TestRequestScreens::cardWithoutTicketShowsADash()
{
    RequestsScreen* activity = openActivity(Role::Staff);
    QVERIFY(activity);
    // Replaces the loaded cards with one built from an item that lacks ticket_no, so the test
    // needs no such request in the hub.
    activity->ownModel()->setCards({RequestRecords::RequestCard::fromItem(
        QJsonDocument::fromJson(R"({"id":1,"type_label":"PIT","status":"done"})").object(), false)});
    const QModelIndex card = activity->ownModel()->index(0, 0);
    QCOMPARE(card.data(CardRoles::Subtitle).toString(), QStringLiteral("-"));
    QCOMPARE(card.data(Qt::AccessibleTextRole).toString(), QStringLiteral("PIT, -, done"));
    // The dash is for display and for the screen reader. The Ticket role stays empty, which lets
    // the copy shortcut tell a missing ticket from a real one.
    QCOMPARE(card.data(RequestCardModel::Ticket).toString(), QString());

    // A known text goes in first, so the test can tell that copying left the clipboard alone and
    // wrote neither a dash nor an empty string.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    CardListView* list = activity->ownList();
    list->setFocus();
    list->setCurrentIndex(card);
    QTest::keySequence(list, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestRequestScreens::cardsEndWithTheStatusAndAChevron()
{
    RequestsScreen* activity = openActivity(Role::Staff);
    QVERIFY(activity);
    // As narrow as the list beside a detail.
    m_harness->window()->resize(1400, 900);
    CardListView* list = activity->ownList();
    // The new width reaches the list through the layout once events are handled, so it is polled
    // and not read straight after the resize.
    QTRY_VERIFY(list->width() <= ListDetailLayout::listMaximumWidth);
    const QList<RequestRecords::RequestCard>& cards = activity->ownModel()->cards();
    QVERIFY(cards.size() >= 3);
    for (int row = 0; row < cards.size(); ++row) {
        const QModelIndex index = activity->ownModel()->index(row, 0);
        QStyleOptionViewItem option;
        // The option carries the rectangle and font of the view itself, so parts() gives the
        // geometry of the card on screen without painting it.
        option.rect = list->visualRect(index);
        option.font = list->font();
        const CardDelegate::Parts parts = list->cardDelegate()->parts(option, index);
        const QString status = cards[row].status;
        // The status is the column's last line, whole, in the card's colour; no pill cuts it.
        QCOMPARE(parts.statusText, status);
        QCOMPARE(index.data(CardRoles::StatusColor).value<QColor>(), ToneColors::color(cards[row].tone));
        // The line above the status depends on the card: the caption when it has a branch,
        // otherwise the subtitle. Comparing with the caption in both cases would measure against a
        // line that is not filled.
        const QRectF above = cards[row].branch.isEmpty() ? parts.subtitle : parts.caption;
        QVERIFY(parts.status.top() >= above.bottom());
        QCOMPARE(parts.status.left(), parts.title.left());
        QVERIFY(parts.card.contains(parts.status));
        QVERIFY(parts.badge.isEmpty());
        // A chevron at the card's end says it opens.
        QVERIFY(!parts.chevron.isEmpty());
        QVERIFY(parts.chevron.left() > parts.status.right());
        QVERIFY(parts.card.right() - parts.chevron.right() < 20);
    }
}

void TestRequestScreens::detailShowsSectionsAndAttachments()
{
    // Looked up before the screen opens, because ownTicket signs in by itself.
    const QString ticket = ownTicket(Role::Staff, QStringLiteral("waiting_area_manager"), QStringLiteral("pit"));
    RequestsScreen* activity = openActivity(Role::Staff);
    QVERIFY(activity);
    RequestDetailScreen* detail = openDetail(activity, activity->ownModel(), ticket);
    QVERIFY(detail);
    QCOMPARE(detail->title(), QStringLiteral("Detail Pengajuan"));
    // Compares the whole list, so a second visible line with the same key fails as much as a wrong
    // value does.
    QCOMPARE(valuesOf(detail, QStringLiteral("Jumlah Diajukan")), QStringList{QStringLiteral("Rp 10.000.000")});
    QCOMPARE(valuesOf(detail, QStringLiteral("Tenor Cicilan")), QStringList{QStringLiteral("12 Bulan")});
    QCOMPARE(valuesOf(detail, QStringLiteral("Jaminan")), QStringList{QStringLiteral("BPKB mobil")});
    QVERIFY(visibleTexts(detail).contains(QStringLiteral("Rekening Pencairan")));
    // The requester decides nothing on their own request.
    QVERIFY(!detail->approveButton()->isVisibleTo(detail));
    QVERIFY(!detail->rejectButton()->isVisibleTo(detail));
    QVERIFY(visibleTexts(detail).contains(QStringLiteral("Diajukan")));

    const QList<AttachmentTile*> tiles = detail->findChildren<AttachmentTile*>();
    QCOMPARE(tiles.size(), 2);
    // The two tiles may come in either order, and a thumbnail marks the picture. If tiles[1] has
    // it, photo is tiles[1] and letter is tiles[0]. The two checks below fail when neither tile or
    // both have one.
    AttachmentTile* photo = tiles[0]->thumbnail() ? tiles[0] : tiles[1];
    AttachmentTile* letter = photo == tiles[0] ? tiles[1] : tiles[0];
    QVERIFY(photo->thumbnail());
    QVERIFY(!letter->thumbnail());
    // The thumbnail comes without the sign-in token, from the signed address.
    QTRY_COMPARE_WITH_TIMEOUT(photo->thumbnail()->state(), NetworkImage::State::Loaded, 15000);

    QTest::keyClick(letter, Qt::Key_Return);
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(letter->attachment().url)});
    // The opener still records the address but now reports failure, so the count goes from 1 to 2
    // while the message bar shows the error.
    m_opener.succeeds = false;
    // The tile may lie below the visible part of the page, and a mouse click has to land on it.
    detail->page()->ensureWidgetVisible(letter);
    QTest::mouseClick(letter, Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 2);
    QCOMPARE(MessageBar::of(detail)->text(), QStringLiteral("Attachment tidak bisa dibuka."));
    QCOMPARE(MessageBar::of(detail)->kind(), MessageBar::Kind::Failure);

    // A picture opens in the preview instead of the browser.
    detail->page()->ensureWidgetVisible(photo);
    QTest::mouseClick(photo, Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 2);
    auto* preview = m_harness->window()->findChild<Overlay*>(QStringLiteral("imagePreview"));
    QVERIFY(preview && preview->isOpen());
    // Sent to whatever has the focus, as a real key press would be, so this also needs the preview
    // to have taken the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closing may delete the overlay while the next line polls it. QPointer turns null then, and
    // null counts as closed.
    const QPointer<Overlay> watched(preview);
    QTRY_VERIFY(!watched || !watched->isOpen());
}

void TestRequestScreens::webPageHandsTheAddressToTheBrowser()
{
    // A plain screen at the bottom of the stack, without signing in. The web pages below are
    // pushed on top of it.
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    auto* page =
        m_harness->push(new WebViewScreen(QStringLiteral("Helpdesk"), QStringLiteral("https://hub.example/app")));
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    // A second press opens the address again: the button does not lock itself after the first.
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 2);
    QCOMPARE(m_opener.opened.first(), QUrl(QStringLiteral("https://hub.example/app")));

    // The title bar's action does the same.
    m_opener.succeeds = false;
    auto* action = m_harness->window()->findChild<QToolButton*>(QStringLiteral("openInBrowserAction"));
    QVERIFY(action);
    QTRY_VERIFY(action->isVisibleTo(m_harness->window()));
    QCOMPARE(action->accessibleName(), QStringLiteral("Buka di browser"));
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 3);
    QCOMPARE(MessageBar::of(page)->text(), QStringLiteral("Link tidak dapat dibuka."));

    // Without an address, a press neither opens anything nor reports an error.
    auto* without = m_harness->push(new WebViewScreen(QStringLiteral("Kosong"), std::nullopt));
    QTRY_VERIFY(without->openButton()->isVisible());
    QTest::qWait(50);
    // A marker already in the message bar shows that the press changed nothing. With an empty bar,
    // a message cleared by the press would go unnoticed.
    MessageBar::of(without)->showMessage(QStringLiteral("penanda"));
    QTest::mouseClick(without->openButton(), Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 3);
    QCOMPARE(MessageBar::of(without)->text(), QStringLiteral("penanda"));
    // An address that is not one says so.
    auto* broken = m_harness->push(new WebViewScreen(QStringLiteral("Rusak"), QStringLiteral("http://[::1")));
    // The opener would succeed now, so the error below must come from the address itself. Its
    // bracket is never closed, QUrl cannot parse it, and the opener's count stays at 3.
    m_opener.succeeds = true;
    QTRY_VERIFY(broken->openButton()->isVisible());
    QTest::qWait(50);
    QTest::mouseClick(broken->openButton(), Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 3);
    QCOMPARE(MessageBar::of(broken)->text(), QStringLiteral("Link tidak dapat dibuka."));
}

void TestRequestScreens::dismissedDialogsSendNothing()
{
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    const QString ticket = tickets(activity->needActionModel()).value(0);
    RequestDetailScreen* detail = openDetail(activity, activity->needActionModel(), ticket);
    QVERIFY(detail);
    QVERIFY(detail->approveButton()->isVisibleTo(detail));
    // Status and log of the request as the hub holds them, compared again at the end. That catches
    // a decision sent unseen, which the widgets alone might not show.
    const QJsonObject before = runSync(ApiService::helpdeskRequestDetail(detail->requestId())).value("data").toObject();

    ApprovalDialog* dialog = pressApprove(detail);
    QVERIFY(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const QPointer<ApprovalDialog> watched(dialog);
    QTRY_VERIFY(!watched || !watched->isOpen());
    QVERIFY(!detail->isBusy());
    QVERIFY(detail->approveButton()->isEnabled());

    // A note of blanks is no note: the dialog says so under it and stays open; "Batal" then sends nothing.
    QTest::mouseClick(detail->rejectButton(), Qt::LeftButton);
    RejectDialog* reject = nullptr;
    QTRY_VERIFY((reject = m_harness->window()->findChild<RejectDialog*>()) != nullptr);
    QTest::keyClicks(reject->noteInput(), QStringLiteral("   "));
    QTest::mouseClick(reject->findChild<QPushButton*>(QStringLiteral("confirmRejectButton")), Qt::LeftButton);
    // Leaves time for a dialog that wrongly accepted the blanks to close, so that isOpen() below
    // means something.
    QTest::qWait(100);
    QVERIFY(reject->isOpen());
    QCOMPARE(reject->noteField()->error(), QStringLiteral("Catatan reject wajib diisi."));
    QVERIFY(visibleTexts(reject).contains(QStringLiteral("Catatan reject wajib diisi.")));
    // The focus goes back to the field and the error becomes its accessible description, so a
    // screen reader user hears what is missing.
    QCOMPARE(QApplication::focusWidget(), reject->noteInput());
    QCOMPARE(reject->noteInput()->accessibleDescription(), QStringLiteral("Catatan reject wajib diisi."));
    QVERIFY(!detail->isBusy());
    // Typing a note takes the error away.
    QTest::keyClicks(reject->noteInput(), QStringLiteral("x"));
    QCOMPARE(reject->noteField()->error(), QString());
    QTest::mouseClick(buttonOf(reject, QStringLiteral("Batal")), Qt::LeftButton);
    const QPointer<RejectDialog> closing(reject);
    QTRY_VERIFY(!closing || !closing->isOpen());
    QVERIFY(!detail->isBusy());

    const QJsonObject after = runSync(ApiService::helpdeskRequestDetail(detail->requestId())).value("data").toObject();
    QCOMPARE(after.value("status"), before.value("status"));
    // An approval adds a log entry, so an unchanged number shows that none was recorded even if
    // the status looked the same.
    QCOMPARE(after.value("logs").toArray().size(), before.value("logs").toArray().size());
}

void TestRequestScreens::approvalChainThroughTheWidgets()
{
    const QString ticket = ownTicket(Role::Staff, QStringLiteral("waiting_area_manager"), QStringLiteral("pit"));
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    RequestDetailScreen* detail = openDetail(activity, activity->needActionModel(), ticket);
    QVERIFY(detail);

    ApprovalDialog* dialog = pressApprove(detail);
    QVERIFY(dialog);
    QLineEdit* amount = dialog->textInput(QStringLiteral("approved_amount"));
    QLineEdit* deduction = dialog->textInput(QStringLiteral("approved_deduction_amount"));
    DropDown* tenor = dialog->dropDown(QStringLiteral("approved_tenor_months"));
    QVERIFY(amount && deduction && tenor);
    QCOMPARE(amount->text(), QStringLiteral("Rp 10.000.000"));
    QCOMPARE(tenor->value().toString(), QStringLiteral("12"));
    // The deduction the dialog opened with, kept to prove that typing a new amount really
    // recalculated it.
    const QString hubDeduction = deduction->text();

    amount->selectAll();
    // The field formats while typing, and the deduction follows as amount divided by months,
    // rounded to whole rupiah: 8,000,000 / 12 = 666,666.67, shown as Rp 666.667.
    QTest::keyClicks(amount, QStringLiteral("8000000"));
    QCOMPARE(amount->text(), QStringLiteral("Rp 8.000.000"));
    QCOMPARE(deduction->text(), QStringLiteral("Rp 666.667"));
    QVERIFY(hubDeduction != deduction->text());
    tenor->setFocus();
    const int tenMonths = tenor->findData(QStringLiteral("10"));
    QVERIFY(tenMonths >= 0);
    tenor->setCurrentIndex(tenMonths);
    // Qt emits activated when a user picks an entry, not when code calls setCurrentIndex, so the
    // test emits it itself. The deduction then becomes 8,000,000 / 10 = 800,000.
    Q_EMIT tenor->activated(tenMonths);
    QCOMPARE(deduction->text(), QStringLiteral("Rp 800.000"));

    // Created before the decision is sent, because the list may reload before the detail has
    // finished. The check further down accepts a signal already counted or waits for one.
    QSignalSpy reloaded(activity->page(), &LoadablePage::settled);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("continueApproveButton")), Qt::LeftButton);
    // Busy starts within the click itself, so there is no moment in which a second decision could
    // be pressed.
    QVERIFY(detail->isBusy());
    QCOMPARE(detail->approveButton()->text().trimmed(), QStringLiteral("Memproses..."));
    QVERIFY(!detail->rejectButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isBusy(), 15000);
    QCOMPARE(MessageBar::of(detail)->text(), QStringLiteral("Pengajuan berhasil disetujui."));
    QCOMPARE(MessageBar::of(detail)->kind(), MessageBar::Kind::Success);
    QCOMPARE(valuesOf(detail, QStringLiteral("Nominal Disetujui")), QStringList{QStringLiteral("Rp 8.000.000")});
    // Uses contains() because the key may appear on more than one line, such as the 12 months
    // asked for and the 10 approved.
    QVERIFY(valuesOf(detail, QStringLiteral("Tenor Cicilan")).contains(QStringLiteral("10 Bulan")));
    QVERIFY(!detail->approveButton()->isVisibleTo(detail));
    // The list behind reloads through the change callback.
    QVERIFY(reloaded.count() > 0 || reloaded.wait(15000));
    QVERIFY(!tickets(activity->needActionModel()).contains(ticket));

    // HRD gives the final step with what the manager approved.
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();
    RequestsScreen* hrdActivity = openActivity(Role::Hrd);
    QVERIFY(hrdActivity);
    RequestDetailScreen* final = openDetail(hrdActivity, hrdActivity->needActionModel(), ticket);
    QVERIFY(final);
    ApprovalDialog* finalDialog = pressApprove(final);
    QVERIFY(finalDialog);
    // The manager's 8,000,000 and not the 10,000,000 first asked for: the form starts from the
    // previous step's result.
    QCOMPARE(finalDialog->textInput(QStringLiteral("approved_amount"))->text(), QStringLiteral("Rp 8.000.000"));
    // Return in a field confirms the dialog, just as its button did for the manager.
    QTest::keyClick(finalDialog->textInput(QStringLiteral("approved_amount")), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(MessageBar::of(final)->text(), QStringLiteral("Pengajuan berhasil disetujui."), 15000);
    QCOMPARE(valuesOf(final, QStringLiteral("Nominal Dikirim")), QStringList{QStringLiteral("Rp 8.000.000")});

    // The staff member sees it done.
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();
    RequestsScreen* staff = openActivity(Role::Staff);
    QVERIFY(staff);
    staff->changeStatus(QStringLiteral("done"));
    QVERIFY(ScreenHarness::waitFor(staff->page(), LoadablePage::State::Ready));
    // The page may still be Ready from the load before the filter changed, so the model is polled
    // until the ticket turns up.
    QTRY_VERIFY(tickets(staff->ownModel()).contains(ticket));
    const auto card = staff->ownModel()->cards().at(tickets(staff->ownModel()).indexOf(ticket));
    QCOMPARE(card.tone, Tone::success);
}

void TestRequestScreens::rejectionEndsTheRequestWithItsNote()
{
    // Another request type than the one the approval chain uses up, so that this request is still
    // waiting here.
    const QString ticket =
        ownTicket(Role::Staff, QStringLiteral("waiting_area_manager"), QStringLiteral("kasbon_product"));
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    RequestDetailScreen* detail = openDetail(activity, activity->needActionModel(), ticket);
    QVERIFY(detail);
    QTest::mouseClick(detail->rejectButton(), Qt::LeftButton);
    RejectDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_harness->window()->findChild<RejectDialog*>()) != nullptr);
    const QString note = QStringLiteral("Stok <b>masih ada</b> di gudang");
    // The blanks around the note are trimmed before it is sent: the checks below expect the note
    // without them. Those inside it stay.
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(), QStringLiteral("  ") + note + QStringLiteral("  "));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmRejectButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isBusy(), 15000);
    QCOMPARE(MessageBar::of(detail)->text(), QStringLiteral("Pengajuan berhasil ditolak."));
    // The rejection succeeded, but its message has the failure look, unlike the one after an
    // approval.
    QCOMPARE(MessageBar::of(detail)->kind(), MessageBar::Kind::Failure);
    // The note, markup and all, shows as typed in the summary and the history.
    QCOMPARE(valuesOf(detail, QStringLiteral("Alasan Reject")), QStringList{note});
    QVERIFY(visibleTexts(detail).contains(note));
    for (const QLabel* label : detail->findChildren<QLabel*>()) {
        if (label->text() == note) {
            // text() returns the same string however the label draws it. Under QLabel's automatic
            // format the <b> would turn into bold type, so the format has to be checked as well.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }
    QVERIFY(!detail->approveButton()->isVisibleTo(detail));
    QVERIFY(!detail->rejectButton()->isVisibleTo(detail));
}

void TestRequestScreens::secondPressSendsOneApproval()
{
    RequestsScreen* activity = openActivity(Role::Leader);
    QVERIFY(activity);
    const QStringList waiting = tickets(activity->needActionModel());
    QVERIFY(!waiting.isEmpty());
    RequestDetailScreen* detail = openDetail(activity, activity->needActionModel(), waiting.first());
    QVERIFY(detail);
    // Kept so that the hub can be asked about this very request once the decision is through.
    const qint64 id = detail->requestId();

    ApprovalDialog* dialog = pressApprove(detail);
    QVERIFY(dialog);
    // A second press while the dialog shows opens no second one.
    QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
    QCOMPARE(m_harness->window()->findChildren<ApprovalDialog*>().size(), 1);
    QPushButton* proceed = dialog->findChild<QPushButton*>(QStringLiteral("continueApproveButton"));
    QTest::mouseClick(proceed, Qt::LeftButton);
    QVERIFY(detail->isBusy());
    QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
    // Calls the slot directly, past the button and whatever state it is in, so approve() itself
    // has to refuse while a decision is under way.
    detail->approve();
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isBusy(), 15000);
    // Time for a second dialog opened late to appear, and for the closed one to be deleted.
    QTest::qWait(200);
    QCOMPARE(m_harness->window()->findChildren<ApprovalDialog*>().size(), 0);

    int decisions = 0;
    for (const QJsonValue& log :
         runSync(ApiService::helpdeskRequestDetail(id)).value("data").toObject().value("logs").toArray()) {
        // Counts approvals in the hub's log, where a decision sent twice would show as 2. The
        // request was still waiting for the manager, so it has no approval from an earlier step.
        decisions += log.toObject().value("action").toString().startsWith(QStringLiteral("Disetujui")) ? 1 : 0;
    }
    QCOMPARE(decisions, 1);
}

QTEST_MAIN(TestRequestScreens)
#include "tst_request_screens.moc"
