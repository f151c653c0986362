#include "scanner/screen_capture.h"

#include "scanner/screen_grab.h"

#include <QGuiApplication>

#ifndef Q_OS_WIN
#include "scanner/portal_screenshot.h"

#include <QDBusConnection>
#endif

bool ScreenCapture::isWaylandSession()
{
    // Through XWayland a grab sees only the X11 windows, never the Wayland ones (a browser, a video call):
    // on a Wayland session the portal asks the compositor, whichever platform the program itself runs on.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

std::unique_ptr<ScreenCapture> ScreenCapture::forThisSession()
{
#ifndef Q_OS_WIN
    if (isWaylandSession()) {
        return std::make_unique<PortalScreenshot>(QDBusConnection::sessionBus());
    }
#endif
    return std::make_unique<ScreenGrab>();
}
