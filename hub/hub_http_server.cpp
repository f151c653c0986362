/*
 * Takes HTTP requests from guarded sockets, matches them to the registered routes and writes the
 * replies. handleRequest() first lets a queued fault take the request, then calls dispatch(),
 * which runs the handler of the first route that fits. An immediate reply and a deferred one leave
 * through the same sink, which checks that the client is still connected and applies the
 * configured faults. Handlers refuse by throwing HubRefusal, which replyOf() turns into a reply.
 * The limits and the TLS configuration are read in listenGuarded(), so they must be set before it
 * is called.
 */
#include "hub_http_server.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <exception>

namespace {

// Empty parts are dropped, so "/a/b", "a/b/" and "/a//b" give the same two segments, and "/" gives
// none.
QStringList pathSegments(const QString& path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// Split before decoding, so that an encoded "/" stays inside its segment.
QStringList requestSegments(const QUrl& url)
{
    // For "/files/a%2Fb" this yields "files" and "a%2Fb", and the second becomes "a/b" below.
    // Decoding first would give three segments and match another route.
    QStringList segments = pathSegments(url.path(QUrl::FullyEncoded));
    for (QString& segment : segments) {
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    return segments;
}

// A TCP server whose sockets are guarded before the HTTP server takes them.
class GuardedTcpServer : public QTcpServer
{
public:
    GuardedTcpServer(const ConnectionLimits& limits, QObject* parent)
        : QTcpServer(parent)
        , m_limits(limits)
    {}

protected:
    // Replaces the base class's own socket creation, so it must also queue the socket itself. A
    // descriptor that cannot be adopted is dropped without stopping the server.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // The guard has to be attached before the socket is queued, because from then on the HTTP
        // server may take it.
        ConnectionGuard::attach(socket, m_limits);
        addPendingConnection(socket);
    }

private:
    ConnectionLimits m_limits;
};

} // namespace

// Exceptions from the work end here as replies. A HubRefusal carries its own reply; another
// standard exception, such as the std::runtime_error of a failing database statement, becomes a
// 500 whose text reveals nothing of the cause.
HubReply replyOf(const std::function<HubReply()>& work)
{
    try {
        return work();
    } catch (const HubRefusal& refusal) {
        return refusal.reply;
    } catch (const std::exception&) {
        return HubReply::error(500, QStringLiteral("Terjadi kesalahan pada server."));
    }
}

HubRequest::HubRequest(const QHttpServerRequest& http, QStringList captures)
    : m_http(http)
    , m_captures(std::move(captures))
{}

// Reads a "*" segment of the route as a row id. "abc", "0", "-3" and a number too large for 64
// bits all end in the same 404 as data that is not there.
qint64 HubRequest::id(int index) const
{
    bool ok = false;
    const qint64 value = capture(index).toLongLong(&ok);
    if (!ok || value <= 0) {
        throw HubRefusal{HubReply::error(404, QStringLiteral("Data tidak ditemukan."))};
    }
    return value;
}

// A blank body counts as an empty object, so handlers must check for the fields they need. Valid
// JSON that is not an object, such as "[1]", is refused with 400 like broken JSON.
QJsonObject HubRequest::json() const
{
    const QByteArray body = m_http.body();
    if (body.trimmed().isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw HubRefusal{HubReply::error(400, QStringLiteral("Format data tidak valid."))};
    }
    return document.object();
}

QString HubRequest::query(const QString& name) const
{
    return m_http.query().queryItemValue(name, QUrl::FullyDecoded);
}

HubHttpServer::HubHttpServer(QObject* parent)
    : QAbstractHttpServer(parent)
{}

void HubHttpServer::route(Method method, const QString& pattern, HubHandler handler)
{
    // Exactly one of the two handlers is set, and dispatch() tells the kinds apart by whether the
    // deferred one is empty. Routes are tried in the order they were added, so a fixed segment
    // must be registered before a "*" in the same place.
    m_routes.append({method, pathSegments(pattern), std::move(handler), {}});
}

void HubHttpServer::route(Method method, const QString& pattern, HubDeferredHandler handler)
{
    m_routes.append({method, pathSegments(pattern), {}, std::move(handler)});
}

// Gives the reply to send, or nothing when a deferred handler has accepted the request and will
// call the sink itself.
std::optional<HubReply> HubHttpServer::dispatch(const QHttpServerRequest& request, const HubReplySink& answer) const
{
    const QStringList segments = requestSegments(request.url());
    bool pathKnown = false;
    for (const Route& route : m_routes) {
        if (route.segments.size() != segments.size()) {
            continue;
        }
        QStringList captures;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            if (route.segments[i] == QLatin1String("*")) {
                captures.append(segments[i]);
            } else {
                matches = route.segments[i] == segments[i];
            }
        }
        if (!matches) {
            continue;
        }
        // Remembered across routes, since a later one may have the same path with the right
        // method. If none does, the client gets 405 instead of 404.
        pathKnown = true;
        if (route.method != request.method()) {
            continue;
        }
        const HubRequest hubRequest(request, captures);
        if (route.deferred) {
            // It answers through the sink later, unless it refuses at once.
            bool taken = false;
            // taken becomes true only if the handler returned normally. If it threw, the refusal
            // is returned and the caller sends it, so a deferred handler must do its refusing
            // before it passes the sink on.
            const HubReply refusal = replyOf([&] {
                route.deferred(hubRequest, answer);
                taken = true;
                return HubReply{};
            });
            return taken ? std::nullopt : std::optional<HubReply>(refusal);
        }
        return replyOf([&] { return route.handler(hubRequest); });
    }
    if (pathKnown) {
        return HubReply::error(405, QStringLiteral("Metode tidak didukung."));
    }
    return HubReply::error(404, QStringLiteral("Alamat tidak ditemukan."));
}

// Returns the port really in use, which matters when port 0 lets the system choose one, or 0 when
// listening failed.
quint16 HubHttpServer::listenGuarded(const QHostAddress& address, quint16 port)
{
    QTcpServer* server = nullptr;
    if (m_tls) {
        auto* tlsServer = new QSslServer(this);
        tlsServer->setSslConfiguration(*m_tls);
        // The handshake starts before the HTTP server sees the socket: the guard is first in line.
        connect(tlsServer, &QSslServer::startedEncryptionHandshake, this,
                [limits = m_limits](QSslSocket* socket) { ConnectionGuard::attach(socket, limits); });
        server = tlsServer;
    } else {
        server = new GuardedTcpServer(m_limits, this);
    }
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    // Only a server that is already listening can be bound, hence the order.
    bind(server);
    return server->serverPort();
}

bool HubHttpServer::setRequestLog(const QString& path)
{
    // The new file replaces the current log only once it is open; on failure the earlier log, if
    // there was one, stays in use.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        return false;
    }
    m_requestLog = std::move(file);
    return true;
}

bool HubHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (m_requestLog) {
        // Only the presence of a bearer token is logged, never its value, and path() leaves out
        // the query. The flush makes each line readable while the hub is still running.
        const bool bearer = request.value("Authorization").startsWith("Bearer ");
        m_requestLog->write(request.url().path().toUtf8() + (bearer ? " bearer\n" : " anonymous\n"));
        m_requestLog->flush();
    }
    ConnectionGuard::requestHandled(socket);
    const bool closeAfter = request.value("Connection").compare("close", Qt::CaseInsensitive) == 0;
    // Shared because a responder cannot be copied, while the sink and the timers below may need it
    // after this method has returned.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // A queued fault meets the request before it is handled: nothing of it happens on the hub, except
    // for a late one, which is handled and answered two seconds on.
    const std::optional<FaultQueue::Mode> queued =
        m_queuedFault ? m_queuedFault(request.url().path()) : std::optional<FaultQueue::Mode>();
    const bool late = queued == FaultQueue::Mode::Late;
    if (queued && !late && injectQueuedFault(*queued, responder)) {
        return true;
    }
    const bool faultable = request.url().path().startsWith(m_faults.pathPrefix);
    // The socket is held by a QPointer, as it may be deleted before a deferred reply arrives; the
    // reply is then dropped. A late answer skips the configured faults, so the two kinds never act
    // on one reply.
    const HubReplySink answer = [this, responder, closeAfter, faultable, late,
                                 socket = QPointer<QTcpSocket>(socket)](const HubReply& reply) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        if (late) {
            QTimer::singleShot(FaultQueue::lateAnswerMs, socket, [socket, responder, reply, closeAfter] {
                if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                    write(*responder, reply, closeAfter);
                }
            });
        } else if (!faultable || !injectFault(responder, reply)) {
            write(*responder, reply, closeAfter);
        }
    };
    if (const std::optional<HubReply> reply = dispatch(request, answer)) {
        answer(*reply);
    }
    // Also true for an unknown path, since dispatch() has already produced the 404 or 405.
    return true;
}

void HubHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder, HubReply::error(404, QStringLiteral("Alamat tidak ditemukan.")), false);
}

// Tells whether the fault used the request up. Late returns false because it needs the handler's
// real reply, which the sink in handleRequest() delays.
bool HubHttpServer::injectQueuedFault(FaultQueue::Mode fault, const std::shared_ptr<QHttpServerResponder>& responder)
{
    QTcpSocket* socket = responder->socket();
    switch (fault) {
    case FaultQueue::Mode::Unavailable:
        write(*responder, HubReply::error(503, QStringLiteral("Server sedang sibuk. Silakan coba lagi.")), false);
        return true;
    case FaultQueue::Mode::Drop:
        socket->abort();
        return true;
    case FaultQueue::Mode::Hang:
        // The responder stays with the socket, unanswered, until the client gives up.
        connect(socket, &QTcpSocket::disconnected, socket, [responder] {});
        return true;
    case FaultQueue::Mode::Late:
        break;
    }
    return false;
}

// Replaces or delays a finished reply, so whatever the handler stored stays stored even if the
// client sees a failure. Drops are used up first, then 503s, while the delay has no count: with
// dropCount 1, unavailableCount 2 and delayMs 500, the first reply is dropped, the next two become
// 503, and from the fourth on each waits 500 ms.
bool HubHttpServer::injectFault(const std::shared_ptr<QHttpServerResponder>& responder, const HubReply& reply)
{
    QTcpSocket* socket = responder->socket();
    if (m_faults.dropCount > 0) {
        --m_faults.dropCount;
        socket->abort();
        return true;
    }
    if (m_faults.unavailableCount > 0) {
        --m_faults.unavailableCount;
        write(*responder, HubReply::error(503, QStringLiteral("Server sedang sibuk. Silakan coba lagi.")), false);
        return true;
    }
    if (m_faults.delayMs > 0) {
        // The socket is also the timer's context, so the timer is cancelled if the socket is
        // deleted first.
        QTimer::singleShot(m_faults.delayMs, socket, [socket = QPointer<QTcpSocket>(socket), responder, reply] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                write(*responder, reply, false);
            }
        });
        return true;
    }
    return false;
}

void HubHttpServer::write(QHttpServerResponder& responder, const HubReply& reply, bool closeAfter)
{
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    if (closeAfter) {
        responder.write(
            reply.body,
            {{"Content-Type", reply.contentType}, {"X-Content-Type-Options", "nosniff"}, {"Connection", "close"}},
            status);
        // Must follow the write: disconnectFromHost() still sends the data waiting in the socket
        // before closing, whereas abort() would discard it.
        responder.socket()->disconnectFromHost();
    } else {
        responder.write(reply.body, {{"Content-Type", reply.contentType}, {"X-Content-Type-Options", "nosniff"}},
                        status);
    }
}
