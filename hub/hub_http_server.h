// The hub's HTTP front: a small router over whole paths, JSON errors for every failure and a fault mode for tests.
#pragma once

#include "connection_guard.h"
#include "fault_queue.h"
#include "hub_reply.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QSslConfiguration>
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
// Where a handler that answers later sends its reply; it may be called from the hub's thread only, once.
using HubReplySink = std::function<void(const HubReply&)>;
// A handler that answers later, for work that must not hold up the other requests. It copies what it
// needs from the request before it returns; it may still answer at once, or throw a refusal.
using HubDeferredHandler = std::function<void(const HubRequest&, HubReplySink)>;

// A member function of one of the hub's request families as a handler.
template<typename Api>
HubHandler handlerOf(Api* api, HubReply (Api::*member)(const HubRequest&))
{
    return [api, member](const HubRequest& request) { return (api->*member)(request); };
}

template<typename Api>
HubDeferredHandler handlerOf(Api* api, void (Api::*member)(const HubRequest&, HubReplySink))
{
    return
        [api, member](const HubRequest& request, HubReplySink answer) { (api->*member)(request, std::move(answer)); };
}

// The reply of a piece of handler work: a refusal it throws as that refusal, any other failure as a 500.
HubReply replyOf(const std::function<HubReply()>& work);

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
    void route(Method method, const QString& pattern, HubDeferredHandler handler);
    void setFaults(HubFaults faults) { m_faults = std::move(faults); }
    void setConnectionLimits(const ConnectionLimits& limits) { m_limits = limits; }
    void setTls(const QSslConfiguration& configuration) { m_tls = configuration; }
    // Listens with every connection watched by a ConnectionGuard; the port, 0 when listening failed.
    quint16 listenGuarded(const QHostAddress& address, quint16 port);
    // Where faults queued while the hub runs come from: the fault a request to a path meets, if any.
    void setQueuedFaults(std::function<std::optional<FaultQueue::Mode>(const QString& path)> take)
    {
        m_queuedFault = std::move(take);
    }
    // Appends a line for every request to the file: its path and whether it carried a bearer token.
    bool setRequestLog(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        Method method;
        QStringList segments;
        HubHandler handler;
        HubDeferredHandler deferred;
    };

    // The reply, or none when a deferred handler took the request and answers through the sink.
    std::optional<HubReply> dispatch(const QHttpServerRequest& request, const HubReplySink& answer) const;
    // True when a fault took the request over.
    bool injectQueuedFault(FaultQueue::Mode fault, const std::shared_ptr<QHttpServerResponder>& responder);
    bool injectFault(const std::shared_ptr<QHttpServerResponder>& responder, const HubReply& reply);

    static void write(QHttpServerResponder& responder, const HubReply& reply, bool closeAfter);

    QList<Route> m_routes;
    std::shared_ptr<QFile> m_requestLog;
    HubFaults m_faults;
    ConnectionLimits m_limits;
    std::optional<QSslConfiguration> m_tls;
    std::function<std::optional<FaultQueue::Mode>(const QString& path)> m_queuedFault;
};
