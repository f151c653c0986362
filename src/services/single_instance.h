// One running program per user: the first start holds a lock and listens on a channel only this user can
// reach; a later start hands its request to it over that channel and ends.
#pragma once

#include "instance_lock.h"

#include <QJsonObject>
#include <QLocalServer>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

// Where the instances of one user meet: the local server's name and the lock the running one holds.
struct InstanceChannel
{
    QString serverName;
    // The InstanceLock's name: on Linux a file beside the socket, on Windows a mutex of the user's session.
    QString lockName;

    // On Linux a socket in the user's runtime folder, on Windows a pipe; both named after the user.
    static InstanceChannel forCurrentUser();
};

// What a later start asks of the running one.
struct HandOver
{
    // The hub the later start was given on its command line; empty when none.
    QString hubUrl;
    // The desktop's token for bringing a window forward, as the later start received it.
    QString activationToken;
    // A start at login: there is no window to bring forward.
    bool background = false;
};

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim
    {
        // This process is the running instance now.
        Running,
        // The running instance took the request; this process may end.
        HandedOver,
        // Another instance holds the channel but did not answer in time.
        Unanswered,
    };

    explicit SingleInstance(InstanceChannel channel = InstanceChannel::forCurrentUser(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Told the running instance's process id before the request goes to it, so that it may take the foreground.
    void setBeforeHandOver(std::function<void(qint64 processId)> beforeHandOver);
    // What a "state" request is answered with.
    void setStateReporter(std::function<QJsonObject()> reporter);

    // Becomes the running instance, taking over a lock and a channel left by one that ended without closing
    // them, or hands the request to the instance that runs. An instance that holds the lock but does not
    // answer yet (it may still be starting) is waited for up to the patience. Blocks while it waits.
    Claim claim(const HandOver& handOver, std::chrono::milliseconds patience = std::chrono::seconds(10));

    // Whether this instance listens on the channel.
    bool isListening() const { return m_server.isListening(); }
    const InstanceChannel& channel() const { return m_channel; }

    // Sends one request over the channel and waits for its answer; nothing when no instance answered in time.
    // The greeting tells the running instance's process id before the request is sent. Blocks.
    static std::optional<QJsonObject> request(const QString& serverName, const QJsonObject& message,
                                              std::chrono::milliseconds timeout,
                                              const std::function<void(qint64 processId)>& greeted = {});

    static constexpr qsizetype maximumRequest = 16 * 1024;

Q_SIGNALS:
    void handedOver(const HandOver& request);

private:
    void listen();
    void accept();
    QJsonObject answer(const QJsonObject& message);

    InstanceChannel m_channel;
    InstanceLock m_lock;
    QLocalServer m_server;
    std::function<void(qint64)> m_beforeHandOver;
    std::function<QJsonObject()> m_stateReporter;
};
