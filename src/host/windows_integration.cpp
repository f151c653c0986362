/*
 * Connects the main window to the Windows theme, DPI scaling and capture protection for as long as
 * the object lives. The constructor applies the current theme, then installs a native event filter
 * that reapplies it when the user changes it. Title bar and program colours are updated one after
 * the other from the same setting.
 */
#include "windows_integration.h"

#include "kit/theme.h"
#include "screen_security_service.h"
#include "win32_capture_protection.h"
#include "win32_dpi.h"
#include "win32_theme.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// The program's colours follow the setting the title bar follows.
void followAppsTheme()
{
    const std::optional<bool> light = Win32Theme::usesLightTheme();
    // A setting that cannot be read is passed on as no preference, not as light.
    Theme::instance()->setDesktopPreference(
        light ? std::optional(*light ? Palette::Scheme::light : Palette::Scheme::dark) : std::nullopt);
}

} // namespace

WindowsIntegration::WindowsIntegration(QWidget* window)
    : m_window(reinterpret_cast<void*>(window->winId()))
{
    const HWND handle = static_cast<HWND>(m_window);
    Win32Dpi::enableNonClientScaling(handle);
    Win32Theme::update(handle);
    followAppsTheme();
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The handler answers nothing on success and an error text on failure.
    ScreenSecurityService::setHandler([handle](bool protect) -> std::optional<QString> {
        if (Win32CaptureProtection::set(handle, protect)) {
            return std::nullopt;
        }
        return QStringLiteral("SetWindowDisplayAffinity gagal (kode %1)").arg(GetLastError());
    });
}

WindowsIntegration::~WindowsIntegration()
{
    // The handler holds the window's native handle, so it is withdrawn with this object.
    ScreenSecurityService::setHandler({});
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowsIntegration::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    // Other windows of the program can receive the same change; reacting to the main window's
    // alone avoids repeated updates.
    if (msg->hwnd == static_cast<HWND>(m_window)) {
        if (Win32Theme::handleMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam)) {
            followAppsTheme();
        }
    }
    // Qt still sees every message.
    return false;
}
