/*
 * Holds the signed-in state and announces each change by signal, after the fields are set, so
 * slots read the new values. Sign-out runs as a static coroutine that outlives the session if the
 * window closes meanwhile.
 */
#include "app/session.h"

#include "api_service.h"
#include "push_notification_service.h"
#include "windows_notification_service.h"

#include <QPointer>
#include <QWidget>

Session::Session(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("session"));
}

Session* Session::of(const QWidget* widget)
{
    // The session is looked for among the window's direct children, so it must be created with the
    // window as its parent.
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<Session*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QCoro::Task<> Session::prepare(Entry entry)
{
    // A stored token skips this step; the poller starts either way.
    if (entry == Entry::Password) {
        co_await PushNotificationService::registerTokenToHub();
    }
    co_await WindowsNotificationService::start();
}

void Session::open(const AppUser& user)
{
    m_user = user;
    m_state = State::SignedIn;
    m_unreadCount = 0;
    Q_EMIT signedIn(user);
}

void Session::requireSignIn()
{
    m_state = State::SignedOut;
    m_user.reset();
    m_unreadCount = 0;
    Q_EMIT signedOut();
}

void Session::updateUser(const AppUser& user)
{
    m_user = user;
    Q_EMIT userChanged(user);
}

void Session::setUnreadCount(qint64 count)
{
    if (count != m_unreadCount) {
        m_unreadCount = count;
        Q_EMIT unreadCountChanged(count);
    }
}

QCoro::Task<> Session::signOut()
{
    return end(QPointer<Session>(this));
}

QCoro::Task<> Session::end(QPointer<Session> self)
{
    if (!self || self->m_signingOut) {
        co_return;
    }
    self->m_signingOut = true;
    // From here to the check after logout only static functions are called, since the session may
    // be deleted during either wait. Any use of self in between needs its own check. The poller
    // stops before the logout, so no new poll begins once the token is dropped.
    co_await PushNotificationService::registerTokenToHub();
    WindowsNotificationService::stop();
    co_await ApiService::logout();
    if (!self) {
        co_return;
    }
    // Cleared first, so slots of signedOut no longer see a sign-out running.
    self->m_signingOut = false;
    self->requireSignIn();
}
