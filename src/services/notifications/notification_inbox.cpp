#include "notifications/notification_inbox.h"

#include "async_task.h"
#include "notifications/notification_service.h"
#include "windows_notification_service.h"

#include <QTimer>

#include <algorithm>

NotificationInbox::NotificationInbox(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("notificationInbox"));
}

NotificationInbox::~NotificationInbox()
{
    if (m_polling) {
        stopPolling();
    }
}

void NotificationInbox::setUnreadCount(qint64 count)
{
    if (count != m_unreadCount) {
        m_unreadCount = count;
        Q_EMIT unreadCountChanged(count);
    }
}

void NotificationInbox::startOver()
{
    ++m_session;
    m_unreadCount = 0;
    m_countKnown = false;
}

QCoro::Task<> NotificationInbox::refresh()
{
    return read(QPointer<NotificationInbox>(this));
}

QCoro::Task<> NotificationInbox::read(QPointer<NotificationInbox> self)
{
    const quint64 session = self ? self->m_session : 0;
    bool moved = false;
    try {
        const NotificationRecords::UnreadCount count = co_await NotificationService::unreadCount();
        if (!self || self->m_session != session) {
            co_return;
        }
        moved = self->m_countKnown && count.count != self->m_unreadCount;
        self->m_countKnown = true;
        self->setUnreadCount(count.count);
    } catch (const std::exception&) {
        // The count keeps its last value.
    }
    if (self && self->m_session == session) {
        Q_EMIT self->countRead(moved);
    }
}

QCoro::Task<> NotificationInbox::setUp()
{
    return WindowsNotificationService::initialize();
}

void NotificationInbox::startPollingIn(std::chrono::milliseconds delay)
{
    QTimer::singleShot(delay, this, [this] { AsyncTask::start(startPolling()); });
}

QCoro::Task<> NotificationInbox::startPolling()
{
    m_polling = true;
    return WindowsNotificationService::start(this);
}

void NotificationInbox::stopPolling()
{
    m_polling = false;
    WindowsNotificationService::stop();
}

void NotificationInbox::markedRead()
{
    setUnreadCount(std::max<qint64>(0, m_unreadCount - 1));
    AsyncTask::start(refresh());
}

void NotificationInbox::allMarkedRead()
{
    setUnreadCount(0);
    AsyncTask::start(refresh());
}

void NotificationInbox::openFromToast(const NotificationRecords::NotificationItem& item)
{
    Q_EMIT toastOpened(item);
}

QCoro::Task<bool> NotificationInbox::markReadFromToast(QPointer<NotificationInbox> self, qint64 id)
{
    try {
        co_await NotificationService::markRead(id);
    } catch (const std::exception&) {
        co_return false;
    }
    if (self) {
        Q_EMIT self->toastMarkedRead(id);
        AsyncTask::start(self->refresh());
    }
    co_return true;
}
