#include "scanner/screen_capture.h"

#include "scanner/portal_screenshot.h"
#include "scanner/screen_grab.h"

#include <QDBusConnection>
#include <QGuiApplication>

bool ScreenCapture::isWaylandSession()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           (QGuiApplication::platformName() != QLatin1String("xcb") &&
            qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"));
}

std::unique_ptr<ScreenCapture> ScreenCapture::forThisSession()
{
    if (isWaylandSession()) {
        return std::make_unique<PortalScreenshot>(QDBusConnection::sessionBus());
    }
    return std::make_unique<ScreenGrab>();
}
