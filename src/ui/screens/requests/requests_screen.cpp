#include "screens/requests/requests_screen.h"

#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app_user.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/card_list_view.h"
#include "kit/chip.h"
#include "kit/empty_section_card.h"
#include "kit/icon_font.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/notice_box.h"
#include "kit/page_header.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "requests/request_service.h"
#include "screens/academy/academy_screens.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/requests/academy_activity_panel.h"
#include "screens/requests/create_request_tile.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Four lines: the type, the ticket, the branch and the status.
constexpr int requestCardHeight = 104;

QString noStaffProfileText()
{
    return QStringLiteral("Pengajuan PIT dan Kasbon Product memerlukan profil staff. Profil staff belum terhubung. "
                          "Hubungi HRD.");
}

} // namespace

RequestsScreen::RequestsScreen(QWidget* parent)
    : Screen(QStringLiteral("Aktivitas"), parent)
    , m_page(new LoadablePage)
    , m_layout(new ListDetailLayout(m_page, this))
    , m_academy(new AcademyActivityPanel)
    , m_needActionTitle(new SectionHeader(QStringLiteral("Menunggu Tindakan Saya")))
    , m_needAction(new RequestCardModel(this))
    , m_needActionList(new CardListView)
    , m_own(new RequestCardModel(this))
    , m_ownList(new CardListView)
    , m_noOwn(new EmptySectionCard(QStringLiteral("Belum ada pengajuan.")))
{
    setObjectName(QStringLiteral("requestsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    // The page scrolls with the wheel and follows the focus; it is no stop of its own for Tab.

    m_layout->setPlaceholder(QStringLiteral("Pilih pengajuan untuk melihat detailnya."), Icon::assignment);
    m_layout->setPush(NavigationStack::pusherFor(this));
    connect(m_layout, &ListDetailLayout::detailChanged, this, &RequestsScreen::markChoice);
    connect(m_layout, &ListDetailLayout::returnedToList, this, &RequestsScreen::returnTo);
    // Refreshing the page beside a detail refreshes the detail too.
    connect(m_page, &PullToRefreshPage::refreshRequested, this, [this] {
        if (auto* detail = qobject_cast<RequestDetailScreen*>(m_layout->detail()); detail && m_layout->isWide()) {
            detail->loadDetail();
        }
    });

    QVBoxLayout* top = m_page->contentLayout();
    int at = 0;
    top->insertWidget(
        at++, new PageHeader(QStringLiteral("Aktivitas"), QStringLiteral("Tugas, pengajuan, dan aktivitas Academy")));
    top->insertWidget(at++, createRequestPanel());
    m_academy->hide();
    connect(m_academy, &TappableCard::clicked, this, &RequestsScreen::openAcademy);
    top->insertWidget(at++, m_academy);
    top->insertWidget(at++, createFilter());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("requestLists"));
    auto* lists = new QVBoxLayout(content);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(Spacing::tight);
    m_needActionTitle->setObjectName(QStringLiteral("needActionTitle"));
    m_needActionList->setObjectName(QStringLiteral("needActionList"));
    m_needActionList->setAccessibleName(QStringLiteral("Menunggu Tindakan Saya"));
    m_needActionList->setModel(m_needAction);
    m_ownList->setObjectName(QStringLiteral("ownRequestList"));
    m_ownList->setAccessibleName(QStringLiteral("Pengajuan Saya"));
    m_ownList->setModel(m_own);
    m_noOwn->setObjectName(QStringLiteral("noOwnRequests"));
    for (CardListView* list : {m_needActionList, m_ownList}) {
        watchList(list);
    }
    lists->addWidget(m_needActionTitle);
    lists->addWidget(m_needActionList);
    lists->addWidget(new SectionHeader(QStringLiteral("Pengajuan Saya")));
    lists->addWidget(m_ownList);
    lists->addWidget(m_noOwn);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();

    m_page->setLoader([this] { return RequestService::activity(m_status); },
                      [this](const RequestRecords::Activity& activity) { return showLoaded(activity); });
    DataFollower::follow(this, DataChanges::Family::Requests | DataChanges::Family::Academy,
                         [this] { m_page->reloadQuietly(); });
    loadRequests();
}

QWidget* RequestsScreen::createRequestPanel()
{
    auto* panel = new Card;
    panel->setObjectName(QStringLiteral("createRequestPanel"));
    QVBoxLayout* layout = panel->column(Card::Padding::regular);
    layout->setSpacing(Spacing::hair);
    layout->addWidget(new TextLabel(QStringLiteral("Buat Pengajuan"), AppStyle::Role::heading, panel));
    layout->addWidget(
        new TextLabel(QStringLiteral("Data karyawan mengikuti akun yang login."), AppStyle::Role::secondary, panel));
    m_createTiles = new QWidget(panel);
    m_createTiles->setObjectName(QStringLiteral("createRequestTiles"));
    auto* tiles = new QHBoxLayout(m_createTiles);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(Spacing::item);
    auto* pit = new CreateRequestTile(QStringLiteral("PIT"), Icon::wallet, panel);
    pit->setObjectName(QStringLiteral("newPitButton"));
    auto* kasbon = new CreateRequestTile(QStringLiteral("Kasbon Product"), Icon::shoppingBag, panel);
    kasbon->setObjectName(QStringLiteral("newKasbonButton"));
    connect(pit, &QPushButton::clicked, this, &RequestsScreen::openPitForm);
    connect(kasbon, &QPushButton::clicked, this, &RequestsScreen::openKasbonForm);
    tiles->addWidget(pit, 1);
    tiles->addWidget(kasbon, 1);
    layout->addSpacing(Spacing::tight);
    layout->addWidget(m_createTiles);
    // The hub takes requests only from an account linked to an employee record; it says why instead.
    m_noStaffProfile = new NoticeBox(NoticeBox::Tone::Advice, noStaffProfileText(), panel);
    m_noStaffProfile->setObjectName(QStringLiteral("noStaffProfileNotice"));
    m_noStaffProfile->setAccessibleName(m_noStaffProfile->text());
    m_noStaffProfile->hide();
    layout->addWidget(m_noStaffProfile);
    return panel;
}

void RequestsScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    updateCreateTiles();
}

void RequestsScreen::updateCreateTiles()
{
    const Session* session = Session::of(this);
    const bool unlinked = session && session->user() && session->user()->staffProfileConnected() == false;
    m_createTiles->setVisible(!unlinked);
    m_noStaffProfile->setVisible(unlinked);
}

QWidget* RequestsScreen::createFilter()
{
    auto* filter = new QWidget;
    auto* layout = new QVBoxLayout(filter);
    layout->setContentsMargins(0, Spacing::hair, 0, 0);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new SectionHeader(QStringLiteral("Filter Histori"), QString(), filter));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("statusFilter"));
    row->setAccessibleName(QStringLiteral("Filter Histori"));
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(Spacing::tight);
    for (const RequestRecords::StatusFilter& status : RequestRecords::statusFilters()) {
        // Each chip carries its key as a property, which changeStatus compares to decide which one
        // is checked. The label is for display alone.
        auto* chip = new Chip(status.label, row);
        chip->setProperty("statusKey", status.key);
        chip->setChecked(status.key == m_status);
        // Qt makes the chips exclusive among siblings, which is why they all share row as their
        // parent. A click on the checked chip leaves it checked.
        chip->setAutoExclusive(true);
        connect(chip, &QPushButton::clicked, this, [this, key = status.key] { changeStatus(key); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    // The chips scroll sideways when the window is too narrow for them.
    auto* strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("statusFilterStrip"));
    strip->setWidget(row);
    strip->setWidgetResizable(true);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setFocusPolicy(Qt::NoFocus);
    // The vertical scroll bar is off, so a strip lower than the row would cut the chips with no
    // way to reach the rest. A row 32 high gives a strip of 46.
    strip->setFixedHeight(row->sizeHint().height() + 14);
    layout->addWidget(strip);
    return filter;
}

void RequestsScreen::watchList(CardListView* list)
{
    list->setFitsContent(true);
    list->setCardHeight(requestCardHeight);
    // Only the card whose detail shows is marked; the keyboard's place is the focus frame.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &CardListView::cardActivated, this, &RequestsScreen::openDetail);
    // Beside the detail, moving through the list moves the choice, and the detail follows.
    connect(list, &CardListView::cardMoved, this, [this](const QModelIndex& index) {
        if (m_layout->isWide()) {
            openDetail(index);
        }
    });
    connect(list, &CardListView::endReached, this, [this, list](bool downwards) { moveAcross(list, downwards); });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        const QModelIndex index = list->indexAt(at);
        if (!index.isValid()) {
            return;
        }
        QMenu menu(list);
        menu.addAction(QStringLiteral("Buka Detail"), this, [this, index] { openDetail(index); });
        menu.addAction(IconFont::icon(Icon::copy, Tone::neutral), QStringLiteral("Salin Nomor Tiket"), this,
                       [this, index] { copyTicket(index); });
        menu.exec(list->viewport()->mapToGlobal(at));
    });
    auto* copy = ShortcutRegistry::make(ShortcutRegistry::Id::copyTicket, list, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this, list] { copyTicket(list->currentIndex()); });
}

void RequestsScreen::copyTicket(const QModelIndex& index)
{
    const QString ticket = index.data(RequestCardModel::Ticket).toString();
    if (!index.isValid() || ticket.isEmpty()) {
        return;
    }
    QApplication::clipboard()->setText(ticket);
    MessageBar::post(this, QStringLiteral("Nomor tiket %1 disalin.").arg(ticket));
}

void RequestsScreen::loadRequests()
{
    m_page->reload();
}

// The order matters. Visibility is set first because cardOf passes over hidden lists, and setCards
// resets each model, which drops its selection and current index. markChoice therefore has to come
// after both lists are filled.
bool RequestsScreen::showLoaded(const RequestRecords::Activity& activity)
{
    m_needActionTitle->setVisible(!activity.waiting.isEmpty());
    m_needActionList->setVisible(!activity.waiting.isEmpty());
    m_needAction->setCards(activity.waiting);
    m_ownList->setVisible(!activity.own.isEmpty());
    m_noOwn->setVisible(activity.own.isEmpty());
    m_own->setCards(activity.own);
    m_academy->setActivity(activity.academy);
    // The request on show stays chosen while it is still listed.
    markChoice();
    return true;
}

// The chips are set from the key, so they agree with m_status even if the call did not come from a
// click. A key that is already in force then ends here without a reload.
void RequestsScreen::changeStatus(const QString& key)
{
    for (Chip* chip : std::as_const(m_chips)) {
        chip->setChecked(chip->property("statusKey").toString() == key);
    }
    if (key == m_status) {
        return;
    }
    // Has to change before the reload, since the loader picks it up from here.
    m_status = key;
    loadRequests();
}

void RequestsScreen::openDetail(const QModelIndex& index)
{
    const QVariant id = index.data(RequestCardModel::RequestId);
    if (!id.isValid()) {
        return;
    }
    // Noted before the detail opens, so that markChoice and returnTo look in this list first when
    // the request is in both.
    m_chosenFrom = index.model() == m_needAction ? m_needActionList : m_ownList;
    // The detail's callback may run after a long wait, so it holds the page weakly and reloads
    // nothing once the page is gone.
    QPointer<LoadablePage> page = m_page;
    m_layout->openDetail(id, [id, page] {
        return new RequestDetailScreen(id.toLongLong(), [page] {
            if (page) {
                page->reload();
            }
        });
    });
    markChoice();
}

// Finds the row of a request by its id, as rows shift with each load. It gives an invalid index
// for a null list, an empty id or no match. Cards without an id cannot match, because the id
// looked for is valid.
QModelIndex RequestsScreen::cardOf(const CardListView* list, const QVariant& id) const
{
    const QAbstractItemModel* model = list ? list->model() : nullptr;
    // isHidden is true for a list that was hidden itself, as showLoaded does with an empty one.
    // isVisible would also fail while the whole page is covered by another, and the choice would
    // be lost.
    if (!model || !id.isValid() || list->isHidden()) {
        return {};
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(RequestCardModel::RequestId) == id) {
            return index;
        }
    }
    return {};
}

// Marks the open request in one list and clears the other. With no detail open the id is empty,
// nothing is found and both lists are cleared.
void RequestsScreen::markChoice()
{
    const QVariant id = m_layout->detailKey();
    CardListView* in = nullptr;
    QModelIndex chosen;
    // The first list with a match wins. If request 7 is in both lists and was chosen from the own
    // ones, m_chosenFrom puts that list first and the waiting list stays unmarked. m_chosenFrom is
    // null before the first choice, which cardOf accepts.
    for (CardListView* list : {m_chosenFrom.data(), m_needActionList, m_ownList}) {
        if (!chosen.isValid()) {
            chosen = cardOf(list, id);
            in = chosen.isValid() ? list : nullptr;
        }
    }
    for (CardListView* list : {m_needActionList, m_ownList}) {
        if (list != in) {
            list->clearSelection();
            continue;
        }
        // The lists use NoSelection, so the view selects nothing by itself; the mark is set on the
        // selection model directly.
        list->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
        if (list->currentIndex() != chosen) {
            // Moves the keyboard's place to the marked card. NoUpdate leaves the selection made
            // above as it is.
            list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
        }
    }
}

// Puts the keyboard back on the card whose detail was just left, looking in the same order as
// markChoice.
void RequestsScreen::returnTo(const QVariant& id)
{
    for (CardListView* list : {m_chosenFrom.data(), m_needActionList, m_ownList}) {
        const QModelIndex card = cardOf(list, id);
        if (card.isValid()) {
            // Focus comes before the index, because a Qt item view that gains the focus without a
            // current item may pick one itself. Setting the card afterwards has the last word.
            list->setFocus(Qt::OtherFocusReason);
            list->setCurrentIndex(card);
            return;
        }
    }
    // The card may have left the lists, for example after a decision and a reload. The focus then
    // goes to the list it was chosen from, provided that is on screen.
    if (m_chosenFrom && m_chosenFrom->isVisible()) {
        m_chosenFrom->setFocus(Qt::OtherFocusReason);
    }
}

void RequestsScreen::moveAcross(CardListView* from, bool downwards)
{
    CardListView* to = from == m_needActionList ? m_ownList : m_needActionList;
    // Down leaves the waiting requests for the own ones, Up goes back.
    if (downwards != (from == m_needActionList) || to->isHidden() || to->model()->rowCount() == 0) {
        return;
    }
    // Enters at the near end: row 0 going down, the last row going up, so row 4 of 5.
    const QModelIndex card = to->model()->index(downwards ? 0 : to->model()->rowCount() - 1, 0);
    to->setFocus(Qt::OtherFocusReason);
    to->setCurrentIndex(card);
    // Matches the rule for moving within a list: beside the detail the choice follows the
    // keyboard, otherwise just the focus moves.
    if (m_layout->isWide()) {
        openDetail(card);
    }
}

void RequestsScreen::openPitForm()
{
    AsyncTask::start(openForm(this, true));
}

void RequestsScreen::openKasbonForm()
{
    AsyncTask::start(openForm(this, false));
}

// Pushes one of the two forms and waits until it is left. A true result reloads the lists so the
// new request appears; anything else leaves them alone.
QCoro::Task<> RequestsScreen::openForm(QPointer<RequestsScreen> self, bool pit)
{
    NavigationStack* stack = NavigationStack::of(self);
    // Tested before the form is created, so none is left without an owner when there is no stack.
    if (!stack) {
        co_return;
    }
    Screen* form =
        pit ? static_cast<Screen*>(new PitRequestFormScreen) : static_cast<Screen*>(new KasbonProductRequestFormScreen);
    auto pushing = stack->push(form);
    const QVariant result = co_await std::move(pushing);
    // The screen may have gone while the form was open, so self is checked again after the wait.
    const ScreenGuard<RequestsScreen> guard(self.data());
    if (guard && result.toBool()) {
        guard->loadRequests();
    }
}

void RequestsScreen::openAcademy()
{
    AsyncTask::start(visitAcademy(this));
}

// Works like openForm, but reloads whatever the result, since the visit returns no word on whether
// anything changed there.
QCoro::Task<> RequestsScreen::visitAcademy(QPointer<RequestsScreen> self)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    auto pushing = stack->push(AcademyScreens::overview());
    co_await std::move(pushing);
    const ScreenGuard<RequestsScreen> guard(self.data());
    if (guard) {
        guard->loadRequests();
    }
}
