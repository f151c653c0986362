#include "freedesktop_notifier.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

FreedesktopNotifier::FreedesktopNotifier(std::optional<QDBusConnection> bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{}

QDBusConnection& FreedesktopNotifier::bus()
{
    if (!m_bus) {
        m_bus = QDBusConnection::sessionBus();
    }
    return *m_bus;
}

QCoro::Task<> FreedesktopNotifier::setUp(QString applicationName)
{
    if (!bus().isConnected()) {
        throw DesktopNotifierError("no session bus");
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetServerInformation"));
    QDBusPendingCall pending = bus().asyncCall(call);
    co_await pending;
    if (pending.isError()) {
        throw DesktopNotifierError(pending.error().message().toStdString());
    }
    m_applicationName = applicationName;
    if (!m_connected) {
        bus().connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        bus().connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
        m_connected = true;
    }
}

QCoro::Task<> FreedesktopNotifier::show(Toast toast)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QStringList actions =
        toast.onClick ? QStringList{QStringLiteral("default"), QStringLiteral("Buka")} : QStringList();
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("sarvento-access")},
        {QStringLiteral("x-sarvento-access-id"), toast.identifier},
    };
    call << m_applicationName << uint(0) << QStringLiteral("sarvento-access") << toast.title << toast.body << actions
         << hints << int(-1);
    QDBusPendingCall pending = bus().asyncCall(call);
    co_await pending;
    const QDBusPendingReply<uint> reply(pending);
    if (reply.isError()) {
        throw DesktopNotifierError(reply.error().message().toStdString());
    }
    if (toast.onClick) {
        m_clickActions.insert(reply.value(), toast.onClick);
    }
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& action)
{
    if (action != QLatin1String("default")) {
        return;
    }
    if (const auto click = m_clickActions.value(id)) {
        click();
    }
}

void FreedesktopNotifier::onClosed(uint id, uint)
{
    m_clickActions.remove(id);
}
