// Sign-in, sign-out, the current user, the profile and the password.
#pragma once

#include "attempt_limiter.h"
#include "hub_context.h"
#include "hub_http_server.h"
#include "password_worker.h"

class AccountApi
{
public:
    explicit AccountApi(HubContext& context);
    void addRoutes(HubHttpServer& server);

private:
    void login(const HubRequest& request, HubReplySink answer);
    HubReply logout(const HubRequest& request);
    HubReply me(const HubRequest& request);
    HubReply profile(const HubRequest& request);
    void changePassword(const HubRequest& request, HubReplySink answer);
    HubReply staffProfile(const HubRequest& request);

    QJsonObject userJson(const HubAccount& account) const;

    HubContext& m_context;
    QObject* m_replyContext = nullptr;
    AttemptLimiter m_accountFailures;
    AttemptLimiter m_unknownFailures;
    AttemptLimiter m_passwordFailures;
    // Last, so that it is the first to go: it waits for the checks still running.
    PasswordWorker m_hashing;
};
