// The hub's HTTP front: a small router over whole paths, JSON errors for every failure and a fault mode for tests.
#pragma once

#include "fault_queue.h"
#include "hub_reply.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

// One request as a handler sees it: the HTTP request and the path segments matched by "*".
class HubRequest
{
public:
    HubRequest(const QHttpServerRequest& http, QStringList captures);

    const QHttpServerRequest& http() const { return m_http; }
    QString capture(int index) const { return m_captures.value(index); }
    // A captured segment as a positive id; a 404 refusal when it is not one.
    qint64 id(int index) const;
    // The body as a JSON object; a 400 refusal when it is something else.
    QJsonObject json() const;
    QString query(const QString& name) const;

private:
    const QHttpServerRequest& m_http;
    QStringList m_captures;
};

using HubHandler = std::function<HubReply(const HubRequest&)>;

// A member function of one of the hub's request families as a handler.
template<typename Api>
HubHandler handlerOf(Api* api, HubReply (Api::*member)(const HubRequest&))
{
    return [api, member](const HubRequest& request) { return (api->*member)(request); };
}

// Faults injected into matching requests, in this order: dropped connections, 503 replies, then delays.
struct HubFaults
{
    QString pathPrefix = QStringLiteral("/api/mobile/");
    int dropCount = 0;
    int unavailableCount = 0;
    int delayMs = 0;
};

class HubHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Method = QHttpServerRequest::Method;

    explicit HubHttpServer(QObject* parent = nullptr);

    // "*" in the pattern matches one path segment, handed to the handler as a capture.
    void route(Method method, const QString& pattern, HubHandler handler);
    void setFaults(HubFaults faults) { m_faults = std::move(faults); }
    // Where faults queued while the hub runs come from: the fault a request to a path meets, if any.
    void setQueuedFaults(std::function<std::optional<FaultQueue::Mode>(const QString& path)> take)
    {
        m_queuedFault = std::move(take);
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        Method method;
        QStringList segments;
        HubHandler handler;
    };

    HubReply dispatch(const QHttpServerRequest& request) const;
    // True when a fault took the request over.
    bool injectQueuedFault(const QHttpServerRequest& request, const std::shared_ptr<QHttpServerResponder>& responder);
    bool injectFault(const QHttpServerRequest& request, const std::shared_ptr<QHttpServerResponder>& responder,
                     const HubReply& reply);

    static void write(QHttpServerResponder& responder, const HubReply& reply, bool closeAfter);

    QList<Route> m_routes;
    HubFaults m_faults;
    std::function<std::optional<FaultQueue::Mode>(const QString& path)> m_queuedFault;
};
