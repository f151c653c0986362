// The hub's HTTP interface under "/api/mobile".
#pragma once

#include "hub_database.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QList>

class HubServer
{
public:
    explicit HubServer(HubDatabase& database);

    // The port listened on, 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    QHttpServerResponse login(const QHttpServerRequest& request);
    QHttpServerResponse logout(const QHttpServerRequest& request);
    QHttpServerResponse me(const QHttpServerRequest& request);
    QHttpServerResponse profile(const QHttpServerRequest& request);

    // The signed-in account, or the 401/403 reply that refuses the request.
    std::variant<HubAccount, QHttpServerResponse> authenticate(const QHttpServerRequest& request) const;
    bool tooManyFailures(const QString& identifier);

    HubDatabase& m_database;
    QHttpServer m_server;
    QHash<QString, QList<QDateTime>> m_failedSignIns;
};
