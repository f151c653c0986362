/*
 * Works through the service calls one after another in a coroutine, then replaces the whole
 * navigation stack with a new sign-in screen.
 */
#include "sign_out.h"

#include "api_service.h"
#include "login_screen.h"
#include "navigation_stack.h"
#include "push_notification_service.h"
#include "windows_notification_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace SignOut {

namespace {

// Searches from the widget itself upwards and returns the nearest stack, or null if there is none.
NavigationStack* stackOf(QWidget* widget)
{
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(current)) {
            return stack;
        }
    }
    return nullptr;
}

bool running = false;

QCoro::Task<> signOut(QPointer<QWidget> from)
{
    co_await PushNotificationService::registerTokenToHub();
    WindowsNotificationService::stop();
    co_await ApiService::logout();
    running = false;
    // The widget may have been deleted during the awaits; without it there is no stack to find.
    if (from) {
        if (NavigationStack* stack = stackOf(from)) {
            stack->replaceAll(new LoginScreen);
        }
    }
}

} // namespace

void run(QWidget* from)
{
    if (running) {
        return;
    }
    running = true;
    // With the application as context, the connection does not depend on the widget's lifetime.
    QCoro::connect(signOut(QPointer<QWidget>(from)), QCoreApplication::instance(), [] {});
}

} // namespace SignOut
