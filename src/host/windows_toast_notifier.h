// DesktopNotifier on Windows: the notification-area balloon (a toast on Windows 10 and 11); a click
// brings the main window forward and runs the toast's action.
#pragma once

#include "desktop_notifier.h"
#include "win32_tray_notifier.h"
#include "windows_notification_area_icon.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class WindowsToastNotifier : public DesktopNotifier
{
public:
    WindowsToastNotifier();

    // The window a click brings forward.
    void setWindow(QWidget* window) { m_window = window; }

    QCoro::Task<> setUp(QString applicationName) override;
    QCoro::Task<> show(Toast toast) override;

    // The icon the balloons come from, as the program's notification-area icon.
    NotificationAreaIcon* areaIcon() { return &m_areaIcon; }

private:
    void clicked(const std::wstring& identifier);
    bool putIcon(const QString& applicationName);

    Win32TrayNotifier m_tray;
    WindowsNotificationAreaIcon m_areaIcon;
    QPointer<QWidget> m_window;
    QHash<QString, std::function<void()>> m_clickActions;
};
