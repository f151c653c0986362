/*
 * Launching runs as one coroutine: it awaits the service's answer, then pushes a browser page on
 * the widget's navigation stack, or posts the failure in the message bar.
 */
#include "screens/apps/app_launcher.h"

#include "api_exception.h"
#include "app/navigation_stack.h"
#include "apps/app_service.h"
#include "async_task.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "screens/web/web_view_screen.h"

#include <optional>

namespace AppLauncher {

void launch(QWidget* from, AppRecords::AppLaunch app)
{
    AsyncTask::start(launchApp(from, std::move(app)));
}

QCoro::Task<> launchApp(QPointer<QWidget> from, AppRecords::AppLaunch app)
{
    std::optional<AppRecords::LaunchTarget> target;
    QString problem;
    try {
        auto launching = AppService::launch(app);
        target = co_await std::move(launching);
    } catch (const std::exception& error) {
        problem = displayText(error);
    }
    // The guarded pointer turns null if the widget is destroyed during the wait. A failure ends
    // silently here too, as the screen it belonged to is gone.
    if (!from || !Screen::isOpenAt(from)) {
        co_return;
    }
    if (!target) {
        MessageBar::post(from, problem, MessageBar::Kind::Failure);
        co_return;
    }
    NavigationStack* stack = NavigationStack::of(from);
    if (!stack) {
        co_return;
    }
    Screen* page = nullptr;
    if (target->isPostedPage()) {
        // The lambda copies the app, since the page can ask for an address after this coroutine
        // has ended.
        page = new WebViewScreen(target->title, [app] { return AppService::freshBrowserAddress(app); });
    } else {
        page = new WebViewScreen(target->title, target->url);
    }
    AsyncTask::start(stack->push(page));
}

} // namespace AppLauncher
