/*
 * Shows, raises and activates a Qt window, then on Windows also asks for the foreground natively.
 */
#include "window_activation.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include "win32_foreground.h"
#endif

namespace WindowActivation {

void bringForward(QWidget* window)
{
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        // Only the minimised bit is cleared, so a maximised window returns maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
#ifdef Q_OS_WIN
    Win32Foreground::bringForward(reinterpret_cast<HWND>(window->winId()));
#endif
}

} // namespace WindowActivation
