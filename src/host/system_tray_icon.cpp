/*
 * Forwards the menu, icon and tip to Qt's system tray and turns activations of the icon into
 * openRequested.
 */
#include "system_tray_icon.h"

#include <QApplication>

SystemTrayIcon::SystemTrayIcon(QObject* parent)
    : NotificationAreaIcon(parent)
{
    fillMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as Context for a right click or MiddleClick, must not open the
        // window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            Q_EMIT openRequested();
        }
    });
}

bool SystemTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::show()
{
    m_icon.setIcon(QApplication::windowIcon());
    m_icon.setContextMenu(&m_menu);
    m_icon.show();
}

void SystemTrayIcon::setToolTip(const QString& text)
{
    m_icon.setToolTip(text);
}
