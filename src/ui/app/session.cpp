#include "app/session.h"

#include "api_service.h"
#include "notifications/notification_inbox.h"
#include "push_notification_service.h"

#include <QPointer>
#include <QWidget>

Session::Session(QObject* parent)
    : QObject(parent)
    , m_notifications(new NotificationInbox(this))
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
    return begin(QPointer<Session>(this), entry);
}

QCoro::Task<> Session::begin(QPointer<Session> self, Entry entry)
{
    if (entry == Entry::Password) {
        co_await PushNotificationService::registerTokenToHub();
    }
    if (self) {
        auto starting = self->m_notifications->startPolling();
        co_await std::move(starting);
    }
}

void Session::open(const AppUser& user)
{
    m_user = user;
    m_state = State::SignedIn;
    m_notifications->startOver();
    Q_EMIT signedIn(user);
}

void Session::requireSignIn()
{
    m_state = State::SignedOut;
    m_user.reset();
    m_notifications->startOver();
    Q_EMIT signedOut();
}

void Session::updateUser(const AppUser& user)
{
    m_user = user;
    Q_EMIT userChanged(user);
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
    co_await PushNotificationService::registerTokenToHub();
    if (self) {
        self->m_notifications->stopPolling();
    }
    co_await ApiService::logout();
    if (!self) {
        co_return;
    }
    self->m_signingOut = false;
    self->requireSignIn();
}
