/*
 * Watches the bytes arriving on a socket ahead of the HTTP parser, and ends connections that go
 * silent or send too much. inspect() collects the header, checks its declared length and then
 * counts the body. requestHandled() must be called after each request, or the next one would be
 * counted as more body of the last.
 */
#include "connection_guard.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

void ConnectionGuard::attach(QTcpSocket* socket, const ConnectionLimits& limits)
{
    // The socket is the parent, so it deletes the guard; requestHandled finds the guard as its
    // direct child.
    new ConnectionGuard(socket, limits);
}

void ConnectionGuard::requestHandled(QTcpSocket* socket)
{
    if (auto* guard = socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        guard->startNextRequest();
    }
}

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_socket->abort(); });
    // A reply still going out to a slow reader is not silence, as long as it moves.
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        // A non-empty m_head means a request is in progress, and writing must not extend its time.
        // After a refusal the closing deadline must stand as well.
        if (!m_refused && m_head.isEmpty()) {
            m_timer.start(m_limits.idleMs);
        }
    });
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::inspect);
    m_timer.start(m_limits.idleMs);
}

void ConnectionGuard::startNextRequest()
{
    m_head.clear();
    m_headComplete = false;
    m_bodyReceived = 0;
    m_timer.start(m_limits.idleMs);
}

void ConnectionGuard::inspect()
{
    // Runs before the parser takes the bytes: all that is unread arrived since the last call.
    qint64 fresh = m_socket->bytesAvailable();
    if (fresh <= 0) {
        return;
    }
    m_timer.start(m_limits.stallMs);
    if (!m_headComplete) {
        const qsizetype before = m_head.size();
        // Peeking leaves the bytes for the parser. The 4 extra bytes leave room for the blank line
        // after a header of the largest size.
        m_head += m_socket->peek(std::min<qint64>(fresh, m_limits.maxHeaderBytes + 4));
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_head.size() > m_limits.maxHeaderBytes) {
                refuse(431, "Request Header Fields Too Large", "Permintaan terlalu besar.");
            }
            return;
        }
        m_headComplete = true;
        // Leaves only body bytes in fresh. With 10 bytes held before, 50 new ones and the end
        // found at 40, the header took 34 of them and 16 belong to the body.
        fresh -= end + 4 - before;
        m_head.truncate(end);
        for (const QByteArray& line : m_head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
                if (!ok || length < 0 || length > m_limits.maxBodyBytes) {
                    refuse(413, "Payload Too Large", "Ukuran data terlalu besar.");
                    return;
                }
            }
        }
    }
    // A body without a declared length (chunked) is counted as it comes.
    m_bodyReceived += fresh;
    // The added header allowance leaves room for the chunk framing, which is counted together with
    // the data.
    if (m_bodyReceived > m_limits.maxBodyBytes + m_limits.maxHeaderBytes) {
        refuse(413, "Payload Too Large", "Ukuran data terlalu besar.");
    }
}

void ConnectionGuard::refuse(int status, const QByteArray& reason, const QByteArray& message)
{
    // The parser must not see what follows: the answer goes out and the connection closes.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    m_refused = true;
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("message"), QString::fromUtf8(message)}})
                                .toJson(QJsonDocument::Compact);
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                    "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Closing waits until the answer is written; the timer aborts the connection if that takes
    // over 5 seconds.
    m_socket->disconnectFromHost();
    m_timer.start(5000);
}
