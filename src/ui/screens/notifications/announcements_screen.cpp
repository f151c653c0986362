/*
 * Shows the management infos and the notifications of the chosen status tab, and opens a
 * notification in the screen or sheet it calls for. A load fetches both lists, and showLoaded()
 * feeds the info cards and the model, from which the header count, the search and the list draw. A
 * click or a toast ends in openItem(): read mark at the service, badge, local copy, then route().
 * Sheets go through the list-detail layout, which keeps them beside the list when wide and calls
 * slideUp() when narrow. m_filter is the chosen tab, m_listFilter the tab of the list on show.
 */
#include "screens/notifications/announcements_screen.h"

#include "api_exception.h"
#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/bottom_sheet.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/chip.h"
#include "kit/clear_layout.h"
#include "kit/empty_section_card.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/page_header.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/signal_awaiter.h"
#include "kit/spacing.h"
#include "notifications/notification_inbox.h"
#include "notifications/notification_service.h"
#include "screens/notifications/management_info_card.h"
#include "screens/notifications/management_info_view.h"
#include "screens/notifications/meeting_notification_view.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/notifications/notification_destinations.h"
#include "screens/notifications/notification_detail_view.h"
#include "screens/notifications/notification_list_view.h"
#include "screens/notifications/notification_sheet_screen.h"
#include "screens/notifications/training_notification_view.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/web/web_view_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <utility>

using namespace NotificationRecords;

namespace {

// The least a bottom sheet as tall as its content leaves of the window above it.
constexpr qreal tallestFittedSheet = 0.9;

} // namespace

// m_layout is built around m_page, so m_page has to stay declared before it. The signals are
// connected and the loader is set before loadNotifications() starts the first load at the end.
AnnouncementsScreen::AnnouncementsScreen(QWidget* parent)
    : Screen(QStringLiteral("Info"), parent)
    , m_page(new LoadablePage(this))
    , m_header(new PageHeader(QStringLiteral("Info & Notifikasi"), headerLineOf(0)))
    , m_markAll(new Button(QStringLiteral("Baca Semua"), Button::Variant::Text))
    , m_search(new QLineEdit)
    , m_infoSection(new QWidget)
    , m_infoCards(new QVBoxLayout)
    , m_model(new NotificationCardModel(this))
    , m_list(new NotificationListView)
    , m_noMatch(new EmptySectionCard(QStringLiteral("Tidak ada notifikasi yang cocok dengan pencarian."), Icon::search))
    , m_layout(new ListDetailLayout(m_page, this))
{
    setObjectName(QStringLiteral("announcementsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    m_layout->setPlaceholder(QStringLiteral("Pilih notifikasi untuk melihat detailnya."), Icon::bell);
    // A detail that has to be pushed slides up in a bottom sheet here, rather than going on the
    // navigation stack.
    m_layout->setPush([this](Screen* page) { return slideUp(page); });
    connect(m_layout, &ListDetailLayout::wideChanged, this, &AnnouncementsScreen::followWidth);

    QVBoxLayout* top = m_page->contentLayout();
    top->insertWidget(0, createTop());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("notificationArea"));
    auto* area = new QVBoxLayout(content);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    m_list->setAccessibleName(QStringLiteral("Notifikasi Sistem"));
    m_list->setModel(m_model);
    m_noMatch->setObjectName(QStringLiteral("noMatchingNotifications"));
    m_noMatch->hide();
    area->addWidget(m_list);
    area->addWidget(m_noMatch);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();

    connect(m_list, &CardListView::cardActivated, this, &AnnouncementsScreen::openNotification);
    connect(m_model, &NotificationCardModel::unreadCountChanged, this, &AnnouncementsScreen::updateHeader);
    connect(m_page, &LoadablePage::stateChanged, this, &AnnouncementsScreen::followLoad);
    connect(m_markAll, &QPushButton::clicked, this, &AnnouncementsScreen::markAllAsRead);
    // The search works on the items already in the model and asks the service for nothing, unlike
    // the status tabs, which load again.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setQuery(text);
        updateMatches();
    });

    // m_filter is read when a load starts, not when the loader is set, so a quiet reload fetches
    // the tab chosen by then.
    m_page->setLoader([this] { return fetch(m_filter); }, [this](const Loaded& loaded) { return showLoaded(loaded); });
    DataFollower::follow(this, DataChanges::Family::Notifications, [this] { m_page->reloadQuietly(); });
    updateHeader();
    loadNotifications();
}

AnnouncementsScreen::~AnnouncementsScreen() = default;

QWidget* AnnouncementsScreen::createTop()
{
    auto* top = new QWidget;
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);

    m_header->setObjectName(QStringLiteral("announcementsHeader"));
    m_markAll->setObjectName(QStringLiteral("markAllButton"));
    m_markAll->setAccessibleName(m_markAll->text());
    m_header->setTrailing(m_markAll);
    layout->addWidget(m_header);

    m_infoSection->setObjectName(QStringLiteral("managementInfoSection"));
    auto* infos = new QVBoxLayout(m_infoSection);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setSpacing(Spacing::tight);
    infos->addWidget(new SectionHeader(QStringLiteral("Info Manajemen"), QString(), m_infoSection));
    m_infoCards->setSpacing(Spacing::tight);
    infos->addLayout(m_infoCards);
    m_infoSection->hide();
    layout->addWidget(m_infoSection);

    layout->addWidget(new SectionHeader(QStringLiteral("Notifikasi Sistem"), QString(), top));
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(Spacing::tight);
    for (const FilterTab& tab : filterTabs()) {
        auto* chip = new Chip(tab.label, top);
        chip->setObjectName(QStringLiteral("statusTab"));
        chip->setAccessibleName(tab.label);
        chip->setChecked(tab.filter == m_filter);
        // Qt makes auto-exclusive buttons of one parent exclude each other, so the chips need top
        // as their common parent.
        chip->setAutoExclusive(true);
        connect(chip, &QPushButton::clicked, this, [this, filter = tab.filter] { setStatusFilter(filter); });
        tabs->addWidget(chip);
        // Kept in the order of filterTabs(); setStatusFilter() pairs chip and tab by this
        // position.
        m_tabs.append(chip);
    }
    tabs->addStretch();
    layout->addLayout(tabs);

    m_search->setObjectName(QStringLiteral("notificationSearch"));
    m_search->setPlaceholderText(QStringLiteral("Cari judul atau isi notifikasi"));
    m_search->setAccessibleName(QStringLiteral("Cari notifikasi"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);
    return top;
}

void AnnouncementsScreen::loadNotifications()
{
    // The empty text depends on the tab, so it is set before each load; a list without items is
    // built just to ask for it.
    m_page->setEmptyText(NotificationList{m_filter, {}}.emptyText());
    m_page->reload();
}

void AnnouncementsScreen::setStatusFilter(StatusFilter filter)
{
    // Set before loadNotifications(), which takes both the empty text and the list to fetch from
    // it.
    m_filter = filter;
    for (int at = 0; at < m_tabs.size(); ++at) {
        m_tabs[at]->setChecked(filterTabs().at(at).filter == filter);
    }
    loadNotifications();
}

QCoro::Task<AnnouncementsScreen::Loaded> AnnouncementsScreen::fetch(StatusFilter filter)
{
    // Both lists load at once; the load fails when either does.
    auto loading = AsyncTask::both(NotificationService::list(filter), NotificationService::managementInfos());
    auto [list, infos] = co_await std::move(loading);
    co_return Loaded{std::move(list), std::move(infos)};
}

// The model is filled before the header and the matches are updated, since both read their counts
// from it. The result tells whether the service sent notifications, whatever the search hides;
// management infos do not count, as they stand above the page's content.
bool AnnouncementsScreen::showLoaded(const Loaded& loaded)
{
    m_infos = loaded.infos;
    showInfos();
    // Taken from the result and not from m_filter, which may have moved to another tab while this
    // list was loading.
    m_listFilter = loaded.list.filter;
    QList<NotificationItem> items = loaded.list.items;
    for (NotificationItem& item : items) {
        // A notification opened here stays read even if the loaded list still has it as unread:
        // with 7 in m_readHere, an unread item 7 is marked before the model sees it.
        if (item.id && m_readHere.contains(*item.id) && item.unread) {
            item.markRead();
        }
    }
    m_model->setItems(items);
    updateHeader();
    updateMatches();
    return !loaded.list.items.isEmpty();
}

void AnnouncementsScreen::showInfos()
{
    clearLayout(m_infoCards);
    for (const ManagementInfoItem& info : std::as_const(m_infos)) {
        auto* card = new ManagementInfoCard(info, m_infoSection);
        connect(card, &TappableCard::clicked, this, [this, info] { showManagementInfo(info); });
        m_infoCards->addWidget(card);
    }
    m_infoSection->setVisible(!m_infos.isEmpty());
}

// True while the list of one tab still stands in for another that is loading. After a switch from
// tab A to tab B, m_filter is B and m_listFilter stays A until showLoaded(). Reloading the same
// tab gives false, so its list stays usable.
bool AnnouncementsScreen::isListRefreshing() const
{
    return m_page->state() == LoadablePage::State::Loading && m_listFilter != m_filter;
}

void AnnouncementsScreen::followLoad()
{
    const bool refreshing = isListRefreshing();
    m_list->setEnabled(!refreshing);
    m_list->setAccessibleDescription(refreshing ? QStringLiteral("Memuat ulang...") : QString());
    updateHeader();
}

void AnnouncementsScreen::updateHeader()
{
    // The count is of the list on show, and none while another tab's list stands in for it.
    const bool counted = m_page->content() && !m_page->content()->isHidden() && !isListRefreshing();
    // isHidden() tells whether the content itself was hidden; isVisible() would also be false
    // while the whole screen is not on show yet, and the count would drop to 0.
    const qint64 unread = counted ? m_model->unreadCount() : 0;
    m_header->setSubline(headerLineOf(unread));
    // With 3 unread the button is enabled, with 0 it is not, and while markAll() runs it stays
    // disabled whatever the count.
    m_markAll->setEnabled(unread > 0 && !m_marking);
}

void AnnouncementsScreen::updateMatches()
{
    const bool none = m_model->rowCount() == 0;
    m_list->setVisible(!none);
    // Says that the search found nothing, not that there is nothing: 5 items and a query matching
    // none show this card, while 0 items leave it hidden and the page's own empty text applies.
    m_noMatch->setVisible(none && m_model->isFiltered() && !m_model->items().isEmpty());
}

void AnnouncementsScreen::markAllAsRead()
{
    AsyncTask::start(markAll(this));
}

// The guard is made once and asked again after each wait, as the screen can go during any of them.
// When the service refuses, nothing has been marked locally and the error is shown.
QCoro::Task<> AnnouncementsScreen::markAll(QPointer<AnnouncementsScreen> self)
{
    const ScreenGuard<AnnouncementsScreen> guard(self.data());
    if (!guard || guard->m_marking) {
        co_return;
    }
    // Keeps a second run out and, through updateHeader(), disables the button until this one is
    // over.
    guard->m_marking = true;
    guard->updateHeader();
    try {
        const MarkResult result = co_await NotificationService::markAllRead();
        if (!guard) {
            co_return;
        }
        // The cards show as read at once; the list then loads again as the hub has it.
        guard->m_model->markAllRead();
        guard->clearBadge();
        co_await guard->m_page->load();
        if (guard) {
            MessageBar::post(guard.get(), result.message, MessageBar::Kind::Success);
        }
    } catch (const std::exception& error) {
        if (guard) {
            MessageBar::post(guard.get(), displayText(error), MessageBar::Kind::Failure);
        }
    }
    // Reached after success and failure alike, so the button does not stay disabled.
    if (guard) {
        guard->m_marking = false;
        guard->updateHeader();
    }
}

// Takes one notification off the session's count and then announces the change. Without a session
// just the announcement goes out.
void AnnouncementsScreen::lowerBadge()
{
    if (Session* session = Session::of(this)) {
        session->notifications().markedRead();
    }
    DataChanges::announce(DataChanges::Family::Notifications, this);
}

// The counterpart of lowerBadge() for the whole inbox, called once the service has marked
// everything read.
void AnnouncementsScreen::clearBadge()
{
    if (Session* session = Session::of(this)) {
        session->notifications().allMarkedRead();
    }
    DataChanges::announce(DataChanges::Family::Notifications, this);
}

// The row is checked against the model as it is now, since a reload or a search may have shortened
// the list.
void AnnouncementsScreen::openNotification(const QModelIndex& index)
{
    if (index.isValid() && index.row() < m_model->rowCount()) {
        AsyncTask::start(open(m_model->itemAt(index.row()), index.row()));
    }
}

// Not a coroutine itself: it turns this into a QPointer before anything is awaited, so the work in
// openItem() never relies on a bare this.
QCoro::Task<> AnnouncementsScreen::open(NotificationItem item, int row)
{
    return openItem(this, std::move(item), row);
}

// The order matters: the read mark goes to the service first, and if that throws, the item stays
// unread here and nothing opens. The row is used just for an item without an id, which cannot be
// found otherwise.
QCoro::Task<> AnnouncementsScreen::openItem(QPointer<AnnouncementsScreen> self, NotificationItem item, int row)
{
    const ScreenGuard<AnnouncementsScreen> guard(self.data());
    try {
        if (item.id && item.sendsReadMark) {
            co_await NotificationService::markRead(*item.id);
            if (!guard) {
                co_return;
            }
            guard->lowerBadge();
        }
        if (!guard) {
            co_return;
        }
        if (item.id) {
            // Remembering the id matters as much as marking the card, because the next load
            // replaces the model's items.
            guard->markReadLocally(*item.id);
        } else if (row >= 0 && row < guard->m_model->rowCount() && !guard->m_model->itemAt(row).id) {
            guard->m_model->markReadAt(row);
        }
        // Marks this coroutine's own copy too, so that the sheet built from it in route() is that
        // of a read notification.
        item.markRead();
        guard->route(item);
    } catch (const std::exception& error) {
        if (guard) {
            MessageBar::post(guard.get(), displayText(error), MessageBar::Kind::Failure);
        }
    }
    // Emitted after a failure as well: opened() tells that the handling is over, not that
    // something was opened.
    if (guard) {
        Q_EMIT guard->opened();
    }
}

QCoro::Task<> AnnouncementsScreen::openFromToast(NotificationItem item)
{
    return openWhenLoaded(this, std::move(item));
}

// Waiting for a load under way brings two things: the list in which the item may be found, and
// m_infos, which route() needs to find a management info.
QCoro::Task<> AnnouncementsScreen::openWhenLoaded(QPointer<AnnouncementsScreen> self, NotificationItem item)
{
    if (self && self->m_page->state() == LoadablePage::State::Loading) {
        // Also over when the page goes with the centre before it settled, so that this never waits for ever.
        SignalAwaiter settling(self->m_page, &LoadablePage::settled);
        if (!co_await settling) {
            co_return;
        }
    }
    const ScreenGuard<AnnouncementsScreen> guard(self.data());
    if (!guard) {
        co_return;
    }
    // The card of the list stands for it when it is there: the list follows what opening it does.
    const int row = item.id ? guard->m_model->rowOf(*item.id) : -1;
    // The list's own copy is opened rather than the one from the toast, and its card becomes the
    // current one. An item that is not among the rows, such as one of another tab, is opened from
    // the toast's copy without a row.
    if (row >= 0) {
        const QModelIndex index = guard->m_model->index(row, 0);
        guard->m_list->setCurrentIndex(index);
        co_await guard->open(guard->m_model->itemAt(row), row);
    } else {
        co_await guard->open(std::move(item));
    }
}

void AnnouncementsScreen::markReadLocally(qint64 id)
{
    m_readHere.insert(id);
    m_model->markRead(id);
}

// The first three targets are handled in the switch and return. The sheet targets leave it, and
// the type held by item.sheet() then decides which view is built.
void AnnouncementsScreen::route(const NotificationItem& item)
{
    const NotificationRoute route = routeOf(item, m_infos);
    switch (route.target) {
    case NotificationRoute::Target::managementInfo:
        showManagementInfo(route.info);
        return;
    case NotificationRoute::Target::requestDetail:
        push(new RequestDetailScreen(route.requestId));
        return;
    case NotificationRoute::Target::webPage:
        push(new WebViewScreen(route.title, route.url));
        return;
    case NotificationRoute::Target::meetingSheet:
    case NotificationRoute::Target::trainingSheet:
    case NotificationRoute::Target::detailSheet:
        break;
    }
    // An item without an id gets an invalid key, for which showSheet() makes up one of its own.
    const QVariant key = item.id ? QVariant(*item.id) : QVariant();
    const std::variant<DetailSheet, MeetingSheet, TrainingSheet> sheet = item.sheet();
    if (const auto* meeting = std::get_if<MeetingSheet>(&sheet)) {
        auto* view = new MeetingNotificationView(*meeting);
        connect(view, &MeetingNotificationView::meetingsRequested, this, [this] {
            // The sheet is closed before the meeting list is pushed, so that it is not left open
            // behind the new screen.
            closeSheet();
            push(NotificationDestinations::meetingList());
        });
        showSheet(view, key);
    } else if (const auto* training = std::get_if<TrainingSheet>(&sheet)) {
        auto* view = new TrainingNotificationView(*training);
        // The batch is copied into the lambda because training points into the local sheet, which
        // is gone when the button is clicked. With a batch its training opens, without one the
        // academy.
        connect(view, &TrainingNotificationView::academyRequested, this, [this, batch = training->batchId] {
            closeSheet();
            push(batch ? NotificationDestinations::trainingDetail(*batch) : NotificationDestinations::academy());
        });
        showSheet(view, key);
    } else if (const auto* detail = std::get_if<DetailSheet>(&sheet)) {
        showSheet(new NotificationDetailView(*detail), key);
    }
}

// Takes over the screen: the stack gets it, or it is deleted here when there is no stack.
void AnnouncementsScreen::push(Screen* screen)
{
    if (NavigationStack* stack = NavigationStack::of(this)) {
        AsyncTask::start(stack->push(screen));
    } else {
        delete screen;
    }
}

void AnnouncementsScreen::showManagementInfo(const ManagementInfoItem& info)
{
    // The prefix keeps infos and notifications apart when their ids are equal: notification 12 has
    // the key 12, info 12 the key "info:12".
    showSheet(new ManagementInfoView(info), info.id ? QVariant(QStringLiteral("info:%1").arg(*info.id)) : QVariant());
}

bool AnnouncementsScreen::isWide() const
{
    return m_layout->isWide();
}

// Null when no detail is open or the open one is not a notification sheet.
NotificationSheetView* AnnouncementsScreen::openSheet() const
{
    const auto* screen = qobject_cast<NotificationSheetScreen*>(m_layout->detail());
    return screen ? screen->view() : nullptr;
}

// Takes over the view, which ends up either in a new sheet screen or deleted.
void AnnouncementsScreen::showSheet(NotificationSheetView* view, const QVariant& key)
{
    // The counter makes each loose key a new one, "loose:4" after "loose:3", so a sheet without an
    // id never passes for the one already open.
    const QVariant shown = key.isValid() ? key : QVariant(QStringLiteral("loose:%1").arg(++m_looseKeys));
    // The same notification is already on show, so its sheet stays as it is and the newly built
    // view is dropped.
    if (m_layout->detail() && m_layout->detailKey() == shown) {
        delete view;
        return;
    }
    // The function is good for one run, as it gives away the single view it captured.
    m_layout->openDetail(shown, [view] { return new NotificationSheetScreen(view); });
}

// Uses the heights the view asks for, and otherwise fits the sheet to its content. Without a sheet
// screen as detail, the size hint of the page itself is taken.
bool AnnouncementsScreen::slideUp(Screen* page)
{
    // The layout moves its detail into the page only once the page is on show, so the sheet is
    // measured by the detail itself.
    const auto* detail = qobject_cast<NotificationSheetScreen*>(m_layout->detail());
    const NotificationSheetView* view = detail ? detail->view() : nullptr;
    std::optional<BottomSheet::Heights> heights = view ? view->sheetHeights() : std::nullopt;
    if (!heights) {
        // At least 1, because the height is a divisor below.
        const qreal windowHeight = std::max(1, window()->height());
        const qreal hint = (detail ? detail->sizeHint() : page->sizeHint()).height() + 2.0 * Spacing::page + 24;
        // The share of the window the content needs, at most 0.9: 500 of 800 pixels give 0.625,
        // while 900 of 800 would be 1.125 and is cut to 0.9. The three heights are equal, so the
        // sheet has a single size.
        const qreal fitted = std::min(tallestFittedSheet, hint / windowHeight);
        heights = BottomSheet::Heights{fitted, fitted, fitted};
    }
    auto* sheet = new BottomSheet(this, *heights);
    sheet->setAccessibleName(QStringLiteral("Detail notifikasi"));
    sheet->contentLayout()->addWidget(page);
    page->show();
    // Closing either closes the other: "Tutup" in the page, or a drag, a click beside or Escape.
    connect(page, &Screen::finished, sheet, [sheet] { sheet->finish(); });
    // In both connections the receiver is the object the lambda captured, so Qt drops the
    // connection when that object is destroyed and the pointer is not used afterwards.
    connect(sheet, &Overlay::finished, page, [page] { page->finish(); });
    // followWidth() needs both, the sheet to know that one is open and the page to send it the
    // event.
    m_sheet = sheet;
    m_slidPage = page;
    sheet->open();
    return true;
}

void AnnouncementsScreen::followWidth(bool wide)
{
    // The sheet does not grow with the window, so its page hears of the width here: the layout then
    // takes the content back beside the list.
    if (wide && m_slidPage && m_sheet) {
        // Old and new size are the same because nothing was resized; the event is just the signal
        // to look at the width again. sendEvent() delivers it before returning, so it can live on
        // the stack.
        QResizeEvent resized(m_slidPage->size(), m_slidPage->size());
        QCoreApplication::sendEvent(m_slidPage, &resized);
    }
}

// Goes through the layout and not through m_sheet, so it also closes a detail that stands beside
// the list.
void AnnouncementsScreen::closeSheet()
{
    m_layout->closeDetail();
}
