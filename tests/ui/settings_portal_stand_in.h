// Stands in for the desktop portal's Settings interface on its own connection to the session bus: it
// answers the colour scheme it was given and says when it changes, as a portal of version 2 (ReadOne) or
// of version 1 (Read alone, its value wrapped in one more variant).
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

class QDBusMessage;

class SettingsPortalStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    enum class Version
    {
        withReadOne,
        readOnly,
    };

    explicit SettingsPortalStandIn(uint colorScheme, Version version = Version::withReadOne);
    ~SettingsPortalStandIn() override;

    // Takes the portal's name on the bus; false when there is no session bus.
    bool start();
    // Changes the value and sends SettingChanged, as a portal does when the user switches.
    void setColorScheme(uint colorScheme);

public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key, const QDBusMessage& message);
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message);

private:
    bool known(const QString& group, const QString& key, const QDBusMessage& message);

    QDBusConnection m_bus;
    uint m_colorScheme;
    Version m_version;
};
