// The application catalogue's road to the hub: the catalogue as cards, and launching one application.
#pragma once

#include "apps/app_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class AppService
{
public:
    AppService() = delete;

    // The modules the user takes part in, then the hub's applications. Without the academy's answer
    // the modules are missing and nothing else; without the application list the catalogue fails.
    static QCoro::Task<QList<AppRecords::AppCard>> catalogue();

    // How the hub opens the application; one it cannot be opened by fails with the reason.
    static QCoro::Task<AppRecords::LaunchTarget> launch(AppRecords::AppLaunch app);
    // The address the browser opens for the target: the hub's own, or for a posted page a private
    // loopback address that serves it to one request.
    static QString browserAddress(const AppRecords::LaunchTarget& target);
    // A new launch and its browser address: a posted page holds a ticket the hub takes only once.
    static QCoro::Task<QString> freshBrowserAddress(AppRecords::AppLaunch app);
};
