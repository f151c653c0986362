/*
 * Plays the screenshot portal for tests by owning its well-known name and object path on the
 * session bus. A call to Screenshot() returns a request path at once, and a Response signal on
 * that path follows 20 milliseconds later. answerWith() sets the outcome beforehand, and the call
 * counter and last options let a test see what was asked.
 */
#include "screenshot_portal_stand_in.h"

#include <QDBusMessage>
#include <QTimer>
#include <QUrl>

namespace {
const QString connectionName = QStringLiteral("screenshot-portal-stand-in");
}

ScreenshotPortalStandIn::ScreenshotPortalStandIn()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{}

ScreenshotPortalStandIn::~ScreenshotPortalStandIn()
{
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(connectionName);
}

bool ScreenshotPortalStandIn::start()
{
    // Each step runs only if the one before succeeded, so start() is also false when another
    // process already owns the name.
    return m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
           m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                QDBusConnection::ExportAllSlots);
}

void ScreenshotPortalStandIn::answerWith(uint response, const QImage& picture)
{
    m_response = response;
    m_picture = picture;
}

QDBusObjectPath ScreenshotPortalStandIn::Screenshot(const QString&, const QVariantMap& options,
                                                    const QDBusMessage& message)
{
    ++m_requests;
    m_lastOptions = options;
    // The client can work out this path itself and subscribe before calling: sender ":1.42" with
    // token "t1" ends in "1_42/t1".
    QString sender = message.service().mid(1);
    sender.replace(u'.', u'_');
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' +
                         options.value(QStringLiteral("handle_token")).toString();
    QVariantMap results;
    if (m_response == 0) {
        const QString file = m_folder.filePath(QStringLiteral("Screenshot-%1.png").arg(m_requests));
        m_picture.save(file);
        results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(file).toString());
    }
    // As a portal does, the answer comes once the user chose, after the request's path went back.
    QTimer::singleShot(20, this, [this, path, results] {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        // The response code is read now, but the results were fixed at the call, so answerWith()
        // should not be called in between.
        signal << m_response << results;
        m_bus.send(signal);
    });
    return QDBusObjectPath(path);
}
