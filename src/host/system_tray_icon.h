// The notification-area icon through Qt's system tray (a StatusNotifierItem on Linux desktops).
#pragma once

#include "notification_area_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

class SystemTrayIcon : public NotificationAreaIcon
{
    Q_OBJECT

public:
    explicit SystemTrayIcon(QObject* parent = nullptr);

    bool isAvailable() const override;
    void show() override;
    void setToolTip(const QString& text) override;

private:
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};
