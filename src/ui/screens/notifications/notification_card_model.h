// The centre's notifications for a painted list: every loaded card, and those the search lets through.
#pragma once

#include "notifications/notification_records.h"

#include <QAbstractListModel>

class NotificationCardModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int
    {
        Title = Qt::DisplayRole,
        Message = Qt::UserRole + 1,
        Unread,     // bool
        Urgent,     // bool
        HasLink,    // bool
        SourceIcon, // an Icon value
        IconTone,   // a Tone value
        Badges,     // QStringList of the badge texts
        BadgeTones, // QVariantList of their Tone values
        Time,       // "05 Mar 2025, 14:07"
        NotificationId,
    };

    explicit NotificationCardModel(QObject* parent = nullptr);
    ~NotificationCardModel() override;

    void setItems(QList<NotificationRecords::NotificationItem> items);
    const QList<NotificationRecords::NotificationItem>& items() const { return m_items; }
    // The notification on a row of what shows.
    const NotificationRecords::NotificationItem& itemAt(int row) const;
    // The row that shows the notification, or -1.
    int rowOf(qint64 id) const;

    // Only the cards whose title or message holds the text show; an empty text shows all.
    void setQuery(const QString& typed);
    QString query() const { return m_query; }
    bool isFiltered() const { return !m_query.isEmpty(); }

    qint64 unreadCount() const { return m_unread; }
    // The card shows as read, without asking the hub again; false when no loaded card has the id.
    bool markRead(qint64 id);
    // The same for the row that shows a notification without an id.
    void markReadAt(int row);
    void markAllRead();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    void unreadCountChanged(qint64 count);

private:
    void filter();
    void countUnread();

    QList<NotificationRecords::NotificationItem> m_items;
    // Positions in m_items of the rows that show.
    QList<int> m_shown;
    QString m_query;
    qint64 m_unread = 0;
};
