// Enforces the connect, send and receive time-outs of one network reply as separate limits.
#pragma once

#include "client_failure.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

class RequestWatchdog : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds send;
        std::chrono::milliseconds receive;
    };

    // Watches the reply from now on; when a limit passes without progress the reply is aborted.
    // A request with a body is not done when Qt has written its head.
    RequestWatchdog(QNetworkReply* reply, Limits limits, bool hasBody);

    // The time-out that aborted the reply, if one did.
    std::optional<ClientFailure::Kind> expired() const { return m_expired; }

private:
    enum class Phase
    {
        Connecting,
        Sending,
        Receiving,
    };

    void enter(Phase phase);
    void onTimeout();

    QNetworkReply* m_reply;
    Limits m_limits;
    bool m_hasBody;
    Phase m_phase = Phase::Connecting;
    QTimer m_timer;
    std::optional<ClientFailure::Kind> m_expired;
};
