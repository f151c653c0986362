// A freedesktop.org notification server on the session bus, for tests: it records what it is
// asked to show, can refuse a toast, and can report a click.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

struct ShownNotification
{
    uint id;
    QString application;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

class TestNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // False when the name could not be taken on the session bus.
    bool registerOnBus();
    void unregisterFromBus();

    QList<ShownNotification> shown;
    // Notifications with this summary are refused with a D-Bus error.
    QString refuseSummary;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

    // As if the user clicked the notification.
    void click(uint id);

public Q_SLOTS:
    uint Notify(const QString& application, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_next = 1;
};
