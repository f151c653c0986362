// Follows the desktop's light or dark preference through the freedesktop portal's Settings interface
// ("org.freedesktop.appearance" "color-scheme"), at start and when it changes, and hands it to the Theme.
#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;
class QDBusMessage;

class PortalColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit PortalColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Asks the portal once without waiting; the answer and every later change reach the Theme.
    void start();

private Q_SLOTS:
    // The portal's SettingChanged signal: the group, the key and the value in a variant.
    void settingChanged(const QDBusMessage& message);

private:
    void read(const QString& method);
    void answered(QDBusPendingCallWatcher* call, const QString& method);
    static void take(const QVariant& value);

    QDBusConnection m_bus;
};
