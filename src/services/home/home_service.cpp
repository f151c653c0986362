#include "home/home_service.h"

#include "session/user_reply.h"

#include "api_service.h"
#include "json_reader.h"
#include "off_thread.h"

#include <QJsonObject>

#include <utility>

using DashboardRecords::HomeData;

QCoro::Task<HomeData> HomeService::load()
{
    const QJsonObject reply = co_await ApiService::dashboard();
    QJsonObject data = Json::object(reply.value(QLatin1String("data")));
    QList<QJsonObject> apps = DashboardRecords::dashboardApps(data);
    if (apps.isEmpty()) {
        apps = co_await ApiService::myApps();
    }
    // A leader's lists can be long: they are read on a worker, which frees them too.
    auto reading = OffThread::read(std::pair(std::move(data), std::move(apps)), [](const auto& dashboard) {
        return HomeData::fromDashboard(dashboard.first, dashboard.second);
    });
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<AppUser>> HomeService::currentUser()
{
    // The home keeps the user it has when the hub cannot say who is signed in: no failure of this
    // reaches the load.
    try {
        co_return UserReply::read(co_await ApiService::me());
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}
