// The signed-in frame: five tabs made on first selection, a side rail or bottom bar, the unread badge.
#pragma once

#include "app_user.h"
#include "screen.h"
#include "shell_pages.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <memory>

class QStackedWidget;
class TabNavigation;

class StaffMainShell : public Screen
{
    Q_OBJECT

public:
    // Without pages of its own the shell shows DefaultShellPages.
    explicit StaffMainShell(AppUser user, std::unique_ptr<ShellPages> pages = nullptr, QWidget* parent = nullptr);
    ~StaffMainShell() override;

    // The one way to change tabs; also re-reads the user, and the unread count for the info tab.
    void selectTab(int index);

    int currentIndex() const { return m_currentIndex; }
    qint64 unreadCount() const { return m_unreadCount; }
    const AppUser& currentUser() const { return m_user; }
    // The page of a tab, or null while the tab was never selected (or was emptied).
    QWidget* page(int index) const;
    bool showsSideRail() const;

    QCoro::Task<> loadUnreadNotifications();
    QCoro::Task<> refreshCurrentUser();

Q_SIGNALS:
    // After each re-read of the user or the count settles; for whoever waits on the shell.
    void userRefreshed();
    void unreadCountLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPage(int index, QWidget* page);
    void updateNavigation();

    AppUser m_user;
    std::unique_ptr<ShellPages> m_pages;
    int m_currentIndex = 0;
    qint64 m_unreadCount = 0;
    QList<QPointer<QWidget>> m_tabPages;
    QList<QWidget*> m_placeholders;
    QStackedWidget* m_stack;
    TabNavigation* m_rail;
    TabNavigation* m_bottomBar;
};
