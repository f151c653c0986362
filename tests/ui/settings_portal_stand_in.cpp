/*
 * Plays the settings portal for tests, serving a single setting, the colour scheme, over the
 * session bus. ReadOne() and Read() return the current value in their different wrappings, and
 * setColorScheme() changes it and announces the change by signal. Both readers pass through
 * known(), which refuses other settings with an error reply. The version chosen at construction
 * decides whether ReadOne() appears to exist.
 */
#include "settings_portal_stand_in.h"

#include <QDBusMessage>

namespace {
const QString connectionName = QStringLiteral("settings-portal-stand-in");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
} // namespace

SettingsPortalStandIn::SettingsPortalStandIn(uint colorScheme, Version version)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    , m_colorScheme(colorScheme)
    , m_version(version)
{}

SettingsPortalStandIn::~SettingsPortalStandIn()
{
    m_bus.unregisterObject(portalPath);
    m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(connectionName);
}

bool SettingsPortalStandIn::start()
{
    return m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
           m_bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
}

void SettingsPortalStandIn::setColorScheme(uint colorScheme)
{
    // Stored before the signal goes out, so a client that reads again on hearing it gets the new
    // value.
    m_colorScheme = colorScheme;
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    // The value is wrapped because the signal's third argument is a D-Bus variant; a bare uint
    // would change the signature and listeners for the declared one would not match.
    signal << appearance << colorSchemeKey << QVariant::fromValue(QDBusVariant(m_colorScheme));
    m_bus.send(signal);
}

// On false the error has already been sent, so the caller must return at once; whatever it returns
// is discarded.
bool SettingsPortalStandIn::known(const QString& group, const QString& key, const QDBusMessage& message)
{
    if (group == appearance && key == colorSchemeKey) {
        return true;
    }
    // Without this QtDBus would send the slot's return value as a second reply to the same call.
    message.setDelayedReply(true);
    m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                        QStringLiteral("Requested setting not found")));
    return false;
}

QDBusVariant SettingsPortalStandIn::ReadOne(const QString& group, const QString& key, const QDBusMessage& message)
{
    // Answers like a portal that lacks the method, which lets a test check that the client falls
    // back to Read().
    if (m_version == Version::readOnly) {
        message.setDelayedReply(true);
        m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ReadOne")));
        return {};
    }
    if (!known(group, key, message)) {
        return {};
    }
    return QDBusVariant(m_colorScheme);
}

QDBusVariant SettingsPortalStandIn::Read(const QString& group, const QString& key, const QDBusMessage& message)
{
    if (!known(group, key, message)) {
        return {};
    }
    // Read() wraps twice where ReadOne() wraps once: for scheme 1 the client gets a variant
    // holding a variant holding 1, and has to unwrap both.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(m_colorScheme)));
}
