// The application catalogue per role, launching an application, and the home dashboard that gathers everything.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"

#include <QJsonArray>

class AcademyApi;
class HelpdeskApi;

class AppApi
{
public:
    AppApi(HubContext& context, HelpdeskApi& helpdesk, AcademyApi& academy);
    void addRoutes(HubHttpServer& server);

    QJsonArray appsFor(const HubAccount& account) const;

private:
    HubReply myApps(const HubRequest& request);
    HubReply launch(const HubRequest& request);
    HubReply demoPage(const HubRequest& request);
    HubReply dashboard(const HubRequest& request);

    std::optional<QVariantMap> appFor(const HubAccount& account, const QString& slug) const;

    HubContext& m_context;
    HelpdeskApi& m_helpdesk;
    AcademyApi& m_academy;
};
