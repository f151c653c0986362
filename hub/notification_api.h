// Notifications made by the hub's events, their lists and marks, the desktop feed and management information.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"

struct NotificationDraft
{
    QString title;
    QString message;
    QString sourceApp;
    QString sourceType;
    qint64 sourceId = 0;
    QString priority = QStringLiteral("normal");
    QString actionUrl;
    QJsonObject payload;
};

// Writes one notification for an account; the hub's events and the admin command go through here.
qint64 addNotification(const HubContext& context, qint64 accountId, const NotificationDraft& draft);

class NotificationApi
{
public:
    explicit NotificationApi(HubContext& context);
    void addRoutes(HubHttpServer& server);

    static constexpr int maxFeedItems = 50;

private:
    HubReply list(const HubRequest& request);
    HubReply unreadCount(const HubRequest& request);
    HubReply markRead(const HubRequest& request);
    HubReply markAllRead(const HubRequest& request);
    HubReply desktopFeed(const HubRequest& request);
    HubReply managementInfos(const HubRequest& request);

    HubContext& m_context;
};

QJsonObject notificationJson(const QVariantMap& row);
QJsonArray activeManagementInfos(const HubContext& context);
