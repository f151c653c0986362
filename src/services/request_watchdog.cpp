/*
 * Runs one single-shot timer whose length depends on the phase the request is in: connecting,
 * sending or receiving. The reply's signals move the phase forward or restart it, and each such
 * step starts the timer anew, so a limit bounds the time between signs of progress and not the
 * whole transfer. When the timer fires, the phase tells which time-out is recorded, and the reply
 * is aborted. The watchdog is a child of the reply and goes with it.
 */
#include "request_watchdog.h"

#include <QNetworkReply>

RequestWatchdog::RequestWatchdog(QNetworkReply* reply, Limits limits, bool hasBody)
    : QObject(reply)
    , m_reply(reply)
    , m_limits(limits)
    , m_hasBody(hasBody)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestWatchdog::onTimeout);

    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        // Time spent waiting for a free connection does not count against the connect limit.
        if (m_phase == Phase::Connecting) {
            enter(Phase::Connecting);
        }
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (m_phase == Phase::Connecting) {
            enter(Phase::Sending);
        }
    });
    // Qt reports the request as sent once its head is written; a body may still be on its way.
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        if (m_phase != Phase::Receiving) {
            enter(m_hasBody ? Phase::Sending : Phase::Receiving);
        }
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Late upload reports must not pull a receiving request back to sending, and a report of
        // no bytes is no progress.
        if (m_phase == Phase::Receiving || sent <= 0) {
            return;
        }
        // 50 of 100 bytes restarts the send limit, 100 of 100 starts the wait for the answer. With
        // an unknown total the phase stays at sending until the reply's headers or data come.
        enter(total > 0 && sent >= total ? Phase::Receiving : Phase::Sending);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { enter(Phase::Receiving); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this] { enter(Phase::Receiving); });
    // Otherwise the timer could still fire and record a time-out for a finished request.
    connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);

    enter(Phase::Connecting);
}

void RequestWatchdog::enter(Phase phase)
{
    // Starting a running timer restarts it, so entering the same phase again grants its full limit
    // once more.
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
    // Aborting makes the reply emit finished(), so the reason has to be stored before, for
    // handlers that ask expired().
    m_reply->abort();
}
