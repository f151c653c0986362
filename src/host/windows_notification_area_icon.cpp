/*
 * Shares the tray object it is handed instead of adding an icon of its own: clicks come back as
 * openRequested or as the popup menu, and the tooltip text goes straight to the tray.
 */
#include "windows_notification_area_icon.h"

#include "win32_tray_notifier.h"

#include <QCursor>

WindowsNotificationAreaIcon::WindowsNotificationAreaIcon(Win32TrayNotifier& tray, std::function<bool()> setUp,
                                                         QObject* parent)
    : NotificationAreaIcon(parent)
    , m_tray(tray)
    , m_setUp(std::move(setUp))
{
    fillMenu(&m_menu);
    m_tray.setIconHandlers([this] { Q_EMIT openRequested(); },
                           [this] {
                               // The menu takes the foreground, so that a click elsewhere closes it.
                               m_menu.popup(QCursor::pos());
                               m_menu.activateWindow();
                           });
}

bool WindowsNotificationAreaIcon::isAvailable() const
{
    // Asking also runs the setup, so this is true only once the setup function reports success.
    return m_setUp();
}

void WindowsNotificationAreaIcon::show()
{
    m_setUp();
}

void WindowsNotificationAreaIcon::setToolTip(const QString& text)
{
    m_tray.setTip(text.toStdWString());
}
