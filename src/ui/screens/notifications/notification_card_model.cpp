/*
 * Keeps every loaded notification in m_items and the positions of those matching the search in
 * m_shown; a row is an index into m_shown, never directly into m_items. Replacing the items or the
 * query rebuilds m_shown inside a model reset, while read marks change items in place and announce
 * only the rows on show. The unread count covers all items, hidden ones too, so searching does not
 * alter it.
 */
#include "screens/notifications/notification_card_model.h"

#include "off_thread.h"

#include <algorithm>
#include <utility>

using NotificationRecords::NotificationItem;

NotificationCardModel::NotificationCardModel(QObject* parent)
    : QAbstractListModel(parent)
{}

NotificationCardModel::~NotificationCardModel()
{
    OffThread::release(std::move(m_items));
}

void NotificationCardModel::setItems(QList<NotificationItem> items)
{
    // Between the swap and filter() the positions in m_shown belong to the old list, so both steps
    // stay inside the reset. The count follows it, so that receivers of its signal find a
    // consistent model.
    beginResetModel();
    // A long list takes a while to free; a worker does it.
    OffThread::release(std::exchange(m_items, std::move(items)));
    filter();
    endResetModel();
    countUnread();
}

// The row must be on show, from 0 to rowCount() - 1; it is not checked here. The reference does
// not outlive the next setItems().
const NotificationItem& NotificationCardModel::itemAt(int row) const
{
    return m_items.at(m_shown.at(row));
}

int NotificationCardModel::rowOf(qint64 id) const
{
    // Items without an id never match, and a notification hidden by the search gives -1 although
    // it is loaded.
    for (int row = 0; row < m_shown.size(); ++row) {
        if (m_items.at(m_shown.at(row)).id == id) {
            return row;
        }
    }
    return -1;
}

void NotificationCardModel::setQuery(const QString& typed)
{
    const QString query = NotificationRecords::searchQuery(typed);
    // Compared after normalising, so typing that leads to the same query causes no reset.
    if (query == m_query) {
        return;
    }
    beginResetModel();
    m_query = query;
    filter();
    endResetModel();
}

void NotificationCardModel::filter()
{
    // If only items 1 and 3 of five match, m_shown becomes {1, 3} and row 1 stands for item 3.
    // Loaded order is kept.
    m_shown.clear();
    m_shown.reserve(m_items.size());
    for (int at = 0; at < m_items.size(); ++at) {
        if (m_items.at(at).matches(m_query)) {
            m_shown.append(at);
        }
    }
}

void NotificationCardModel::countUnread()
{
    const qint64 unread =
        std::count_if(m_items.cbegin(), m_items.cend(), [](const NotificationItem& item) { return item.unread; });
    // Emits only when the number differs from the last one, so callers may recount freely.
    if (unread != std::exchange(m_unread, unread)) {
        Q_EMIT unreadCountChanged(unread);
    }
}

bool NotificationCardModel::markRead(qint64 id)
{
    bool found = false;
    // Goes through the whole list, so every item with this id is marked. One that is hidden or
    // already read still counts as found.
    for (int at = 0; at < m_items.size(); ++at) {
        NotificationItem& item = m_items[at];
        if (item.id != id) {
            continue;
        }
        found = true;
        // An item already read is passed over only if it also has no read mark left to send;
        // otherwise markRead() still has to run on it.
        if (!item.unread && !item.sendsReadMark) {
            continue;
        }
        item.markRead();
        if (const qsizetype row = m_shown.indexOf(at); row >= 0) {
            const QModelIndex changed = index(int(row), 0);
            Q_EMIT dataChanged(changed, changed);
        }
    }
    countUnread();
    return found;
}

void NotificationCardModel::markReadAt(int row)
{
    // A caller's row may no longer exist after a reload or a new search; it is then ignored.
    if (row < 0 || row >= m_shown.size()) {
        return;
    }
    m_items[m_shown.at(row)].markRead();
    Q_EMIT dataChanged(index(row, 0), index(row, 0));
    countUnread();
}

void NotificationCardModel::markAllRead()
{
    for (NotificationItem& item : m_items) {
        item.markRead();
    }
    // With nothing on show there is no first or last row to report, though hidden items were
    // marked all the same.
    if (!m_shown.isEmpty()) {
        Q_EMIT dataChanged(index(0, 0), index(int(m_shown.size()) - 1, 0));
    }
    countUnread();
}

int NotificationCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant NotificationCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) {
        return {};
    }
    const NotificationItem& item = itemAt(index.row());
    switch (role) {
    case Title:
        return item.title;
    case Message:
        return item.message;
    case Unread:
        return item.unread;
    case Urgent:
        return item.urgent;
    case HasLink:
        return item.hasLink();
    case SourceIcon:
        return int(item.sourceIcon);
    case IconTone:
        return int(item.iconTone);
    // Badges and BadgeTones walk the same badges() in the same order, because the delegate matches
    // text to tone by position.
    case Badges: {
        QStringList texts;
        for (const NotificationRecords::Badge& badge : item.badges()) {
            texts.append(badge.text);
        }
        return texts;
    }
    case BadgeTones: {
        QVariantList tones;
        for (const NotificationRecords::Badge& badge : item.badges()) {
            tones.append(int(badge.tone));
        }
        return tones;
    }
    case Time:
        return item.time;
    case NotificationId:
        // An invalid variant, rather than 0, tells a notification without an id apart.
        return item.id ? QVariant(*item.id) : QVariant();
    case Qt::AccessibleTextRole: {
        QStringList parts{item.title};
        if (!item.message.isEmpty()) {
            parts.append(item.message);
        }
        for (const NotificationRecords::Badge& badge : item.badges()) {
            parts.append(badge.text);
        }
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ToolTipRole:
        return item.title;
    default:
        return {};
    }
}
