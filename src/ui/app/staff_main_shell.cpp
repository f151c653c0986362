#include "app/staff_main_shell.h"

#include "app/data_follower.h"
#include "app/session.h"
#include "app/tab_navigation.h"
#include "async_task.h"
#include "kit/screen_guard.h"
#include "kit/theme.h"
#include "notifications/notification_inbox.h"
#include "palette.h"
#include "session/session_service.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int maximumContentWidth = 1440;

// The order must match ShellRules::indexOf, since a navigation widget reports a selection by item
// position and selectTab turns that position back into a tab.
QList<TabItem> tabItems()
{
    QList<TabItem> items;
    for (const ShellTabRecord& record : ShellRules::tabs()) {
        items.append({record.label, record.icon});
    }
    return items;
}

// The first tab marked for the badge wins. With none marked, -1 equals no item position, so
// TabNavigation gives every item a count of 0.
int badgeIndex()
{
    for (const ShellTabRecord& record : ShellRules::tabs()) {
        if (record.showsUnreadBadge) {
            return ShellRules::indexOf(record.tab);
        }
    }
    return -1;
}

} // namespace

StaffMainShell::StaffMainShell(AppUser user, Session* session, std::unique_ptr<ShellPages> pages, QWidget* parent)
    : Screen(ShellRules::tab(ShellTab::Home).label, parent)
    , m_session(session)
    , m_user(std::move(user))
    , m_pages(std::move(pages))
    , m_stack(new QStackedWidget(this))
    , m_tabs(new TabState(this))
    , m_rail(new TabNavigation(TabNavigation::Style::sideRail, tabItems(), badgeIndex(), m_tabs, this))
    , m_bottomBar(new TabNavigation(TabNavigation::Style::bottomBar, tabItems(), badgeIndex(), m_tabs, this))
{
    setObjectName(QStringLiteral("staffMainShell"));
    m_stack->setObjectName(QStringLiteral("shellPageStack"));
    m_rail->setObjectName(QStringLiteral("shellSideRail"));
    m_bottomBar->setObjectName(QStringLiteral("shellBottomBar"));
    setAutoFillBackground(true);
    Theme::follow(this, [this] {
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor::fromRgba(Palette::current().pageBackground));
        setPalette(background);
    });

    for (int index = 0; index < ShellRules::tabCount; ++index) {
        auto* placeholder = new QWidget(m_stack);
        m_placeholders.append(placeholder);
        m_stack->addWidget(placeholder);
        m_tabPages.append(nullptr);
    }
    m_stack->setMaximumWidth(maximumContentWidth);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    auto* centred = new QHBoxLayout;
    centred->addWidget(m_stack);
    content->addLayout(centred, 1);
    content->addWidget(m_bottomBar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_rail);
    layout->addLayout(content, 1);

    connect(m_rail, &TabNavigation::tabSelected, this, qOverload<int>(&StaffMainShell::selectTab));
    connect(m_bottomBar, &TabNavigation::tabSelected, this, qOverload<int>(&StaffMainShell::selectTab));
    if (m_session) {
        NotificationInbox* inbox = &m_session->notifications();
        connect(inbox, &NotificationInbox::unreadCountChanged, this, &StaffMainShell::updateNavigation);
        connect(inbox, &NotificationInbox::countRead, this, [this](bool moved) {
            if (!isOpen()) {
                return;
            }
            // A count that moved on the hub's side means notifications came or went: the pages showing
            // them follow.
            if (moved) {
                DataChanges::announce(DataChanges::Family::Notifications, this);
            }
            Q_EMIT unreadCountLoaded();
        });
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            AsyncTask::start(refreshCurrentUser());
        }
    });

    DataFollower::follow(this, DataChanges::Family::Notifications,
                         [this] { AsyncTask::start(loadUnreadNotifications()); });
    setPage(ShellTab::Home, m_pages->create(ShellTab::Home, m_user, *this));
    m_stack->setCurrentIndex(0);
    updateNavigation();
    AsyncTask::start(loadUnreadNotifications());
}

StaffMainShell::~StaffMainShell() = default;

qint64 StaffMainShell::unreadCount() const
{
    return m_session ? m_session->notifications().unreadCount() : 0;
}

QWidget* StaffMainShell::page(ShellTab tab) const
{
    return m_tabPages.value(ShellRules::indexOf(tab));
}

QWidget* StaffMainShell::page(int index) const
{
    return m_tabPages.value(index);
}

bool StaffMainShell::showsSideRail() const
{
    return ShellRules::usesSideRail(width());
}

// Puts a page, or the tab's placeholder when page is null, into the tab's slot. Placeholders are
// kept for reuse, while a replaced page is disconnected and deleted. Passing the widget already in
// the slot swaps nothing.
void StaffMainShell::setPage(ShellTab tab, QWidget* page)
{
    const int index = ShellRules::indexOf(tab);
    QWidget* current = m_stack->widget(index);
    QWidget* next = page ? page : m_placeholders[index];
    if (current != next) {
        // Removing before inserting keeps later slots in place: A B C becomes A C, then A N C.
        // removeWidget does not delete the widget, so the old page must be disposed of below.
        m_stack->removeWidget(current);
        m_stack->insertWidget(index, next);
        if (current != m_placeholders[index]) {
            // An emptied page hears nothing more of the shell.
            disconnect(this, nullptr, current, nullptr);
            if (auto* screen = qobject_cast<Screen*>(current)) {
                screen->finish();
            }
            // Deferred deletion lets any code of the old page still on the call stack return
            // first.
            current->deleteLater();
        }
    }
    m_tabPages[index] = page;
    // Taking out the visible widget makes the stack pick another, so the shown slot is set again.
    m_stack->setCurrentIndex(currentIndex());
}

void StaffMainShell::selectTab(int index)
{
    if (const std::optional<ShellTab> tab = ShellRules::tabAt(index)) {
        selectTab(*tab);
    }
}

void StaffMainShell::selectTab(ShellTab tab)
{
    // Set before anything else, because setPage and updateNavigation both read it through
    // currentIndex().
    m_currentTab = tab;
    if (!page(tab)) {
        setPage(tab, m_pages->create(tab, m_user, *this));
    }
    m_stack->setCurrentIndex(currentIndex());
    setTitle(ShellRules::tab(tab).label);
    updateNavigation();
    // The page is already on show with the user known so far; a change found by this read arrives
    // later through applyUser.
    AsyncTask::start(refreshCurrentUser());
    if (tab == ShellTab::Info) {
        AsyncTask::start(loadUnreadNotifications());
    }
}

// The static coroutine gets a QPointer instead of running as a member, so no bare this is held
// across its co_await.
QCoro::Task<> StaffMainShell::loadUnreadNotifications()
{
    return fetchUnreadCount(QPointer<StaffMainShell>(this));
}

QCoro::Task<> StaffMainShell::fetchUnreadCount(QPointer<StaffMainShell> self)
{
    if (self && self->m_session) {
        auto reading = self->m_session->notifications().refresh();
        co_await std::move(reading);
    } else if (self) {
        Q_EMIT self->unreadCountLoaded();
    }
}

QCoro::Task<> StaffMainShell::refreshCurrentUser()
{
    return fetchUser(QPointer<StaffMainShell>(this));
}

QCoro::Task<> StaffMainShell::fetchUser(QPointer<StaffMainShell> self)
{
    const ScreenGuard<StaffMainShell> guard(self.data());
    try {
        AppUser fresh = co_await SessionService::currentUser();
        if (guard) {
            guard->applyUser(std::move(fresh));
        }
    } catch (const std::exception&) {
        // The user and the pages stay as they were.
    }
    if (guard) {
        Q_EMIT guard->userRefreshed();
    }
}

void StaffMainShell::applyUser(AppUser fresh)
{
    // Compared before the move below overwrites the old user.
    const bool changed = !m_user.hasSameAccessContext(fresh);
    m_user = std::move(fresh);
    if (m_session) {
        // The session receives the fresh user even when the access is the same and the pages are
        // left alone.
        m_session->updateUser(m_user);
    }
    if (!changed) {
        return;
    }
    // The activity list and the profile are made anew on their next selection unless on show;
    // the pages that stay (the home, a visible activity list or profile) take the new user.
    for (const ShellTab tab : {ShellTab::Activity, ShellTab::Profile}) {
        // With Home on show, both pages are emptied if built; with Activity on show, only the
        // profile is.
        if (page(tab) && m_currentTab != tab) {
            setPage(tab, nullptr);
        }
    }
    Q_EMIT accessChanged(m_user);
}

// Safe to call with unchanged values, as TabState signals only real changes. Items are then
// updated with their own signals blocked, so this does not lead back into selectTab.
void StaffMainShell::updateNavigation()
{
    const bool rail = showsSideRail();
    m_rail->setVisible(rail);
    m_bottomBar->setVisible(!rail);
    m_tabs->setCurrentIndex(currentIndex());
    m_tabs->setBadgeCount(unreadCount());
}

void StaffMainShell::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    updateNavigation();
}
