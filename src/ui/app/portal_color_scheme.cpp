/*
 * Subscribes to the portal's change signal, then asks for the current value with an asynchronous
 * call. Answers and signals both end in take(), which unpacks the value and sets the Theme's
 * desktop preference. If the portal does not know ReadOne, answered() sends the question once more
 * as Read. Any other failure leaves the Theme as it was.
 */
#include "app/portal_color_scheme.h"

#include "kit/theme.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcColorScheme, "sarvento.theme")

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");

// The value inside however many variants the portal put it in (Read wraps it once more than ReadOne).
QVariant unwrapped(QVariant value)
{
    // A ReadOne answer needs one round and a Read answer two; the limit of three keeps odd nesting
    // from going on further.
    for (int depth = 0; depth < 3; ++depth) {
        if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
        } else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            // A value still in its marshalled form has to be read out as a variant first.
            QDBusVariant inner;
            value.value<QDBusArgument>() >> inner;
            value = inner.variant();
        } else {
            break;
        }
    }
    return value;
}

} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{}

void PortalColorScheme::start()
{
    // Without a session bus nothing is asked and the Theme is left alone.
    if (!m_bus.isConnected()) {
        return;
    }
    // Subscribing before asking means a change made while the question is under way is not missed.
    // The slot is found by its text at run time: renaming it without changing this line still
    // compiles, but changes would no longer arrive. A failure here does not prevent the single
    // question below.
    if (!m_bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                       SLOT(settingChanged(QDBusMessage)))) {
        qCWarning(lcColorScheme, "Changes of the colour scheme cannot be followed: %s",
                  qUtf8Printable(m_bus.lastError().message()));
    }
    read(QStringLiteral("ReadOne"));
}

void PortalColorScheme::read(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call << group << key;
    // The call gives up after 2000 ms and then arrives in answered() as an error. The watcher is a
    // child of this object, so a pending answer is dropped with it.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) { answered(finished, method); });
}

void PortalColorScheme::answered(QDBusPendingCallWatcher* call, const QString& method)
{
    // Deleted later, because the watcher is still sending its signal.
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) {
        // Portals before version 2 of the interface know only Read.
        if (method == QLatin1String("ReadOne") && reply.error().type() == QDBusError::UnknownMethod) {
            // Only a failed ReadOne gets here, so a portal that knows neither method is asked
            // twice and no more.
            read(QStringLiteral("Read"));
            return;
        }
        qCDebug(lcColorScheme, "The portal does not say the colour scheme: %s",
                qUtf8Printable(reply.error().message()));
        return;
    }
    take(reply.argumentAt(0));
}

void PortalColorScheme::settingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The signal covers all of the portal's settings, so both group and key have to match.
    if (arguments.size() == 3 && arguments.at(0).toString() == group && arguments.at(1).toString() == key) {
        take(arguments.at(2));
    }
}

void PortalColorScheme::take(const QVariant& value)
{
    // 1 prefers dark, 2 prefers light, 0 (or anything else) says nothing.
    switch (unwrapped(value).toUInt()) {
    case 1:
        Theme::instance()->setDesktopPreference(Palette::Scheme::dark);
        break;
    case 2:
        Theme::instance()->setDesktopPreference(Palette::Scheme::light);
        break;
    default:
        // Withdraws an earlier preference. A value that is not a number converts to 0 and also
        // lands here.
        Theme::instance()->setDesktopPreference(std::nullopt);
        break;
    }
}
