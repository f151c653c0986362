/*
 * Serves one HTML page, once, over a tiny HTTP server on the loopback address. serve creates the
 * object, starts listening and returns the address; answer collects each connection's request head
 * in m_heads and replies when it is complete. Either the delivered page or the lifetime timer
 * leads to end, which closes the port, reports the outcome and schedules the object's deletion.
 */
#include "launch_page_server.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A request line and headers longer than this are not a browser asking for the page.
constexpr qsizetype largestRequestHead = 16 * 1024;

QByteArray response(int status, const QByteArray& reason, const QByteArray& type, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff"
           "\r\nConnection: close\r\n\r\n" +
           body;
}

} // namespace

// The application is the parent, so the object is freed at exit even if its timers never fire.
LaunchPageServer::LaunchPageServer(QByteArray html)
    : QObject(QCoreApplication::instance())
    , m_html(std::move(html))
    , m_server(new QTcpServer(this))
{
    // 32 random bytes: the address cannot be guessed by other programs on the machine.
    QByteArray secret(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(secret.begin(), secret.end());
    // 32 bytes become 43 characters of the URL alphabet. None needs percent-encoding, so the
    // browser sends back the path exactly as stored and answer can compare bytes.
    m_path = '/' + secret.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QUrl LaunchPageServer::serve(const QByteArray& html, std::chrono::milliseconds lifetime)
{
    auto* server = new LaunchPageServer(html);
    if (!server->listen()) {
        server->deleteLater();
        return {};
    }
    // The server is the timer's context object: once it is deleted, the timer no longer fires.
    QTimer::singleShot(lifetime, server, [server] { server->end(false); });
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(server->m_server->serverPort());
    address.setPath(QString::fromLatin1(server->m_path));
    return address;
}

bool LaunchPageServer::listen()
{
    // Port 0 lets the system pick a free port, so serverPort is known only after this call.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_heads.remove(socket);
                socket->deleteLater();
            });
        }
    });
    return true;
}

void LaunchPageServer::answer(QTcpSocket* socket)
{
    // The head arrives in pieces; it is complete at the empty line.
    QByteArray& head = m_heads[socket];
    head += socket->readAll();
    // Applies to complete heads too. abort emits disconnected, which removes this entry from
    // m_heads, so head must not be touched afterwards.
    if (head.size() > largestRequestHead) {
        socket->abort();
        return;
    }
    if (!head.contains("\r\n\r\n")) {
        return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // The match is exact: another method, or the path with a query added, gets the 404 and leaves
    // the page available.
    const bool wanted = requestLine.size() == 3 && requestLine[0] == "GET" && requestLine[1] == m_path;
    if (!wanted || m_served) {
        socket->write(response(404, "Not Found", "text/plain; charset=utf-8", "Tidak ditemukan."));
        socket->disconnectFromHost();
        return;
    }
    m_served = true;
    socket->write(response(200, "OK", "text/html; charset=utf-8", m_html));
    // Closes only after the written bytes have gone out, unlike abort.
    socket->disconnectFromHost();
    // One request only: nobody else can connect from now on.
    m_server->close();
    end(true);
}

void LaunchPageServer::end(bool served)
{
    if (m_server->isListening()) {
        m_server->close();
    }
    // finished is emitted once at most, whether the page or the timer comes first.
    if (!m_ended) {
        m_ended = true;
        Q_EMIT finished(served);
        // The page's bytes go once the answer has left; the object with them.
        QTimer::singleShot(std::chrono::seconds(5), this, &QObject::deleteLater);
    }
}
