/*
 * Binds one native window to the Windows theme and to requests for capture protection. The
 * constructor applies the present theme, then installs the native event filter through which later
 * changes arrive and registers the capture handler. The destructor withdraws both, so neither is
 * called after the object is gone.
 */
#include "windows_integration.h"

#include "kit/theme.h"
#include "screen_security_service.h"
#include "win32_capture_protection.h"
#include "win32_dpi.h"
#include "win32_theme.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcWindows, "sarvento.windows")

namespace {

// Says what the title bar was given: the setting it follows and whether Windows took the attribute.
void updateTitleBar(HWND handle)
{
    const std::optional<bool> light = Win32Theme::usesLightTheme();
    const bool taken = Win32Theme::update(handle);
    // Value 0 with the attribute taken prints "on"; a refusal prints "not set" whatever the value.
    qCDebug(lcWindows, "title bar: AppsUseLightTheme %s, dark title bar %s", light ? (*light ? "1" : "0") : "unset",
            taken ? (light && !*light ? "on" : "off") : "not set");
}

// Says how the window's display affinity stands after a change, as Windows reads it back.
void reportAffinity(HWND handle, bool protect, bool done, DWORD error)
{
    DWORD affinity = 0;
    const bool read = GetWindowDisplayAffinity(handle, &affinity) != FALSE;
    qCDebug(lcWindows, "capture protection %s: SetWindowDisplayAffinity %s (error %lu), GetWindowDisplayAffinity %s",
            protect ? "asked" : "released", done ? "succeeded" : "failed", done ? 0ul : error,
            read ? qPrintable(QStringLiteral("0x%1").arg(affinity, 2, 16, QLatin1Char('0'))) : "failed");
}

// The program's colours follow the setting the title bar follows.
void followAppsTheme()
{
    const std::optional<bool> light = Win32Theme::usesLightTheme();
    // A setting that cannot be read is passed on as no preference, not as light or dark.
    Theme::instance()->setDesktopPreference(
        light ? std::optional(*light ? Palette::Scheme::light : Palette::Scheme::dark) : std::nullopt);
}

} // namespace

// winId() creates the native window if there is none yet, so the handle exists before the window
// is shown.
WindowsIntegration::WindowsIntegration(QWidget* window)
    : m_window(reinterpret_cast<void*>(window->winId()))
{
    const HWND handle = static_cast<HWND>(m_window);
    Win32Dpi::enableNonClientScaling(handle);
    updateTitleBar(handle);
    followAppsTheme();
    QCoreApplication::instance()->installNativeEventFilter(this);
    ScreenSecurityService::setHandler([handle](bool protect) -> std::optional<QString> {
        const bool done = Win32CaptureProtection::set(handle, protect);
        // Read at once: the calls in reportAffinity() may overwrite the thread's last error, which
        // the failure text below still needs.
        const DWORD error = GetLastError();
        reportAffinity(handle, protect, done, error);
        if (done) {
            return std::nullopt;
        }
        return QStringLiteral("SetWindowDisplayAffinity gagal (kode %1)").arg(error);
    });
}

WindowsIntegration::~WindowsIntegration()
{
    ScreenSecurityService::setHandler({});
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowsIntegration::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd == static_cast<HWND>(m_window)) {
        // On true the title bar is already updated, and the program's own colours are brought into
        // line after it.
        if (Win32Theme::handleMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam)) {
            followAppsTheme();
        }
    }
    // Qt still sees every message.
    return false;
}
