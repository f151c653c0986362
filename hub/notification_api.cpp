/*
 * Writes notifications to the database and serves them to the account that a request authenticates
 * as. Rows are written by addNotification, read back with one shared column list and turned into
 * JSON by notificationJson, so the list and the desktop feed show an item in the same shape. The
 * read mark is the only thing the handlers change, and just on the account's own rows. Management
 * infos come from a table of their own, are filtered by time and are the same for every account.
 */
#include "notification_api.h"

#include "hub_row.h"
#include "hub_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Shared by list and desktopFeed. notificationJson looks the values up by these names, so a column
// dropped here would read as null there without any error.
const QString columns = QStringLiteral(
    "id, title, message, priority, source_app, source_type, source_id, action_url, payload, is_read, created_at");

} // namespace

// Empty texts, an empty payload and a source id of 0 or less are stored as NULL, which
// notificationJson relies on to tell "none" from a value. is_read is not named in the insert, so a
// new row takes the table's default.
qint64 addNotification(const HubContext& context, qint64 accountId, const NotificationDraft& draft)
{
    return context.db().insert(
        QStringLiteral("INSERT INTO notifications (account_id, title, message, priority, source_app, source_type, "
                       "source_id, action_url, payload, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {accountId, draft.title, draft.message, draft.priority,
         draft.sourceApp.isEmpty() ? QVariant() : draft.sourceApp, draft.sourceType,
         draft.sourceId > 0 ? QVariant(draft.sourceId) : QVariant(),
         draft.actionUrl.isEmpty() ? QVariant() : draft.actionUrl,
         draft.payload.isEmpty() ? QVariant()
                                 : QString::fromUtf8(QJsonDocument(draft.payload).toJson(QJsonDocument::Compact)),
         context.nowText()});
}

// Expects a row selected with the shared column list. The read mark goes out twice, as a status
// text and as the is_unread flag, both taken from the one column so that they cannot disagree.
QJsonObject notificationJson(const QVariantMap& row)
{
    const bool read = row.value(QStringLiteral("is_read")).toBool();
    QJsonObject item = HubRow::pick(row, {"title", "message", "priority", "source_type"}, {"id"});
    // A notification of no application shows as the system's.
    const QVariant sourceApp = row.value(QStringLiteral("source_app"));
    item.insert(QStringLiteral("source_app"), sourceApp.isNull() ? QJsonValue() : QJsonValue(sourceApp.toString()));
    item.insert(QStringLiteral("created_at"), HubText::stamp(HubRow::text(row, "created_at")));
    item.insert(QStringLiteral("status"), read ? QStringLiteral("read") : QStringLiteral("unread"));
    item.insert(QStringLiteral("is_unread"), !read);
    const QVariant sourceId = row.value(QStringLiteral("source_id"));
    item.insert(QStringLiteral("source_id"), sourceId.isNull() ? QJsonValue() : QJsonValue(sourceId.toLongLong()));
    const QVariant actionUrl = row.value(QStringLiteral("action_url"));
    item.insert(QStringLiteral("action_url"), actionUrl.isNull() ? QJsonValue() : QJsonValue(actionUrl.toString()));
    const QVariant payload = row.value(QStringLiteral("payload"));
    // Unlike the source and action fields, which are sent as null when unset, the payload key is
    // left out altogether.
    if (!payload.isNull()) {
        item.insert(QStringLiteral("payload"), QJsonDocument::fromJson(payload.toByteArray()).object());
    }
    return item;
}

// Returns the infos whose period covers the present moment, latest start first. A missing start or
// end leaves that side of the period open, and both limits are inclusive.
QJsonArray activeManagementInfos(const HubContext& context)
{
    const QString now = HubText::storedLocal(context.clock().now());
    QJsonArray infos;
    // The times are compared as text, which works only while the stored stamps and storedLocal
    // share one layout. The cut at 19 characters keeps a stamp such as 2025-03-01T08:00:00 down to
    // the second and drops whatever follows it.
    for (const QVariantMap& row : context.db().rows(
             QStringLiteral("SELECT id, title, body, category, starts_at, ends_at FROM management_infos "
                            "WHERE (starts_at IS NULL OR substr(starts_at, 1, 19) <= ?) "
                            "AND (ends_at IS NULL OR substr(ends_at, 1, 19) >= ?) ORDER BY starts_at DESC, id DESC"),
             {now, now})) {
        QJsonObject info = HubRow::pick(row, {"title", "body", "category"}, {"id"});
        info.insert(QStringLiteral("starts_at"), HubText::stamp(HubRow::text(row, "starts_at")));
        info.insert(QStringLiteral("ends_at"), HubText::stamp(HubRow::text(row, "ends_at")));
        infos.append(info);
    }
    return infos;
}

NotificationApi::NotificationApi(HubContext& context)
    : m_context(context)
{}

void NotificationApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Get, QStringLiteral("/api/mobile/notifications"), handlerOf(this, &NotificationApi::list));
    server.route(Method::Get, QStringLiteral("/api/mobile/notifications/unread-count"),
                 handlerOf(this, &NotificationApi::unreadCount));
    server.route(Method::Post, QStringLiteral("/api/mobile/notifications/read-all"),
                 handlerOf(this, &NotificationApi::markAllRead));
    // The star stands for the notification's id, which markRead takes from the request with id(0).
    server.route(Method::Post, QStringLiteral("/api/mobile/notifications/*/read"),
                 handlerOf(this, &NotificationApi::markRead));
    server.route(Method::Get, QStringLiteral("/api/mobile/notifications/desktop-feed"),
                 handlerOf(this, &NotificationApi::desktopFeed));
    server.route(Method::Get, QStringLiteral("/api/mobile/management-infos"),
                 handlerOf(this, &NotificationApi::managementInfos));
}

// Gives the newest 100 notifications, optionally only the read or the unread ones. An empty status
// means the same as "all"; an unknown one is refused before any query runs. The status chooses
// between fixed pieces of SQL and never becomes part of the text itself.
HubReply NotificationApi::list(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QString status = request.query(QStringLiteral("status"));
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM notifications WHERE account_id = ?");
    if (status == QLatin1String("unread")) {
        sql += QStringLiteral(" AND is_read = 0");
    } else if (status == QLatin1String("read")) {
        sql += QStringLiteral(" AND is_read = 1");
    } else if (!status.isEmpty() && status != QLatin1String("all")) {
        return HubReply::validation(QStringLiteral("status"), QStringLiteral("Status tidak dikenal."));
    }
    sql += QStringLiteral(" ORDER BY id DESC LIMIT 100");
    QJsonArray items;
    for (const QVariantMap& row : m_context.db().rows(sql, {account.id})) {
        items.append(notificationJson(row));
    }
    // Counted apart from the items, because those are filtered and capped: with 130 unread
    // notifications the list holds 100, yet the count says 130.
    const int unread =
        m_context.db()
            .value(QStringLiteral("SELECT COUNT(*) FROM notifications WHERE account_id = ? AND is_read = 0"),
                   {account.id})
            .toInt();
    return HubReply::data(items, {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("unread_count"), unread}}}});
}

HubReply NotificationApi::unreadCount(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const int unread =
        m_context.db()
            .value(QStringLiteral("SELECT COUNT(*) FROM notifications WHERE account_id = ? AND is_read = 0"),
                   {account.id})
            .toInt();
    return HubReply::data(QJsonObject{{QStringLiteral("unread_count"), unread}});
}

HubReply NotificationApi::markRead(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const qint64 id = request.id(0);
    // The account is part of the lookup, so another account's notification gets the same 404 as
    // one that does not exist. The update below filters by id alone and depends on this check
    // coming first.
    if (!m_context.db().row(QStringLiteral("SELECT id FROM notifications WHERE id = ? AND account_id = ?"),
                            {id, account.id})) {
        return HubReply::error(404, QStringLiteral("Notifikasi tidak ditemukan."));
    }
    m_context.db().exec(QStringLiteral("UPDATE notifications SET is_read = 1 WHERE id = ?"), {id});
    return HubReply::ok({{QStringLiteral("message"), QStringLiteral("Notifikasi ditandai sudah dibaca.")}});
}

HubReply NotificationApi::markAllRead(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    m_context.db().exec(QStringLiteral("UPDATE notifications SET is_read = 1 WHERE account_id = ?"), {account.id});
    return HubReply::ok({{QStringLiteral("message"), QStringLiteral("Semua notifikasi ditandai sudah dibaca.")}});
}

// Serves a client that asks repeatedly for unread notifications newer than the id it passes,
// oldest first. A missing, negative or non-numeric after_id is refused, also when initialize is
// set, so a first call has to send one such as 0.
HubReply NotificationApi::desktopFeed(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    bool ok = false;
    const qint64 afterId = request.query(QStringLiteral("after_id")).toLongLong(&ok);
    if (!ok || afterId < 0) {
        return HubReply::validation(QStringLiteral("after_id"), QStringLiteral("after_id harus berupa angka."));
    }
    // A bad limit is not an error, unlike a bad after_id: missing or below 1 becomes 20, and 80 is
    // cut to maxFeedItems, 50.
    int limit = request.query(QStringLiteral("limit")).toInt(&ok);
    if (!ok || limit < 1) {
        limit = 20;
    }
    limit = std::min(limit, maxFeedItems);
    // The highest id of the account, counting read notifications too, and not the id of the last
    // item returned. MAX over no rows is NULL, which COALESCE turns into 0, a value that after_id
    // accepts.
    const qint64 lastId =
        m_context.db()
            .value(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM notifications WHERE account_id = ?"), {account.id})
            .toLongLong();
    const QString initialize = request.query(QStringLiteral("initialize"));
    QJsonArray items;
    // With initialize set the items stay empty and only last_id is sent, which gives a client its
    // starting point without the older notifications.
    if (initialize != QLatin1String("1") && initialize != QLatin1String("true")) {
        for (const QVariantMap& row : m_context.db().rows(
                 QStringLiteral("SELECT ") + columns +
                     QStringLiteral(" FROM notifications WHERE account_id = ? AND id > ? AND is_read = 0 "
                                    "ORDER BY id ASC LIMIT ?"),
                 {account.id, afterId, limit})) {
            // The feed's items carry the message a second time under "body", next to the keys they
            // share with the list.
            QJsonObject item = notificationJson(row);
            item.insert(QStringLiteral("body"), item.value(QStringLiteral("message")));
            items.append(item);
        }
    }
    return HubReply::data(items, {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("last_id"), lastId}}}});
}

HubReply NotificationApi::managementInfos(const HubRequest& request)
{
    // Called for its check alone: the account is not used, as the infos are not tied to one.
    m_context.authenticate(request);
    return HubReply::data(activeManagementInfos(m_context));
}
