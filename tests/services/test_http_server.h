// A scriptable HTTP/1.1 server on loopback for testing the service client against real sockets.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QUrlQuery query;
    QByteArray rawQuery;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    qint64 receivedAtMs = 0;
};

struct ScriptedReply
{
    enum class Action
    {
        Respond,
        Drop,            // close the connection without a reply
        Hang,            // read the request, never answer
        HeadersThenHang, // answer the status line and headers, then send nothing more
        Trickle,         // send the body in four parts, 30 ms apart
    };

    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
    int delayMs = 0;
    Action action = Action::Respond;

    static ScriptedReply json(int status, const QByteArray& body) { return {status, body}; }
    static ScriptedReply text(int status, const QByteArray& body, const QByteArray& type = "text/html")
    {
        return {status, body, type};
    }
    static ScriptedReply of(Action action) { return {200, "{}", "application/json", 0, action}; }
};

class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        Plain,
        Tls,       // TLS with a certificate nobody trusts
        NeverRead, // accept connections but never read from them
    };

    explicit TestHttpServer(Mode mode = Mode::Plain, QObject* parent = nullptr);
    ~TestHttpServer() override;

    quint16 port() const;
    QString baseUrl(const QString& path = QStringLiteral("/api/mobile")) const;

    // Replies are used in order; when none is queued the server answers 200 with "{}".
    void enqueue(const ScriptedReply& reply);
    const QList<RecordedRequest>& requests() const { return m_requests; }
    void clear();

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const ScriptedReply& reply);

    Mode m_mode;
    QTcpServer* m_server;
    QQueue<ScriptedReply> m_script;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QElapsedTimer m_clock;
};

// A port whose listen queue is full, so that a connection attempt hangs until it times out.
class StalledListener
{
public:
    StalledListener();
    ~StalledListener();
    quint16 port() const { return m_port; }

private:
    qintptr m_listener = -1;
    qintptr m_filler = -1;
    quint16 m_port = 0;
};

// A loopback port with nothing listening on it.
quint16 closedPort();
