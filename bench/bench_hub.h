// The demo hub for a screen benchmark, with the service client pointed at it.
#pragma once

#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"

#include <QNetworkAccessManager>

#include <cstdio>

namespace Bench {

struct BenchHub
{
    HubProcess hub;
    QNetworkAccessManager network;
    MemoryCredentialStore store;

    bool start(const QStringList& options = {})
    {
        if (!hub.start(options)) {
            std::fprintf(stderr, "the hub did not start\n");
            return false;
        }
        configureService(hub.baseUrl(), &network, &store);
        return true;
    }

    void signIn(const QString& email) { runSync(ApiService::login(email, hub.password(email))); }
};

} // namespace Bench
