// Opens an application whose hub answer is an HTML page that posts a sign-in form: the page is served
// once, from a private loopback address, so the browser can post the form itself. Nothing of it is
// written to disk.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>

class QTcpServer;
class QTcpSocket;

class LaunchPageServer : public QObject
{
    Q_OBJECT

public:
    // Serves the page at a random port and an unguessable path, to one request, for at most the
    // lifetime; the address to hand to the browser, or an empty one when no port could be opened.
    // The server goes away by itself.
    static QUrl serve(const QByteArray& html, std::chrono::milliseconds lifetime = std::chrono::seconds(60));

Q_SIGNALS:
    // The page went out, or the lifetime ended first.
    void finished(bool served);

private:
    explicit LaunchPageServer(QByteArray html);
    bool listen();
    void answer(QTcpSocket* socket);
    void end(bool served);

    QByteArray m_html;
    QByteArray m_path;
    QTcpServer* m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
    bool m_served = false;
    bool m_ended = false;
};
