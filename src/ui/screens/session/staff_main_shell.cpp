/*
 * Hosts the tabs, builds each page when it is first needed and keeps the user and the unread count
 * current. m_stack holds one widget per tab, a placeholder until setPage() swaps in the real page,
 * so stack and tab indexes agree. Both navigation bars feed selectTab(). refreshCurrentUser() runs
 * when a tab is chosen or the application becomes active, and either hands a changed user to
 * existing pages or drops them for rebuilding. updateNavigation() brings both bars in line with
 * the width, the tab and the count.
 */
#include "staff_main_shell.h"

#include "api_service.h"
#include "palette.h"
#include "shell_rules.h"
#include "tab_navigation.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int maximumContentWidth = 1440;
// Position of "Info" in tabs(). Moving that entry means changing this too, as the badge and the
// reload in selectTab() rely on it.
constexpr int infoTab = 3;

// The order here defines the tab indexes that ShellPages::create() and refreshCurrentUser() use.
const QList<TabItem>& tabs()
{
    static const QList<TabItem> items{
        {QStringLiteral("Beranda"), Icon::house},       {QStringLiteral("Aplikasi"), Icon::appsGrid},
        {QStringLiteral("Aktivitas"), Icon::clipboard}, {QStringLiteral("Info"), Icon::megaphone},
        {QStringLiteral("Profil"), Icon::account},
    };
    return items;
}

} // namespace

// A null `pages` is replaced by DefaultShellPages, so the shell can call m_pages without checking
// it.
StaffMainShell::StaffMainShell(AppUser user, std::unique_ptr<ShellPages> pages, QWidget* parent)
    : Screen(QStringLiteral("Beranda"), parent)
    , m_user(std::move(user))
    , m_pages(pages ? std::move(pages) : std::make_unique<DefaultShellPages>())
    , m_stack(new QStackedWidget(this))
    , m_rail(new TabNavigation(TabNavigation::Style::sideRail, tabs(), -1, this))
    , m_bottomBar(new TabNavigation(TabNavigation::Style::bottomBar, tabs(), infoTab, this))
{
    setObjectName(QStringLiteral("staffMainShell"));
    m_stack->setObjectName(QStringLiteral("shellPageStack"));
    m_rail->setObjectName(QStringLiteral("shellSideRail"));
    m_bottomBar->setObjectName(QStringLiteral("shellBottomBar"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(Palette::pageBackground));
    setPalette(background);

    // Every index has to exist in the stack before setPage() can replace the widget at one of
    // them.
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

    connect(m_rail, &TabNavigation::tabSelected, this, &StaffMainShell::selectTab);
    connect(m_bottomBar, &TabNavigation::tabSelected, this, &StaffMainShell::selectTab);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            QCoro::connect(refreshCurrentUser(), this, [] {});
        }
    });

    // Only the home is built up front; the other pages wait for selectTab().
    setPage(0, m_pages->create(0, m_user));
    m_stack->setCurrentIndex(0);
    updateNavigation();
    QCoro::connect(loadUnreadNotifications(), this, [] {});
}

StaffMainShell::~StaffMainShell() = default;

QWidget* StaffMainShell::page(int index) const
{
    // value() returns null for an index out of range, the same answer as for a tab without a page.
    return m_tabPages.value(index);
}

bool StaffMainShell::showsSideRail() const
{
    return ShellRules::usesSideRail(width());
}

// Puts a page at a tab's index, or its placeholder when `page` is null. The replaced page is
// deleted, while a placeholder is kept for the next time.
void StaffMainShell::setPage(int index, QWidget* page)
{
    QWidget* current = m_stack->widget(index);
    QWidget* next = page ? page : m_placeholders[index];
    if (current != next) {
        m_stack->removeWidget(current);
        m_stack->insertWidget(index, next);
        if (current != m_placeholders[index]) {
            // Deferred, so a page whose own handler is still on the call stack is not destroyed
            // beneath it.
            current->deleteLater();
        }
    }
    m_tabPages[index] = page;
    // Removing the visible widget makes the stack show another one, so the chosen tab is restored
    // here.
    m_stack->setCurrentIndex(m_currentIndex);
}

void StaffMainShell::selectTab(int index)
{
    if (index < 0 || index >= ShellRules::tabCount) {
        return;
    }
    // Set before setPage(), which ends by showing m_currentIndex.
    m_currentIndex = index;
    // Null on the first visit, and again after refreshCurrentUser() dropped a hidden page.
    if (!m_tabPages[index]) {
        setPage(index, m_pages->create(index, m_user));
    }
    m_stack->setCurrentIndex(index);
    setTitle(tabs()[index].label);
    updateNavigation();
    QCoro::connect(refreshCurrentUser(), this, [] {});
    if (index == infoTab) {
        QCoro::connect(loadUnreadNotifications(), this, [] {});
    }
}

QCoro::Task<> StaffMainShell::loadUnreadNotifications()
{
    QPointer<StaffMainShell> self(this);
    try {
        const qint64 count = co_await ApiService::unreadNotificationCount();
        if (self) {
            self->m_unreadCount = count;
            self->updateNavigation();
        }
    } catch (const std::exception&) {
        // The badge keeps its last value.
    }
    // Emitted after a failure as well, so it marks the end of an attempt and not a new count.
    if (self) {
        Q_EMIT self->unreadCountLoaded();
    }
}

QCoro::Task<> StaffMainShell::refreshCurrentUser()
{
    QPointer<StaffMainShell> self(this);
    try {
        const QJsonObject reply = co_await ApiService::me();
        const QJsonValue user = reply.value(QLatin1String("user"));
        if (self && user.isObject()) {
            AppUser fresh = AppUser::fromApi(user.toObject());
            // Compared before the move below overwrites the old user. The new one is stored in any
            // case, but the pages are touched only if the access context differs.
            const bool changed = !self->m_user.hasSameAccessContext(fresh);
            self->m_user = std::move(fresh);
            if (changed) {
                if (QWidget* home = self->m_tabPages[0]) {
                    self->m_pages->handOver(home, 0, self->m_user);
                }
                // A visible page is updated in place so it does not vanish in use; a hidden one is
                // dropped and built for the new user on the next visit. With tab 4 open and tab 2
                // visited earlier, 4 is handed over and 2 returns to its placeholder.
                for (const int index : {2, 4}) {
                    QWidget* existing = self->m_tabPages[index];
                    if (!existing) {
                        continue;
                    }
                    if (self->m_currentIndex == index) {
                        self->m_pages->handOver(existing, index, self->m_user);
                    } else {
                        self->setPage(index, nullptr);
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // The user and the pages stay as they were.
    }
    if (self) {
        Q_EMIT self->userRefreshed();
    }
}

// Shows either the rail or the bottom bar. Both receive the current tab, so the one a resize
// brings up is already right.
void StaffMainShell::updateNavigation()
{
    const bool rail = showsSideRail();
    m_rail->setVisible(rail);
    m_bottomBar->setVisible(!rail);
    m_rail->setCurrentIndex(m_currentIndex);
    m_bottomBar->setCurrentIndex(m_currentIndex);
    m_bottomBar->setBadgeCount(m_unreadCount);
}

void StaffMainShell::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    // The new width may call for the other bar.
    updateNavigation();
}
