// What the program does when the user acts on a desktop notification: the centre opens it, or hears
// that it was marked read from the toast.
#pragma once

#include "notifications/notification_records.h"

class ToastCentre
{
public:
    virtual ~ToastCentre() = default;

    // The toast's body was clicked: bring the window forward and open the notification.
    virtual void openFromToast(const NotificationRecords::NotificationItem& item) = 0;
    // "Tandai dibaca" went through on the hub.
    virtual void markedReadFromToast(qint64 id) = 0;
};
