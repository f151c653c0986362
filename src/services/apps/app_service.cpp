/*
 * Turns hub replies into catalogue cards and launch targets, leaving the reading of them to
 * AppRecords. The catalogue waits for two requests and shapes their replies through OffThread.
 * Launching checks the application before and after asking the hub, and a target then becomes an
 * address for the browser, either its own url or a page handed to LaunchPageServer.
 */
#include "apps/app_service.h"

#include "api_exception.h"
#include "api_service.h"
#include "launch_page_server.h"
#include "off_thread.h"

#include <exception>
#include <utility>

QCoro::Task<QList<AppRecords::AppCard>> AppService::catalogue()
{
    // Both requests run at once.
    auto apps = ApiService::myApps();
    auto academy = ApiService::academyTrainings();
    QList<QJsonObject> hubApps;
    // Kept until the academy task has been awaited too, so a failed application list does not end
    // this coroutine with the other request still running.
    std::exception_ptr failure;
    try {
        hubApps = co_await std::move(apps);
    } catch (...) {
        failure = std::current_exception();
    }
    QJsonObject overview;
    try {
        // On a std::exception overview stays an empty object, and localModules works from that.
        overview = co_await std::move(academy);
    } catch (const std::exception&) {
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The order of the pair matters: first is the academy reply, second the application list.
    auto reading = OffThread::read(std::pair(std::move(overview), std::move(hubApps)), [](const auto& replies) {
        return AppRecords::allItems(AppRecords::localModules(replies.first), replies.second);
    });
    co_return co_await std::move(reading);
}

QCoro::Task<AppRecords::LaunchTarget> AppService::launch(AppRecords::AppLaunch app)
{
    // Checked before the request, so an application with a known problem never reaches the hub.
    if (const QString problem = AppRecords::launchProblem(app); !problem.isEmpty()) {
        throw ApiException(problem);
    }
    auto launching = ApiService::launchApp(app.slug);
    const QJsonObject answer = co_await std::move(launching);
    AppRecords::LaunchTarget target = AppRecords::launchTarget(app, answer);
    if (!target.problem.isEmpty()) {
        throw ApiException(target.problem);
    }
    co_return target;
}

QString AppService::browserAddress(const AppRecords::LaunchTarget& target)
{
    if (!target.isPostedPage()) {
        return target.url;
    }
    // The browser posts the hub's sign-in form itself from a page served once on loopback.
    const QUrl served = LaunchPageServer::serve(target.html.toUtf8());
    if (served.isEmpty()) {
        throw ApiException(QStringLiteral("Aplikasi tidak dapat dibuka. Silakan coba lagi."));
    }
    return served.toString();
}

QCoro::Task<QString> AppService::freshBrowserAddress(AppRecords::AppLaunch app)
{
    auto launching = launch(std::move(app));
    const AppRecords::LaunchTarget target = co_await std::move(launching);
    co_return browserAddress(target);
}
