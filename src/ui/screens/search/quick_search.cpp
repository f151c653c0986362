#include "screens/search/quick_search.h"

#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "kit/dialog.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/quick_search_box.h"
#include "kit/shortcut_sheet.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_screens.h"
#include "screens/apps/app_launcher.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/meetings/meeting_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/notifications/notification_toast_router.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/settings/app_settings_page.h"
#include "search/search_feed.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// The program's own actions, in the order they are listed.
struct ActionItem
{
    const char* id;
    const char* title;
    const char* subtitle;
};
constexpr std::array actionItems{
    ActionItem{"pit", "Buat Pengajuan PIT", "Formulir pinjaman PIT"},
    ActionItem{"kasbon", "Buat Kasbon Product", "Formulir Kasbon Product"},
    ActionItem{"readAll", "Baca Semua", "Tandai semua notifikasi sudah dibaca"},
    ActionItem{"settings", "Pengaturan Aplikasi", "Tampilan, area notifikasi, dan mulai otomatis"},
    ActionItem{"shortcuts", "Pintasan Keyboard", "Daftar semua pintasan keyboard"},
    ActionItem{"signOut", "Keluar", "Keluar dari akun ini"},
};

QList<SearchEntry> actionEntries()
{
    QList<SearchEntry> entries;
    for (qsizetype i = 0; i < qsizetype(actionItems.size()); ++i) {
        const ActionItem& item = actionItems.at(i);
        entries.append(SearchEntry::make(SearchFamily::action, i, QString::fromUtf8(item.title),
                                         QString::fromUtf8(item.subtitle), {QString::fromUtf8(item.subtitle)}));
    }
    return entries;
}

// How many results of each family the box lists.
constexpr qsizetype perFamily = 5;

} // namespace

QuickSearch* QuickSearch::attach(StaffMainShell& shell)
{
    if (QuickSearch* existing = of(shell)) {
        return existing;
    }
    return new QuickSearch(shell);
}

QuickSearch* QuickSearch::of(const StaffMainShell& shell)
{
    return shell.findChild<QuickSearch*>(QString(), Qt::FindDirectChildrenOnly);
}

QuickSearch::QuickSearch(StaffMainShell& shell)
    : QObject(&shell)
    , m_shell(&shell)
    , m_feed(new SearchFeed(this))
    , m_action(new QAction(QStringLiteral("Cari"), this))
{
    m_action->setObjectName(QStringLiteral("quickSearchAction"));
    m_feed->setEntries(SearchFamily::action, actionEntries());
    connect(m_action, &QAction::triggered, this, &QuickSearch::open);
    connect(m_feed, &SearchFeed::changed, this, [this] {
        if (m_box) {
            showResults();
        }
    });
    connect(m_feed, &SearchFeed::answered, this, [this] {
        if (m_box) {
            showResults();
        }
    });
    // The shell joins the window's stack after its first page was made.
    shell.installEventFilter(this);
    // The tab pages join the shell's stack as they are made; what they load from then on is found.
    if (auto* pages = shell.findChild<QStackedWidget*>(QStringLiteral("shellPageStack"))) {
        pages->installEventFilter(this);
    }
    findStack();
}

void QuickSearch::findStack()
{
    if (m_stackFound || !m_shell) {
        return;
    }
    if (NavigationStack* stack = NavigationStack::of(m_shell)) {
        stack->setSearch(m_action);
        m_stackFound = true;
    }
}

bool QuickSearch::eventFilter(QObject* watched, QEvent* event)
{
    // The shell is this object's parent: compared as an object, never read as a shell, since its
    // events keep coming while it is being destroyed.
    QObject* const shell = parent();
    if (watched == shell && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        findStack();
    } else if (event->type() == QEvent::ChildAdded && watched != shell) {
        watchPage(static_cast<QChildEvent*>(event)->child());
    }
    return QObject::eventFilter(watched, event);
}

void QuickSearch::open()
{
    if (!m_shell || box()) {
        return;
    }
    findStack();
    m_box = new QuickSearchBox(m_shell);
    connect(m_box, &QuickSearchBox::textEdited, this, &QuickSearch::showResults);
    connect(m_box, &Overlay::finished, this, &QuickSearch::choose);
    m_box->open();
    watchPages();
    showResults();
    // The hub is asked once the box has shown.
    QTimer::singleShot(0, m_feed, &SearchFeed::refresh);
}

void QuickSearch::watchPages()
{
    for (const ShellTab tab : {ShellTab::Activity, ShellTab::Info}) {
        watchPage(m_shell->page(tab));
    }
}

void QuickSearch::watchPage(QObject* page)
{
    if (auto* requests = qobject_cast<RequestsScreen*>(page)) {
        const QPointer<RequestsScreen> screen = requests;
        const auto offer = [this, screen] {
            if (screen) {
                RequestRecords::Activity loaded;
                loaded.waiting = screen->needActionModel()->cards();
                loaded.own = screen->ownModel()->cards();
                m_feed->offerRequests(SearchEntries::requestCards(loaded));
            }
        };
        watch(requests->needActionModel(), offer);
        watch(requests->ownModel(), offer);
    } else if (auto* centre = qobject_cast<AnnouncementsScreen*>(page)) {
        const QPointer<NotificationCardModel> model = centre->model();
        // The centre's own search resets the model too, over the same notifications.
        watch(centre->model(), [this, model, offered = static_cast<const void*>(nullptr)]() mutable {
            if (model && model->items().constData() != offered) {
                offered = model->items().constData();
                m_feed->offerNotifications(model->items());
            }
        });
    }
}

void QuickSearch::watch(QAbstractItemModel* model, std::function<void()> offer)
{
    if (m_watched.contains(model)) {
        return;
    }
    m_watched.insert(model);
    connect(model, &QObject::destroyed, this, [this, model] { m_watched.remove(model); });
    connect(model, &QAbstractItemModel::modelReset, this, offer);
}

void QuickSearch::showResults()
{
    if (!m_box) {
        return;
    }
    const QVariant chosen = m_box->currentKey();
    const SearchResults results = m_feed->index().rank(m_box->text(), perFamily);
    QList<QuickSearchBox::Group> groups;
    for (const SearchGroup& group : results.groups) {
        QuickSearchBox::Group shown{searchFamilyLabel(group.family), {}};
        for (const SearchHit& hit : group.hits) {
            shown.rows.append(
                {hit.entry->title, hit.entry->subtitle,
                 QStringList{QString::number(int(group.family)), keyOf(group.family, hit.entry->position)}});
        }
        groups.append(shown);
    }
    bool asking = false;
    for (int family = 0; family < searchFamilyCount; ++family) {
        asking = asking || m_feed->isAsking(SearchFamily(family));
    }
    m_box->setResults(groups, results.matched, asking);
    // The result the user moved to stays chosen while others come in.
    if (chosen.isValid()) {
        m_box->setCurrentKey(chosen);
    }
    Q_EMIT resultsShown();
}

QString QuickSearch::keyOf(SearchFamily family, qsizetype position) const
{
    const SearchFeed::Records& records = m_feed->records();
    switch (family) {
    case SearchFamily::action:
        return QString::fromUtf8(actionItems.at(position).id);
    case SearchFamily::request: {
        // A request the hub gave no id is told apart by its ticket.
        const auto& request = records.requests.at(position);
        return request.id ? QString::number(*request.id) : QStringLiteral("t:") + request.ticket;
    }
    case SearchFamily::notification: {
        const auto& item = records.notifications.at(position);
        return item.id ? QString::number(*item.id) : QStringLiteral("t:") + item.title + item.message;
    }
    case SearchFamily::application: {
        const auto& card = records.applications.at(position);
        return card.isLocal() ? QStringLiteral("m:") + card.localModule : QStringLiteral("a:") + card.launch.slug;
    }
    case SearchFamily::meeting: {
        const auto& meeting = records.meetings.at(position);
        if (meeting.id) {
            return QStringLiteral("i:") + *meeting.id;
        }
        return QStringLiteral("t:") + meeting.title + meeting.date;
    }
    case SearchFamily::training: {
        const auto& link = records.academy.at(position).link;
        return QStringLiteral("%1:%2").arg(int(link.screen)).arg(link.id);
    }
    }
    return QString();
}

qsizetype QuickSearch::positionOf(SearchFamily family, const QString& key) const
{
    const qsizetype count = m_feed->index().entries(family).size();
    for (qsizetype position = 0; position < count; ++position) {
        if (keyOf(family, position) == key) {
            return position;
        }
    }
    return -1;
}

void QuickSearch::choose(const QVariant& key)
{
    const QStringList parts = key.toStringList();
    if (parts.size() != 2) {
        return;
    }
    const auto family = SearchFamily(parts.first().toInt());
    const qsizetype position = positionOf(family, parts.last());
    if (position < 0) {
        Q_EMIT resultOpened();
        return;
    }
    if (family == SearchFamily::action) {
        AsyncTask::start(runAction(this, parts.last()));
    } else {
        AsyncTask::start(openResult(this, family, position));
    }
}

void QuickSearch::push(Screen* screen)
{
    NavigationStack* stack = m_shell ? NavigationStack::of(m_shell) : nullptr;
    if (!stack) {
        delete screen;
        return;
    }
    AsyncTask::start(stack->push(screen));
}

QCoro::Task<bool> QuickSearch::backToShell(QPointer<QuickSearch> self)
{
    NavigationStack* stack = self && self->m_shell ? NavigationStack::of(self->m_shell) : nullptr;
    while (stack && self && self->m_shell && stack->top() && stack->top() != self->m_shell) {
        auto asking = stack->top()->mayLeave();
        const bool leaves = co_await std::move(asking);
        if (!leaves || !self || !self->m_shell) {
            co_return false;
        }
        stack->back();
    }
    co_return self && self->m_shell;
}

QCoro::Task<> QuickSearch::openResult(QPointer<QuickSearch> self, SearchFamily family, qsizetype position)
{
    const SearchFeed::Records& records = self->m_feed->records();
    switch (family) {
    case SearchFamily::request: {
        const qint64 id = records.requests.at(position).id.value_or(0);
        auto returning = backToShell(self);
        if (!co_await std::move(returning)) {
            break;
        }
        self->m_shell->selectTab(ShellTab::Activity);
        auto* screen = qobject_cast<RequestsScreen*>(self->m_shell->page(ShellTab::Activity));
        if (!screen) {
            break;
        }
        // The card in a list when it shows there, so that the list marks it; else the same detail.
        for (RequestCardModel* model : {screen->needActionModel(), screen->ownModel()}) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->cards().at(row).id == id) {
                    screen->openDetail(model->index(row));
                    Q_EMIT self->resultOpened();
                    co_return;
                }
            }
        }
        QPointer<LoadablePage> page = screen->page();
        screen->listDetail()->openDetail(QVariant(id), [id, page] {
            return new RequestDetailScreen(id, [page] {
                if (page) {
                    page->reload();
                }
            });
        });
        break;
    }
    case SearchFamily::notification: {
        // As a toast's click does: the centre opens it as if clicked there, marking it read.
        NotificationToastRouter* router = NotificationToastRouter::attach(*self->m_shell);
        connect(router, &NotificationToastRouter::toastHandled, self.data(), &QuickSearch::resultOpened,
                Qt::SingleShotConnection);
        router->openFromToast(records.notifications.at(position));
        co_return;
    }
    case SearchFamily::application: {
        const AppRecords::AppCard& card = records.applications.at(position);
        if (!card.isLocal()) {
            NavigationStack* stack = NavigationStack::of(self->m_shell);
            AppLauncher::launch(stack && stack->top() ? static_cast<QWidget*>(stack->top()) : self->m_shell.data(),
                                card.launch);
        } else if (card.localModule == QLatin1String("academy")) {
            self->push(AcademyScreens::overview());
        } else if (card.localModule == QLatin1String("meeting")) {
            self->push(MeetingScreens::list());
        }
        break;
    }
    case SearchFamily::meeting: {
        // The meeting list with the meeting chosen, as its card opens it.
        auto* list = new MeetingScreen;
        self->push(list);
        list->openDetail(records.meetings.at(position));
        break;
    }
    case SearchFamily::training: {
        const AcademyRecords::AcademyLink link = records.academy.at(position).link;
        switch (link.screen) {
        case AcademyRecords::AcademyLink::Screen::trainingDetail:
            self->push(AcademyScreens::trainingDetail(link.id));
            break;
        case AcademyRecords::AcademyLink::Screen::quiz:
            self->push(AcademyDestinations::quiz(link.id));
            break;
        case AcademyRecords::AcademyLink::Screen::trainerSession:
            self->push(AcademyDestinations::trainerSession(link.id));
            break;
        case AcademyRecords::AcademyLink::Screen::none:
            break;
        }
        break;
    }
    case SearchFamily::action:
        break;
    }
    if (self) {
        Q_EMIT self->resultOpened();
    }
}

QCoro::Task<> QuickSearch::runAction(QPointer<QuickSearch> self, QString action)
{
    if (action == QLatin1String("settings")) {
        self->push(new AppSettingsPage);
    } else if (action == QLatin1String("shortcuts")) {
        ShortcutSheet::show(self->m_shell);
    } else if (action == QLatin1String("signOut")) {
        auto leaving = signOut(self);
        co_await std::move(leaving);
    } else {
        auto returning = backToShell(self);
        if (co_await std::move(returning)) {
            if (action == QLatin1String("readAll")) {
                self->m_shell->selectTab(ShellTab::Info);
                if (auto* centre = qobject_cast<AnnouncementsScreen*>(self->m_shell->page(ShellTab::Info))) {
                    centre->markAllAsRead();
                }
            } else {
                self->m_shell->selectTab(ShellTab::Activity);
                if (auto* requests = qobject_cast<RequestsScreen*>(self->m_shell->page(ShellTab::Activity))) {
                    if (action == QLatin1String("pit")) {
                        requests->openPitForm();
                    } else {
                        requests->openKasbonForm();
                    }
                }
            }
        }
    }
    if (self) {
        Q_EMIT self->resultOpened();
    }
}

QCoro::Task<> QuickSearch::signOut(QPointer<QuickSearch> self)
{
    auto* dialog = new Dialog(self->m_shell, QStringLiteral("Keluar?"),
                              QStringLiteral("Anda akan keluar dari akun ini dan perlu login kembali."));
    dialog->setObjectName(QStringLiteral("signOutDialog"));
    dialog->addButton(QStringLiteral("Batal"), QVariant())->setObjectName(QStringLiteral("stayButton"));
    dialog->addButton(QStringLiteral("Keluar"), true, true, true)
        ->setObjectName(QStringLiteral("confirmSignOutButton"));
    auto asking = dialog->exec();
    const QVariant answer = co_await std::move(asking);
    if (!answer.toBool() || !self || !self->m_shell) {
        co_return;
    }
    if (Session* session = Session::of(self->m_shell)) {
        auto leaving = session->signOut();
        co_await std::move(leaving);
    }
}
