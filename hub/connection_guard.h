// Watches one connection ahead of the HTTP parser: refuses a request whose body would be larger than any
// the hub accepts before it is read, and closes a connection that stalls in the middle of a request or
// stays silent too long between requests.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

struct ConnectionLimits
{
    // Two documents of 10 MB with the rest of a request form.
    qint64 maxBodyBytes = 21 * 1024 * 1024;
    qint64 maxHeaderBytes = 64 * 1024;
    // A request must keep arriving: no pause longer than this once it started.
    int stallMs = 30 * 1000;
    // Between requests a kept-alive connection may stay silent this long.
    int idleMs = 120 * 1000;
};

class ConnectionGuard : public QObject
{
    Q_OBJECT

public:
    // Attach before anything else listens to the socket's readyRead; the guard lives as its child.
    static void attach(QTcpSocket* socket, const ConnectionLimits& limits);
    // The request on the socket reached its handler: the next one starts afresh.
    static void requestHandled(QTcpSocket* socket);

private:
    ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits);

    void inspect();
    void refuse(int status, const QByteArray& reason, const QByteArray& message);
    void startNextRequest();

    QTcpSocket* m_socket;
    ConnectionLimits m_limits;
    QTimer m_timer;
    QByteArray m_head;
    bool m_headComplete = false;
    qint64 m_bodyReceived = 0;
    bool m_refused = false;
};
