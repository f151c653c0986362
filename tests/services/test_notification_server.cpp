/*
 * Plays the desktop's notification service on the session bus. Accepted notifications are appended
 * to a list under a fresh id, and a test passes such an id to click to send the signals a user's
 * click would cause. Registration must succeed before clients can reach it.
 */
#include "test_notification_server.h"

#include <QDBusMessage>

bool TestNotificationServer::registerOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is exported before the name is taken, so a client that sees the name also finds
    // the object.
    return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void TestNotificationServer::unregisterFromBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void TestNotificationServer::click(uint id)
{
    // The action goes out before the closing signal, whose reason 2 means dismissed by the user.
    Q_EMIT ActionInvoked(id, QStringLiteral("default"));
    Q_EMIT NotificationClosed(id, 2);
}

uint TestNotificationServer::Notify(const QString& application, uint, const QString&, const QString& summary,
                                    const QString& body, const QStringList& actions, const QVariantMap& hints, int)
{
    if (!refuseSummary.isEmpty() && summary == refuseSummary) {
        // The error replaces the normal reply, so the 0 returned below is not sent. A refused
        // notification uses up no id and is not listed.
        sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
        return 0;
    }
    const uint id = m_next++;
    shown.append({id, application, summary, body, actions, hints});
    return id;
}

void TestNotificationServer::CloseNotification(uint id)
{
    Q_EMIT NotificationClosed(id, 3);
}

QStringList TestNotificationServer::GetCapabilities()
{
    return capabilities;
}

QString TestNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("Sarvento tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test-notification-server");
}
