// The home's road to the hub: the dashboard with the applications to offer, and the user as the hub
// knows them now.
#pragma once

#include "app_user.h"
#include "home/dashboard_records.h"

#include <QCoro/QCoroTask>

#include <optional>

class HomeService
{
public:
    HomeService() = delete;

    // The dashboard; when it lists no applications, the user's application list stands in for them and
    // its failure fails the load.
    static QCoro::Task<DashboardRecords::HomeData> load();
    // Nothing when the hub cannot be asked or answers without a user: the home keeps the user it has.
    static QCoro::Task<std::optional<AppUser>> currentUser();
};
