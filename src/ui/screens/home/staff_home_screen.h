// "Beranda": the signed-in user's dashboard, chosen from their roles, their academy part and what the
// hub's dashboard says; from it the user goes to the other tabs, a request, the academy, the meetings
// and their applications, and the home loads again when they come back.
#pragma once

#include "app_user.h"
#include "apps/app_records.h"
#include "home/dashboard_records.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class DashboardColumns;
class DashboardGreeting;
class DashboardTopBar;
class LoadablePage;

class StaffHomeScreen : public Screen
{
    Q_OBJECT

public:
    explicit StaffHomeScreen(AppUser user, QWidget* parent = nullptr);

    const AppUser& currentUser() const { return m_user; }
    // A user from the shell: taken only when their access differs from the one the home has; no reload.
    void setUser(const AppUser& user);

    // Loads the user and the dashboard; what shows stays until the new data is there, and stays beside
    // the error box when the load fails.
    void loadHome();
    // Takes the user as the hub knows them now; a failure leaves the user the home has.
    QCoro::Task<> refreshUserContext();

    LoadablePage* page() const { return m_page; }
    DashboardTopBar* topBar() const { return m_topBar; }
    DashboardGreeting* greeting() const { return m_greeting; }
    DashboardColumns* dashboard() const { return m_columns; }
    const DashboardRecords::HomeData& data() const { return m_data; }
    bool isLoading() const { return m_loading; }
    // The dashboard on show, chosen again at every redraw.
    DashboardRecords::DashboardKind dashboardKind() const;

    // Asks the shell that holds the home to show the tab; nothing outside a shell.
    void switchTab(ShellTab tab);
    void openRequestDetail(qint64 requestId);
    void openMeeting();
    void openAcademy();
    void openAcademyItem(const DashboardRecords::AcademyTarget& target);
    void launchApp(const AppRecords::AppLaunch& app);

Q_SIGNALS:
    // After each redraw of the dashboard.
    void redrawn();

private:
    static QCoro::Task<DashboardRecords::HomeData> fetch(QPointer<StaffHomeScreen> self);
    static QCoro::Task<> refreshUser(QPointer<StaffHomeScreen> self);
    // Shows the screen over the home and loads the home again once it is closed.
    static QCoro::Task<> visit(QPointer<StaffHomeScreen> self, Screen* screen);
    void open(Screen* screen);
    bool show(const DashboardRecords::HomeData& data);
    void setLoading(bool loading);
    void redraw();

    AppUser m_user;
    DashboardRecords::HomeData m_data;
    bool m_loading = true;
    LoadablePage* m_page;
    DashboardTopBar* m_topBar;
    DashboardGreeting* m_greeting;
    DashboardColumns* m_columns;
};
