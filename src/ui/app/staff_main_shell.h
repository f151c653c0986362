// The signed-in frame: five tabs made on first selection, a side rail or bottom bar, the unread badge.
#pragma once

#include "app/session.h"
#include "app/shell_pages.h"
#include "app_user.h"
#include "kit/screen.h"
#include "session/shell_rules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <memory>

class QStackedWidget;
class Session;
class TabNavigation;
class TabState;

class StaffMainShell : public Screen
{
    Q_OBJECT

public:
    // The shell of the session's signed-in user, showing the given pages.
    StaffMainShell(AppUser user, Session* session, std::unique_ptr<ShellPages> pages, QWidget* parent = nullptr);
    ~StaffMainShell() override;

    // The one way to change tabs; also re-reads the user, and the unread count for the info tab.
    void selectTab(ShellTab tab);
    // The same by navigation position; positions outside the tabs are ignored.
    void selectTab(int index);

    ShellTab currentTab() const { return m_currentTab; }
    int currentIndex() const { return ShellRules::indexOf(m_currentTab); }
    qint64 unreadCount() const;
    const AppUser& currentUser() const { return m_user; }
    Session* session() const { return m_session; }
    // The page of a tab, or null while the tab was never selected (or was emptied).
    QWidget* page(ShellTab tab) const;
    QWidget* page(int index) const;
    bool showsSideRail() const;

    // Asks the session's inbox to read the hub's count again.
    QCoro::Task<> loadUnreadNotifications();
    QCoro::Task<> refreshCurrentUser();

Q_SIGNALS:
    // The user's access changed: the pages that stay learn of the new user through this one signal.
    void accessChanged(const AppUser& user);
    // After each re-read of the user or of the session's unread count settles; for whoever waits on the shell.
    void userRefreshed();
    void unreadCountLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> fetchUnreadCount(QPointer<StaffMainShell> self);
    static QCoro::Task<> fetchUser(QPointer<StaffMainShell> self);
    void applyUser(AppUser fresh);
    void setPage(ShellTab tab, QWidget* page);
    void updateNavigation();

    QPointer<Session> m_session;
    AppUser m_user;
    std::unique_ptr<ShellPages> m_pages;
    ShellTab m_currentTab = ShellTab::Home;
    QList<QPointer<QWidget>> m_tabPages;
    QList<QWidget*> m_placeholders;
    QStackedWidget* m_stack;
    // The selected tab and the badge, which the rail and the bottom bar both show.
    TabState* m_tabs;
    TabNavigation* m_rail;
    TabNavigation* m_bottomBar;
};
