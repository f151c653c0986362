// The whole hub: its HTTP front with every route of the mobile API, over one data folder.
#pragma once

#include "academy_api.h"
#include "account_api.h"
#include "app_api.h"
#include "helpdesk_api.h"
#include "hub_context.h"
#include "hub_http_server.h"
#include "meeting_api.h"
#include "notification_api.h"

#include <QHostAddress>

class HubServer
{
public:
    HubServer(HubDatabase& database, HubClock& clock);

    // Seeds the demo data on first start, keeps its calendar on today and its "now" class session and
    // meeting around the hub's time.
    void prepareDemoData();
    void addBulkRequests(int count);
    void addBulkApps(int count);
    void setFaults(HubFaults faults) { m_http.setFaults(std::move(faults)); }
    void setConnectionLimits(const ConnectionLimits& limits) { m_http.setConnectionLimits(limits); }
    bool setRequestLog(const QString& path) { return m_http.setRequestLog(path); }
    // Serves HTTPS from now on; the reason when the files cannot be used.
    QString useTls(const QString& certificatePath, const QString& keyPath);
    // The port listened on, 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);

    HubContext& context() { return m_context; }
    MeetingApi& meetings() { return m_meetings; }

private:
    HubContext m_context;
    HubHttpServer m_http;
    bool m_tls = false;
    AccountApi m_accounts;
    NotificationApi m_notifications;
    HelpdeskApi m_helpdesk;
    MeetingApi m_meetings;
    AcademyApi m_academy;
    AppApi m_apps;
};
