/*
 * Answers HTTP/1.1 requests on loopback from a queue of scripted replies and records what came in,
 * all on the event loop of the thread that owns the server. Bytes gather per socket until a
 * request is complete; it is then recorded, takes the next reply from the queue and is answered at
 * once or after a delay. Since the replies are shared by all connections, they go out by order of
 * arrival, not by client. Two smaller helpers supply ports on which a connection hangs or has no
 * listener.
 */
#include "test_http_server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

TestHttpServer::TestHttpServer(Mode mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
{
    if (mode == Mode::Tls) {
        auto* server = new QSslServer(this);
        // The configuration has to be on the server before it listens, as the handshake of an
        // incoming connection uses it.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        QFile certificate(QStringLiteral(SARVENTO_TEST_DATA "/untrusted.crt"));
        QFile key(QStringLiteral(SARVENTO_TEST_DATA "/untrusted.key"));
        certificate.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        config.setLocalCertificate(QSslCertificate(&certificate));
        config.setPrivateKey(QSslKey(&key, QSsl::Rsa));
        server->setSslConfiguration(config);
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
    }
    // With a TLS server this signal comes only once the handshake is done, so onConnection() gets
    // sockets that are ready for plain reads and writes.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::onConnection);
    // Port 0 lets the system choose a free port, so that test programs can run side by side;
    // port() reads the choice back.
    m_server->listen(QHostAddress::LocalHost, 0);
    m_clock.start();
}

TestHttpServer::~TestHttpServer() = default;

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QString TestHttpServer::baseUrl(const QString& path) const
{
    // The loopback address is written out because the server listens on IPv4 only, while a host
    // name might resolve to IPv6.
    const QString scheme = m_mode == Mode::Tls ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port()).arg(path);
}

void TestHttpServer::enqueue(const ScriptedReply& reply)
{
    m_script.enqueue(reply);
}

// Forgets queued replies and recorded requests only. Half-received requests, delayed replies
// already taken from the queue and the running clock stay as they are.
void TestHttpServer::clear()
{
    m_script.clear();
    m_requests.clear();
}

void TestHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        if (m_mode == Mode::NeverRead) {
            // With a one-byte buffer and no reader, Qt stops taking data from the system, so a
            // large upload stalls once the system's own buffers are full. Nothing is recorded in
            // this mode.
            socket->setReadBufferSize(1);
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The pointer serves only as a key here; the socket is already being destroyed and must
        // not be used.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // One read may hold several requests or just part of one. An incomplete request stays in the
    // buffer and is parsed again from its start when more bytes arrive.
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        request.path = question < 0 ? target : target.left(question);
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        request.query = QUrlQuery(QString::fromLatin1(request.rawQuery));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With headerEnd 60 and a content length of 5, the
        // request is complete at 69 bytes.
        if (buffer.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        request.receivedAtMs = m_clock.elapsed();
        m_requests.append(request);

        // The reply is taken on arrival, not when it is sent, so a delayed reply keeps its place
        // in the script.
        const ScriptedReply reply = m_script.isEmpty() ? ScriptedReply() : m_script.dequeue();
        if (reply.delayMs > 0) {
            // The socket is the timer's context: if it is destroyed first, the reply is dropped.
            QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] { answer(socket, reply); });
        } else {
            answer(socket, reply);
        }
    }
}

void TestHttpServer::answer(QTcpSocket* socket, const ScriptedReply& reply)
{
    switch (reply.action) {
    case ScriptedReply::Action::Drop:
        socket->abort();
        return;
    case ScriptedReply::Action::Hang:
        return;
    case ScriptedReply::Action::HeadersThenHang:
        // Promises 1000 bytes and sends one, which leaves the client waiting within the body.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{");
        return;
    case ScriptedReply::Action::Respond:
    case ScriptedReply::Action::Trickle:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    if (!reply.contentType.isEmpty()) {
        head += "Content-Type: " + reply.contentType + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    // Apart: joining them would copy the whole body, on the processors the client under test uses.
    socket->write(head);
    if (reply.action != ScriptedReply::Action::Trickle) {
        socket->write(reply.body);
        return;
    }
    constexpr int parts = 4;
    // Rounded up so that four parts cover the body: 10 bytes give a step of 3 and parts of 3, 3, 3
    // and 1. With 2 bytes the last two parts are empty.
    const qsizetype step = (reply.body.size() + parts - 1) / parts;
    for (int i = 0; i < parts; ++i) {
        QTimer::singleShot(30 * (i + 1), socket,
                           [socket, part = reply.body.mid(i * step, step)] { socket->write(part); });
    }
}

namespace {

void closeSocket(qintptr socket)
{
#ifdef Q_OS_WIN
    ::closesocket(static_cast<SOCKET>(socket));
#else
    ::close(static_cast<int>(socket));
#endif
}

} // namespace

StalledListener::StalledListener()
{
#ifdef Q_OS_WIN
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
#endif
    // The address keeps port 0, so bind() picks a free one and getsockname() writes it back for
    // both m_port and the filler's connect.
    m_listener = static_cast<qintptr>(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_listener, 0);
    socklen_t length = sizeof(address);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // One connection fills a queue of length zero; later SYNs are dropped and the connect hangs.
    m_filler = static_cast<qintptr>(::socket(AF_INET, SOCK_STREAM, 0));
    ::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
}

StalledListener::~StalledListener()
{
    closeSocket(m_filler);
    closeSocket(m_listener);
#ifdef Q_OS_WIN
    ::WSACleanup();
#endif
}

// The port number is read before the probe's destructor closes the listener, which leaves the port
// without one.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
