// Brings the toasts the user acts on, as the session's inbox hears of them, into the shell: a click brings
// the window forward and opens the notification in the centre as if clicked there; "Tandai dibaca" moves the card.
#pragma once

#include "notifications/notification_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

class AnnouncementsScreen;
class StaffMainShell;

class NotificationToastRouter : public QObject
{
    Q_OBJECT

public:
    // The shell's router, made on the first call; the shell owns it.
    static NotificationToastRouter* attach(StaffMainShell& shell);

    // Brings the window forward and opens the notification in the centre.
    void openFromToast(const NotificationRecords::NotificationItem& item);
    // "Tandai dibaca" went through on the hub.
    void markedReadFromToast(qint64 id);

Q_SIGNALS:
    // After a toast's notification was handed to the centre, or could not be.
    void toastHandled();

private:
    explicit NotificationToastRouter(StaffMainShell& shell);
    static QCoro::Task<> bringForward(QPointer<NotificationToastRouter> self,
                                      NotificationRecords::NotificationItem item);
    AnnouncementsScreen* centre() const;

    QPointer<StaffMainShell> m_shell;
};
