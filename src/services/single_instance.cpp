#include "single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// A client that stops half-way is dropped after this long, so it cannot hold anything up.
constexpr int connectionLifetimeMs = 5000;
// How long a later start waits between its tries while the running instance is still starting.
constexpr unsigned long retryPauseMs = 100;

// Compact JSON holds no raw line break, since one inside a string is escaped; the newline appended
// here therefore marks the end of the message.
QByteArray line(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> object(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

// Reads one line, waiting no longer than the clock allows.
std::optional<QByteArray> readLine(QLocalSocket& socket, const QElapsedTimer& clock, qint64 timeoutMs)
{
    // The timeout is a budget for all that the clock has measured, not for this line alone: with
    // 2000 ms allowed and 1500 gone, at most 500 remain. More than maximumRequest bytes without a
    // newline also ends the reading.
    while (!socket.canReadLine()) {
        const qint64 remaining = timeoutMs - clock.elapsed();
        if (remaining <= 0 || socket.bytesAvailable() > SingleInstance::maximumRequest ||
            !socket.waitForReadyRead(int(remaining))) {
            return std::nullopt;
        }
    }
    return socket.readLine(SingleInstance::maximumRequest);
}

// The keys must match those that answer() reads: a renamed one would arrive as an empty string or
// false, without an error.
QJsonObject handOverMessage(const HandOver& request)
{
    QJsonObject message;
    message.insert(QStringLiteral("command"), QStringLiteral("activate"));
    message.insert(QStringLiteral("hub_url"), request.hubUrl);
    message.insert(QStringLiteral("activation_token"), request.activationToken);
    message.insert(QStringLiteral("background"), request.background);
    return message;
}

} // namespace

InstanceChannel InstanceChannel::forCurrentUser()
{
#ifdef Q_OS_WIN
    // Pipes are seen by every user of the computer: the name keeps users apart, the pipe's access keeps them out.
    const QString user = qEnvironmentVariable("USERDOMAIN") + u'\\' + qEnvironmentVariable("USERNAME");
    const QString name =
        QStringLiteral("sarvento-access-") +
        QString::fromLatin1(QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    // The lock is a mutex in the session's own namespace, named after the user like the pipe.
    return {name, QStringLiteral("Local\\") + name};
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = folder + QStringLiteral("/sarvento-access-") + QString::number(getuid());
    return {name, name + QStringLiteral(".lock")};
#endif
}

SingleInstance::SingleInstance(InstanceChannel channel, QObject* parent)
    : QObject(parent)
    , m_channel(std::move(channel))
    , m_lock(m_channel.lockName)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance()
{
    // The lock is released only when the members go, after this body, so the channel is closed
    // before another process can become the running one.
    m_server.close();
}

void SingleInstance::setBeforeHandOver(std::function<void(qint64)> beforeHandOver)
{
    m_beforeHandOver = std::move(beforeHandOver);
}

void SingleInstance::setStateReporter(std::function<QJsonObject()> reporter)
{
    m_stateReporter = std::move(reporter);
}

SingleInstance::Claim SingleInstance::claim(const HandOver& handOver, std::chrono::milliseconds patience)
{
    QElapsedTimer clock;
    clock.start();
    const QJsonObject message = handOverMessage(handOver);
    for (;;) {
        switch (m_lock.tryTake()) {
        case InstanceLock::Attempt::Taken:
            listen();
            return Claim::Running;
        case InstanceLock::Attempt::Unavailable:
            // Nowhere to keep the lock: the program still runs, on its own.
            qWarning("The single-instance lock %s cannot be made; running without it.",
                     qUtf8Printable(m_channel.lockName));
            return Claim::Running;
        case InstanceLock::Attempt::HeldElsewhere:
            break;
        }
        const qint64 remaining = patience.count() - clock.elapsed();
        const auto wait = std::chrono::milliseconds(std::clamp<qint64>(remaining, 1, 2000));
        const std::optional<QJsonObject> answer = request(m_channel.serverName, message, wait, m_beforeHandOver);
        if (answer && answer->value(QStringLiteral("ok")).toBool()) {
            return Claim::HandedOver;
        }
        if (clock.elapsed() >= patience.count()) {
            return Claim::Unanswered;
        }
        QThread::msleep(retryPauseMs);
    }
}

void SingleInstance::listen()
{
    // A socket left by an instance that was killed is in the way; the lock says no instance uses it.
    QLocalServer::removeServer(m_channel.serverName);
    // A failure is only logged: this process stays the running instance by its lock, while later
    // starts get no answer over the channel.
    if (!m_server.listen(m_channel.serverName)) {
        qWarning("The single-instance channel %s cannot be opened: %s", qUtf8Printable(m_channel.serverName),
                 qUtf8Printable(m_server.errorString()));
    }
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the timer's context object, so a socket deleted earlier cancels the call
        // and the captured pointer is not used after that.
        QTimer::singleShot(connectionLifetimeMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces: nothing is consumed until its newline is there, and
            // a client that has sent more than 16384 bytes without one is cut off.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maximumRequest) {
                    socket->abort();
                }
                return;
            }
            const std::optional<QJsonObject> message = object(socket->readLine(maximumRequest));
            // One request a connection.
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            socket->write(line(message ? answer(*message) : QJsonObject{{QStringLiteral("ok"), false}}));
            // Unlike abort(), this lets the answer still in the buffer go out before the
            // connection closes.
            socket->disconnectFromServer();
        });
        QJsonObject greeting;
        greeting.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
        // Sent unasked, because request() waits for the process id before it sends its command.
        socket->write(line(greeting));
    }
}

QJsonObject SingleInstance::answer(const QJsonObject& message)
{
    const QString command = message.value(QStringLiteral("command")).toString();
    QJsonObject reply;
    if (command == QLatin1String("activate")) {
        HandOver request;
        request.hubUrl = message.value(QStringLiteral("hub_url")).toString();
        request.activationToken = message.value(QStringLiteral("activation_token")).toString();
        request.background = message.value(QStringLiteral("background")).toBool();
        // Directly connected slots run inside this emit, so the later start hears "ok" only after
        // they have returned.
        Q_EMIT handedOver(request);
        reply.insert(QStringLiteral("ok"), true);
    } else if (command == QLatin1String("state")) {
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("state"), m_stateReporter ? m_stateReporter() : QJsonObject());
    } else {
        reply.insert(QStringLiteral("ok"), false);
    }
    return reply;
}

std::optional<QJsonObject> SingleInstance::request(const QString& serverName, const QJsonObject& message,
                                                   std::chrono::milliseconds timeout,
                                                   const std::function<void(qint64)>& greeted)
{
    // One clock covers connecting, greeting, sending and answering, so the steps share the timeout
    // instead of each getting its own.
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(int(timeout.count()))) {
        return std::nullopt;
    }
    const std::optional<QByteArray> greetingLine = readLine(socket, clock, timeout.count());
    const std::optional<QJsonObject> greeting = greetingLine ? object(*greetingLine) : std::nullopt;
    if (!greeting) {
        return std::nullopt;
    }
    if (greeted) {
        greeted(greeting->value(QStringLiteral("pid")).toInteger());
    }
    socket.write(line(message));
    socket.waitForBytesWritten(int(std::max<qint64>(1, timeout.count() - clock.elapsed())));
    const std::optional<QByteArray> answerLine = readLine(socket, clock, timeout.count());
    return answerLine ? object(*answerLine) : std::nullopt;
}
