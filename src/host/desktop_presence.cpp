/*
 * Settles whether this start becomes the running instance, then ties the main window to the
 * notification-area icon, the autostart entry and the settings page. The order is
 * handOverToRunning(), then watch() and useIcon() where wanted, then present(), which uses what
 * the earlier calls left in the members. Requests from later starts arrive in takeHandOver(), and
 * m_pending holds one that comes before there is a window.
 */
#include "desktop_presence.h"

#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "autostart_entry.h"
#include "background_settings.h"
#include "desktop_presence_rules.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "observed_notifier.h"
#include "system_tray_icon.h"
#include "tray_presence.h"
#include "window_activation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#ifdef Q_OS_WIN
#include "win32_foreground.h"
#include "windows_run_entry.h"
#endif

namespace {

const QString minimizedOption = QStringLiteral("minimized");

// The token the desktop gave this start for bringing a window forward.
QString activationToken()
{
    // An unset variable reads as empty, so the startup id is the fallback and the token may be
    // empty when neither is set.
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

} // namespace

void DesktopPresence::addOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        minimizedOption, QStringLiteral("Start hidden in the notification area (minimised where there is none).")));
}

DesktopPresence::DesktopPresence(const QCommandLineParser& parser, QObject* parent)
    : QObject(parent)
    , m_requestedHub(parser.value(QStringLiteral("hub-url")))
    , m_minimized(parser.isSet(minimizedOption))
    // A start that measures its first frame and quits is no user's start.
    , m_measuring(parser.isSet(QStringLiteral("quit-after-first-frame")))
{}

DesktopPresence::~DesktopPresence()
{
    // The settings page must not reach the autostart entry once it is gone.
    BackgroundSettings::configure({});
}

std::optional<int> DesktopPresence::handOverToRunning()
{
    // Measuring skips the claim altogether, so it works beside a running instance and leaves
    // m_instance null.
    if (m_measuring) {
        return std::nullopt;
    }
    m_instance = std::make_unique<SingleInstance>();
#ifdef Q_OS_WIN
    // This start has the user's foreground; the running one may take it.
    m_instance->setBeforeHandOver([](qint64 processId) { Win32Foreground::allow(DWORD(processId)); });
#endif
    // The signal and the state reporter are connected before claim(), so that a start arriving
    // right after this one becomes the running instance already finds both.
    connect(m_instance.get(), &SingleInstance::handedOver, this, &DesktopPresence::takeHandOver);
    m_instance->setStateReporter([this] { return state(); });
    HandOver request;
    request.hubUrl = m_requestedHub;
    request.activationToken = activationToken();
    request.background = m_minimized;
    // Only Running lets the program go on. The other results end this start: 0 when the request
    // was delivered, 1 when the running instance gave no answer.
    switch (m_instance->claim(request)) {
    case SingleInstance::Claim::Running:
        return std::nullopt;
    case SingleInstance::Claim::HandedOver:
        if (m_minimized) {
            qInfo("Sarvento Access sudah berjalan.");
        } else {
            qInfo("Sarvento Access sudah berjalan: jendelanya dibuka.");
        }
        return 0;
    case SingleInstance::Claim::Unanswered:
        break;
    }
    qWarning("Sarvento Access sudah berjalan tetapi tidak menjawab. Tutup program itu lalu coba lagi.");
    return 1;
}

DesktopNotifier* DesktopPresence::watch(DesktopNotifier* notifier)
{
    // The wrapper belongs to this object, so the returned pointer is valid only as long as it
    // lives and until another watch() call replaces it.
    m_notifier = std::make_unique<ObservedNotifier>(notifier);
    return m_notifier.get();
}

void DesktopPresence::present(MainWindow* window, const QString& hubAddress)
{
    m_window = window;
    m_hubAddress = hubAddress;
    // An icon given through useIcon() must be set by now, or the system tray's is created and
    // owned here. m_icon itself never owns anything.
    if (!m_icon) {
        m_systemTray = std::make_unique<SystemTrayIcon>();
        m_icon = m_systemTray.get();
    }
    m_tray = std::make_unique<TrayPresence>(window, m_icon);
    // Without an earlier watch() there is no wrapper, and shown notifications do not refresh the
    // tray's unread count.
    if (m_notifier) {
        connect(m_notifier.get(), &ObservedNotifier::shown, m_tray.get(), &TrayPresence::refreshUnreadCount);
    }
#ifdef Q_OS_WIN
    m_autostart = std::make_unique<WindowsRunEntry>();
#else
    m_autostart = std::make_unique<XdgAutostartEntry>();
#endif
    // Read once: the lambda for the settings page captures this value, so it keeps answering the
    // same even if the notification area appears or goes away later.
    const bool hasNotificationArea = m_tray->isShown();
    BackgroundSettings::configure({m_autostart.get(), [hasNotificationArea] { return hasNotificationArea; }, {}});
    BackgroundSettings::refreshAutostart();

    // With --minimized and a notification area neither branch runs, and the window stays unshown.
    if (!m_minimized) {
        window->show();
    } else if (!hasNotificationArea) {
        window->showMinimized();
    }
    // The exchange empties m_pending before the call, so the request is handled once. It waits
    // until after the first show, so that bringing the window forward is not undone by minimising
    // it.
    if (const std::optional<HandOver> pending = std::exchange(m_pending, std::nullopt)) {
        takeHandOver(*pending);
    }
}

void DesktopPresence::takeHandOver(const HandOver& request)
{
    // True before present() and also after the window is destroyed, since QPointer then turns
    // null. A newer request replaces the one kept.
    if (!m_window) {
        m_pending = request;
        return;
    }
    if (!request.background) {
        if (!request.activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland")) {
            // Read by the Wayland platform when the window asks to be activated.
            qputenv("XDG_ACTIVATION_TOKEN", request.activationToken.toUtf8());
        }
        WindowActivation::bringForward(m_window);
    }
    // Compared for background requests too: they leave the window where it is but can still post
    // the notice.
    const QString notice = DesktopPresenceRules::otherHubNotice(m_hubAddress, request.hubUrl);
    if (!notice.isEmpty()) {
        MessageBar::post(m_window, notice, MessageBar::Kind::Warning);
    }
}

QJsonObject DesktopPresence::state() const
{
    QJsonObject state;
    state.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    // A later start can ask before present() has run; the answer then holds the process id alone.
    if (!m_window) {
        return state;
    }
    state.insert(QStringLiteral("visible"), m_window->isVisible());
    state.insert(QStringLiteral("active"), m_window->isActiveWindow());
    state.insert(QStringLiteral("minimized"), m_window->isMinimized());
    // present() sets the window before it creates the tray, so the tray may still be null here.
    state.insert(QStringLiteral("notification_area"), m_tray && m_tray->isShown());
    // With no message bar or no screen the key is still written, with an empty string.
    const MessageBar* bar = MessageBar::of(m_window);
    state.insert(QStringLiteral("message"), bar ? bar->text() : QString());
    const Screen* top = m_window->navigation()->top();
    state.insert(QStringLiteral("screen"), top ? top->objectName() : QString());
    return state;
}
