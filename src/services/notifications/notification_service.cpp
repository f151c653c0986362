/*
 * Turns the hub's notification calls into records for the screens. Only the notification list is
 * parsed on a worker; the other answers are converted where the coroutine resumes. Exceptions from
 * the hub pass through to the caller.
 */
#include "notifications/notification_service.h"

#include "api_service.h"
#include "off_thread.h"

#include <QJsonObject>

using namespace NotificationRecords;

QCoro::Task<NotificationList> NotificationService::list(StatusFilter filter)
{
    // The filter is used twice: here to form the query, and below when the reply is read.
    QJsonObject reply = co_await ApiService::notifications(statusQuery(filter));
    // The worker frees the reply as well. Kept in a variable: GCC 12 destroys temporaries of a co_await
    // expression twice.
    auto reading = OffThread::read(
        std::move(reply), [filter](const QJsonObject& body) { return NotificationList::fromReply(body, filter); });
    co_return co_await std::move(reading);
}

QCoro::Task<QList<ManagementInfoItem>> NotificationService::managementInfos()
{
    const QList<QJsonObject> infos = co_await ApiService::managementInfos();
    co_return managementInfoItems(infos);
}

QCoro::Task<UnreadCount> NotificationService::unreadCount()
{
    const qint64 count = co_await ApiService::unreadNotificationCount();
    co_return UnreadCount::of(count);
}

QCoro::Task<MarkResult> NotificationService::markRead(qint64 id)
{
    co_await ApiService::markNotificationAsRead(id);
    // Reached only when the hub call did not throw, so this result means success.
    co_return oneMarkedRead();
}

QCoro::Task<MarkResult> NotificationService::markAllRead()
{
    co_await ApiService::markAllNotificationsAsRead();
    co_return allMarkedRead();
}
