#include "request_watchdog.h"

#include <QNetworkReply>

RequestWatchdog::RequestWatchdog(QNetworkReply* reply, Limits limits)
    : QObject(reply)
    , m_reply(reply)
    , m_limits(limits)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestWatchdog::onTimeout);

    // Time spent waiting for a free connection does not count: the connect limit starts over
    // once the socket really starts connecting.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (m_phase == Phase::Connecting) {
            enter(Phase::Connecting);
        }
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (m_phase == Phase::Connecting) {
            enter(Phase::Sending);
        }
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0 && m_phase != Phase::Receiving) {
            enter(Phase::Sending);
        }
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::Receiving); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { enter(Phase::Receiving); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this] { enter(Phase::Receiving); });
    connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);

    enter(Phase::Connecting);
}

void RequestWatchdog::enter(Phase phase)
{
    m_phase = phase;
    switch (phase) {
    case Phase::Connecting:
        m_timer.start(m_limits.connect);
        break;
    case Phase::Sending:
        m_timer.start(m_limits.send);
        break;
    case Phase::Receiving:
        m_timer.start(m_limits.receive);
        break;
    }
}

void RequestWatchdog::onTimeout()
{
    switch (m_phase) {
    case Phase::Connecting:
        m_expired = ClientFailure::Kind::ConnectTimeout;
        break;
    case Phase::Sending:
        m_expired = ClientFailure::Kind::SendTimeout;
        break;
    case Phase::Receiving:
        m_expired = ClientFailure::Kind::ReceiveTimeout;
        break;
    }
    m_reply->abort();
}
