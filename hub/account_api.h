// Sign-in, sign-out, the current user, the profile and the password.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"

#include <QDateTime>
#include <QHash>

class AccountApi
{
public:
    explicit AccountApi(HubContext& context);
    void addRoutes(HubHttpServer& server);

private:
    HubReply login(const HubRequest& request);
    HubReply logout(const HubRequest& request);
    HubReply me(const HubRequest& request);
    HubReply profile(const HubRequest& request);
    HubReply changePassword(const HubRequest& request);
    HubReply staffProfile(const HubRequest& request);

    bool tooManyFailures(const QString& identifier);
    QJsonObject userJson(const HubAccount& account) const;

    HubContext& m_context;
    QHash<QString, QList<QDateTime>> m_failedSignIns;
};
