/*
 * Shows toasts through the desktop's notification service over D-Bus and runs their callbacks when
 * the user acts on them. setUp comes before show: it checks that the service answers, learns
 * whether bodies are read as markup and subscribes to the two signals. show files a toast's
 * callbacks under the id the server returns; onActionInvoked finds them by id and action key, and
 * onClosed drops them. m_order holds the same ids as m_actions, oldest first, so that the table
 * can be kept bounded.
 */
#include "freedesktop_notifier.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroDBusPendingReply>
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
    // Only success matters here, the reply's content is not read. An error throws before the name
    // is stored or a signal connected.
    QDBusPendingCall pending = bus().asyncCall(call);
    co_await pending;
    if (pending.isError()) {
        throw DesktopNotifierError(pending.error().message().toStdString());
    }
    m_applicationName = applicationName;
    // A server that reads markup in the body would draw hub text as markup: it gets the text escaped.
    const QDBusMessage capabilities =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    QDBusPendingReply<QStringList> offered = bus().asyncCall(capabilities);
    co_await offered;
    // A failed query counts as no markup: the body then goes out unescaped and setUp still
    // succeeds.
    m_bodyMarkup = !offered.isError() && offered.value().contains(QStringLiteral("body-markup"));
    // A second setUp refreshes the name and the markup flag but leaves the signal connections as
    // they are.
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
    QStringList actions;
    QHash<QString, std::function<void()>> runs;
    if (toast.onClick) {
        // The protocol takes a flat list of alternating keys and labels: a clickable toast with
        // one button sends four strings.
        actions << QStringLiteral("default") << QStringLiteral("Buka");
        runs.insert(QStringLiteral("default"), toast.onClick);
    }
    for (const ToastAction& action : std::as_const(toast.actions)) {
        actions << action.key << action.label;
        runs.insert(action.key, action.run);
    }
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("sarvento-access")},
        {QStringLiteral("x-sarvento-access-id"), toast.identifier},
    };
    const QString body = m_bodyMarkup ? toast.body.toHtmlEscaped() : toast.body;
    // The argument types must match Notify's signature, hence the casts. Id 0 replaces no earlier
    // notification, and -1 leaves the expiry to the server.
    call << m_applicationName << uint(0) << QStringLiteral("sarvento-access") << toast.title << body << actions << hints
         << int(-1);
    QDBusPendingCall pending = bus().asyncCall(call);
    co_await pending;
    const QDBusPendingReply<uint> reply(pending);
    if (reply.isError()) {
        throw DesktopNotifierError(reply.error().message().toStdString());
    }
    if (!runs.isEmpty()) {
        // A server that keeps its notifications may never say they closed: only the newest are remembered.
        constexpr qsizetype remembered = 100;
        m_actions.insert(reply.value(), runs);
        m_order.append(reply.value());
        // With 100 ids held, the next one pushes out the oldest, whose buttons then do nothing.
        while (m_order.size() > remembered) {
            m_actions.remove(m_order.takeFirst());
        }
    }
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& key)
{
    // An unknown id or key yields an empty function, which is skipped. The function is a copy, so
    // it stays valid if its entry is removed while it runs.
    if (const auto run = m_actions.value(id).value(key)) {
        run();
    }
}

void FreedesktopNotifier::onClosed(uint id, uint)
{
    m_actions.remove(id);
    m_order.removeOne(id);
}
