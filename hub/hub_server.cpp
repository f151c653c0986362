/*
 * Ties one database and one clock to the HTTP front: a shared context goes to the API objects, and
 * they add their routes to the same HTTP server. The set-up calls come before listen(), since
 * useTls() decides the scheme that listen() writes into the public base address. The fault
 * callback keeps a reference to the database, which must therefore outlive the server.
 */
#include "hub_server.h"

#include "demo_calendar.h"
#include "demo_seed.h"
#include "fault_queue.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

// Members are built in the order the class declares them, not the order of this list. m_meetings
// has to stay declared before m_academy, and m_helpdesk and m_academy before m_apps, because they
// are passed on as arguments.
HubServer::HubServer(HubDatabase& database, HubClock& clock)
    : m_context(database, clock, loadOrCreateSecret(database.dataDirectory()))
    , m_accounts(m_context)
    , m_notifications(m_context)
    , m_helpdesk(m_context)
    , m_meetings(m_context)
    , m_academy(m_context, m_meetings)
    , m_apps(m_context, m_helpdesk, m_academy)
{
    m_accounts.addRoutes(m_http);
    m_notifications.addRoutes(m_http);
    m_helpdesk.addRoutes(m_http);
    m_meetings.addRoutes(m_http);
    m_academy.addRoutes(m_http);
    m_apps.addRoutes(m_http);
    m_http.setQueuedFaults([&database](const QString& path) { return FaultQueue::take(database, path); });
}

void HubServer::prepareDemoData()
{
    DemoSeed::seedIfEmpty(m_context, m_helpdesk, m_academy, m_meetings);
    DemoCalendar::followToday(m_context);
    DemoCalendar::followNow(m_context);
}

void HubServer::addBulkRequests(int count)
{
    DemoSeed::addBulkRequests(m_context, m_helpdesk, count);
}

void HubServer::addBulkApps(int count)
{
    DemoSeed::addBulkApps(m_context, count);
}

QString HubServer::useTls(const QString& certificatePath, const QString& keyPath)
{
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read the certificate or the key");
    }
    const QSslCertificate certificate(&certificateFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    // The RSA attempt has read the file to its end, so it is rewound before the same bytes are
    // tried as an EC key.
    const QSslKey ecKey = key.isNull() ? QSslKey(keyFile.seek(0) ? &keyFile : nullptr, QSsl::Ec, QSsl::Pem) : key;
    if (certificate.isNull() || ecKey.isNull()) {
        return QStringLiteral("the certificate or the key is not valid PEM");
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(ecKey);
    m_http.setTls(configuration);
    m_tls = true;
    return {};
}

quint16 HubServer::listen(const QHostAddress& address, quint16 port)
{
    const quint16 bound = m_http.listenGuarded(address, port);
    if (bound != 0) {
        const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(address.toString())
                                 : address.toString();
        // Takes the port really bound, since the requested one may be 0.
        m_context.setPublicBase(QStringLiteral("%1://%2:%3")
                                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), host)
                                    .arg(bound));
    }
    return bound;
}
