// The signed-in user's notifications as the program holds them: the unread count every badge shows,
// the desktop poller run for the session, and the toasts the user acts on, told to whoever shows the centre.
#pragma once

#include "notifications/notification_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>

class NotificationInbox : public QObject
{
    Q_OBJECT

public:
    explicit NotificationInbox(QObject* parent = nullptr);
    ~NotificationInbox() override;

    qint64 unreadCount() const { return m_unreadCount; }
    void setUnreadCount(qint64 count);

    // A session opened or ended: the count starts over at 0, unknown, and a reading under way is dropped.
    void startOver();
    // Reads the hub's count; a failure keeps the last one.
    QCoro::Task<> refresh();

    // The desktop poller runs for this inbox, so that its toasts lead here. The program sets the notifier
    // up when the session check starts and starts polling shortly after launch (polls without a token
    // ask nothing); sign-in starts it again and sign-out stops it.
    QCoro::Task<> setUp();
    void startPollingIn(std::chrono::milliseconds delay);
    QCoro::Task<> startPolling();
    void stopPolling();

    // One notification, or all, were marked read on the hub: the count follows at once, then as the hub counts.
    void markedRead();
    void allMarkedRead();

    // A toast's body was clicked.
    void openFromToast(const NotificationRecords::NotificationItem& item);
    // "Tandai dibaca" on a toast: marks it read on the hub; a failure leaves it unread.
    static QCoro::Task<bool> markReadFromToast(QPointer<NotificationInbox> self, qint64 id);

Q_SIGNALS:
    void unreadCountChanged(qint64 count);
    // After each reading of the hub's count settles; moved when the hub's count differs from the one
    // read before in this session: notifications came or went.
    void countRead(bool moved);
    void toastOpened(const NotificationRecords::NotificationItem& item);
    void toastMarkedRead(qint64 id);

private:
    static QCoro::Task<> read(QPointer<NotificationInbox> self);

    qint64 m_unreadCount = 0;
    // The hub's count was read at least once in this session.
    bool m_countKnown = false;
    // Moves with every new session, so that a reading of the one before changes nothing.
    quint64 m_session = 0;
    bool m_polling = false;
};
