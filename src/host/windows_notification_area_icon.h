// The notification-area icon on Windows: the one the toast notifier puts there, so that there is only one.
#pragma once

#include "notification_area_icon.h"

#include <QMenu>

#include <functional>

class Win32TrayNotifier;

class WindowsNotificationAreaIcon : public NotificationAreaIcon
{
    Q_OBJECT

public:
    // The notifier's icon, and what puts it in the notification area (true once it is there).
    WindowsNotificationAreaIcon(Win32TrayNotifier& tray, std::function<bool()> setUp, QObject* parent = nullptr);

    bool isAvailable() const override;
    void show() override;
    void setToolTip(const QString& text) override;

private:
    Win32TrayNotifier& m_tray;
    std::function<bool()> m_setUp;
    QMenu m_menu;
};
