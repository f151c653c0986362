#include "screens/apps/app_launcher.h"

#include "api_exception.h"
#include "api_service.h"
#include "app/navigation_stack.h"
#include "apps/app_records.h"
#include "async_task.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "launch_page_server.h"
#include "screens/web/web_view_screen.h"

namespace AppLauncher {

namespace {

void showFailure(QWidget* from, const QString& text)
{
    if (MessageBar* bar = MessageBar::of(from)) {
        bar->showMessage(text, MessageBar::Kind::Failure);
    }
}

} // namespace

void launch(QWidget* from, const QJsonObject& app)
{
    AsyncTask::start(launchApp(from, app));
}

QCoro::Task<> launchApp(QPointer<QWidget> from, QJsonObject app)
{
    QString problem;
    const std::optional<QString> slug = AppRecords::launchSlug(app, &problem);
    if (!slug) {
        showFailure(from, problem);
        co_return;
    }
    QJsonObject answer;
    try {
        auto launching = ApiService::launchApp(*slug);
        answer = co_await std::move(launching);
    } catch (const std::exception& error) {
        problem = displayText(error);
    }
    if (!from || !Screen::isOpenAt(from)) {
        co_return;
    }
    if (!problem.isEmpty()) {
        showFailure(from, problem);
        co_return;
    }
    const AppRecords::LaunchTarget target = AppRecords::launchTarget(app, answer);
    if (!target.problem.isEmpty()) {
        showFailure(from, target.problem);
        co_return;
    }
    QString address = target.url;
    if (!target.html.isEmpty()) {
        // The browser posts the hub's sign-in form itself from a page served once on loopback.
        address = LaunchPageServer::serve(target.html.toUtf8()).toString();
        if (address.isEmpty()) {
            showFailure(from, QStringLiteral("Aplikasi tidak dapat dibuka. Silakan coba lagi."));
            co_return;
        }
    }
    NavigationStack* stack = NavigationStack::of(from);
    if (stack) {
        AsyncTask::start(stack->push(new WebViewScreen(target.title, address)));
    }
}

} // namespace AppLauncher
