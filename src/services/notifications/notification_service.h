// The notification centre's road to the hub: each operation awaits ApiService and hands back records.
#pragma once

#include "notifications/notification_records.h"

#include <QCoro/QCoroTask>
#include <QList>

class NotificationService
{
public:
    NotificationService() = delete;

    // The user's notifications under a status tab, read into cards on a worker thread.
    static QCoro::Task<NotificationRecords::NotificationList> list(NotificationRecords::StatusFilter filter);
    // The management information active now, in the hub's order.
    static QCoro::Task<QList<NotificationRecords::ManagementInfoItem>> managementInfos();
    static QCoro::Task<NotificationRecords::UnreadCount> unreadCount();
    static QCoro::Task<NotificationRecords::MarkResult> markRead(qint64 id);
    static QCoro::Task<NotificationRecords::MarkResult> markAllRead();
};
