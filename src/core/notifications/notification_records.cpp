/*
 * Turns the hub's notification and management-information JSON into values that cards, sheets,
 * toasts and badges can show as they are. The centre's list and the desktop toasts both go through
 * NotificationItem::fromJson, which settles labels, tones, kind and ids once and keeps a shared
 * copy of the object. sheet() goes back to that copy when a card is opened, while routeOf decides
 * the destination from the settled fields and the management items already loaded. After loading,
 * markRead is what changes a card, and the counts and badges follow because they are worked out on
 * each call.
 */
#include "notifications/notification_records.h"

#include "json_reader.h"
#include "notifications/notification_readers.h"
#include "session/shell_rules.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>

namespace NotificationRecords {

using namespace NotificationReaders;

namespace {

// An absent value stays an empty optional, which compares unequal to every literal. Callers can
// therefore test for a hub value with == or != and need no separate presence check.
std::optional<QString> member(const QJsonObject& object, QLatin1String key)
{
    return Json::textForm(object.value(key));
}

// Case is folded but spaces are not trimmed: "URGENT" gives danger, while "urgent " with a
// trailing space gives info.
Tone toneOfCategory(const QString& category)
{
    const QString lowered = category.toLower();
    if (lowered == QLatin1String("urgent")) {
        return Tone::danger;
    }
    if (lowered == QLatin1String("penting")) {
        return Tone::warning;
    }
    return Tone::info;
}

// The label and icon a card shows for the application that sent the notification.
struct Source
{
    QString label;
    Icon icon;
};

// The lookup is case-sensitive: "hrd" becomes "HRD" with the groups icon, whereas an application
// outside the table, such as "payroll", keeps its own text as label and gets the bell. Both
// spellings of E-Docs need their own entry for the same reason.
Source sourceOf(const std::optional<QString>& app)
{
    if (!app) {
        return {QStringLiteral("System"), Icon::bell};
    }
    static const QHash<QString, Source> known{
        {QStringLiteral("helpdesk"), {QStringLiteral("Helpdesk"), Icon::supportAgent}},
        {QStringLiteral("edocs"), {QStringLiteral("E-Docs"), Icon::document}},
        {QStringLiteral("e-docs"), {QStringLiteral("E-Docs"), Icon::document}},
        {QStringLiteral("hrd"), {QStringLiteral("HRD"), Icon::groups}},
        {QStringLiteral("academy"), {QStringLiteral("Academy"), Icon::calendar}},
    };
    return known.value(*app, Source{*app, Icon::bell});
}

// "payload" → "id", else "source_id", as a decimal whole number.
std::optional<qint64> helpdeskRequestOf(const QJsonObject& notification)
{
    // A payload that is no object, or whose "id" is unusable, falls through to "source_id". The
    // source application is not looked at here, so a result alone does not mean a helpdesk
    // request; routeOf also tests fromHelpdesk.
    const QJsonValue payload = notification.value(QLatin1String("payload"));
    if (payload.isObject()) {
        if (const auto id = Json::lenientInt(payload.toObject().value(QLatin1String("id")))) {
            return id;
        }
    }
    return Json::lenientInt(notification.value(QLatin1String("source_id")));
}

// Gives an id only for a hub notification of type "management_info" with an object payload. Unlike
// the helpdesk id, there is no fallback to "source_id".
std::optional<qint64> announcementOf(const QJsonObject& notification)
{
    const QJsonValue payload = notification.value(QLatin1String("payload"));
    if (member(notification, QLatin1String("source_app")) != QLatin1String("hub") ||
        member(notification, QLatin1String("source_type")) != QLatin1String("management_info") || !payload.isObject()) {
        return std::nullopt;
    }
    return Json::lenientInt(payload.toObject().value(QLatin1String("announcement_id")));
}

QString receivedLine(const QJsonObject& notification)
{
    return QStringLiteral("Notifikasi diterima ") + formatDateTime(notification.value(QLatin1String("created_at")));
}

DetailSheet detailSheet(const QJsonObject& notification)
{
    DetailSheet sheet;
    sheet.title = Json::text(notification.value(QLatin1String("title")), QStringLiteral("-"));
    sheet.message = Json::text(notification.value(QLatin1String("message")), QString());
    // A desktop toast opens the notification here, so its own link stays one click away.
    const QString link = Json::text(notification.value(QLatin1String("action_url")), QString()).trimmed();
    // The newline keeps the link from running into the last word of the message and being read as
    // one address. extractUrls drops repeats, so a link already in the message adds no button: one
    // address in the message plus the same link gives a single "Buka tautan", while a different
    // link gives "Buka tautan 1" and "Buka tautan 2". The shown message itself stays without the
    // added line.
    sheet.links = linkButtons(link.isEmpty() ? sheet.message : sheet.message + QLatin1Char('\n') + link);
    sheet.meta = {
        {QStringLiteral("Source"), Json::text(notification.value(QLatin1String("source_app")), QStringLiteral("-"))},
        {QStringLiteral("Type"), Json::text(notification.value(QLatin1String("source_type")), QStringLiteral("-"))},
        {QStringLiteral("Priority"), Json::text(notification.value(QLatin1String("priority")), QStringLiteral("-"))},
    };
    return sheet;
}

MeetingSheet meetingSheet(const QJsonObject& notification)
{
    MeetingSheet sheet;
    // Only this exact type counts as cancelled, and the accent on the next line depends on it, so
    // it has to be set first.
    sheet.cancelled = member(notification, QLatin1String("source_type")) == QLatin1String("meeting_cancelled");
    sheet.accent = sheet.cancelled ? Tone::danger : Tone::info;
    sheet.heading = meetingNotificationTitle(notification);
    sheet.statusLabel = meetingStatusLabel(notification);
    sheet.meetingName = meetingTitleFromNotification(notification);
    sheet.rows = {
        {Icon::calendar, QStringLiteral("Tanggal"), meetingDateFromNotification(notification)},
        {Icon::clock, QStringLiteral("Waktu"), meetingTimeFromNotification(notification)},
        {Icon::place, QStringLiteral("Lokasi"), meetingLocationFromNotification(notification)},
    };
    sheet.notes = meetingNotesFromNotification(notification);
    sheet.receivedLine = receivedLine(notification);
    return sheet;
}

TrainingSheet trainingSheet(const QJsonObject& notification)
{
    TrainingSheet sheet;
    sheet.heading = Json::text(notification.value(QLatin1String("title")), QStringLiteral("Notifikasi Academy"));
    sheet.statusLabel = trainingStatusLabel(notification);
    sheet.trainingName = trainingTitleFromNotification(notification);
    sheet.rows = {
        {Icon::school, QStringLiteral("Pertemuan"), trainingMeetingLabel(notification)},
        {Icon::calendar, QStringLiteral("Tanggal"), trainingDateFromNotification(notification)},
        {Icon::clock, QStringLiteral("Waktu"), trainingTimeFromNotification(notification)},
        {Icon::place, QStringLiteral("Lokasi"), trainingLocationFromNotification(notification)},
    };
    // The four rows above are there even when their value is a fallback; the trainer row is left
    // out instead, so the sheet has four or five rows.
    if (const QString trainers = trainingTrainersFromNotification(notification); !trainers.isEmpty()) {
        sheet.rows.append({Icon::account, QStringLiteral("Trainer"), trainers});
    }
    sheet.topic = trainingTopicFromNotification(notification);
    sheet.receivedLine = receivedLine(notification);
    sheet.batchId = Json::lenientInt(notificationPayload(notification).value(QLatin1String("batch_id")));
    return sheet;
}

} // namespace

const QList<FilterTab>& filterTabs()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<FilterTab> tabs{
        {StatusFilter::unread, QStringLiteral("Belum Dibaca")},
        {StatusFilter::all, QStringLiteral("Semua")},
    };
    return tabs;
}

QString statusQuery(StatusFilter filter)
{
    return filter == StatusFilter::unread ? QStringLiteral("unread") : QString();
}

QList<LinkButton> linkButtons(const QString& text)
{
    const QStringList urls = extractUrls(text);
    QList<LinkButton> buttons;
    buttons.reserve(urls.size());
    for (qsizetype i = 0; i < urls.size(); ++i) {
        // Numbers start at 1 and follow the order of the addresses in the text. A lone address
        // gets no number.
        const QString label =
            urls.size() == 1 ? QStringLiteral("Buka tautan") : QStringLiteral("Buka tautan ") + QString::number(i + 1);
        buttons.append({label, urls.at(i)});
    }
    return buttons;
}

MetaRow ManagementInfoItem::periodRow() const
{
    return {QStringLiteral("Periode"), period};
}

ManagementInfoItem ManagementInfoItem::fromJson(const QJsonObject& info)
{
    ManagementInfoItem item;
    item.id = Json::lenientInt(info.value(QLatin1String("id")));
    item.category = Json::text(info.value(QLatin1String("category")), QStringLiteral("Info"));
    // Taken from the category after its fallback, so an item without one reads "Info" and gets the
    // info tone.
    item.categoryTone = toneOfCategory(item.category);
    item.title = Json::text(info.value(QLatin1String("title")), QStringLiteral("-"));
    item.body = Json::text(info.value(QLatin1String("body")), QString());
    item.period = formatManagementPeriod(info.value(QLatin1String("starts_at")), info.value(QLatin1String("ends_at")));
    item.links = linkButtons(item.body);
    return item;
}

// Keeps the order of the input, which matters to routeOf: it takes the first item with a matching
// id.
QList<ManagementInfoItem> managementInfoItems(const QList<QJsonObject>& infos)
{
    QList<ManagementInfoItem> items;
    items.reserve(infos.size());
    for (const QJsonObject& info : infos) {
        items.append(ManagementInfoItem::fromJson(info));
    }
    return items;
}

// The source and priority badges are always present, in this order; the third depends on the
// current unread flag, so it is gone on the next call after markRead.
QList<Badge> NotificationItem::badges() const
{
    QList<Badge> list{
        {sourceLabel, Tone::info},
        urgent ? Badge{QStringLiteral("Urgent"), Tone::danger} : Badge{QStringLiteral("Normal"), Tone::success},
    };
    if (unread) {
        list.append({QStringLiteral("Belum dibaca"), Tone::warning});
    }
    return list;
}

// The query is compared as given, spaces included, so typed text should pass through searchQuery
// first. Otherwise a query of one space matches only texts that contain a space.
bool NotificationItem::matches(const QString& query) const
{
    return query.isEmpty() || title.contains(query, Qt::CaseInsensitive) ||
           message.contains(query, Qt::CaseInsensitive);
}

std::variant<DetailSheet, MeetingSheet, TrainingSheet> NotificationItem::sheet() const
{
    // An item not built by fromJson has no source; the empty object then yields a sheet made of
    // fallback texts instead of a null dereference.
    const QJsonObject notification = source ? *source : QJsonObject();
    switch (kind) {
    case NotificationKind::meeting:
        return meetingSheet(notification);
    case NotificationKind::training:
        return trainingSheet(notification);
    case NotificationKind::other:
        break;
    }
    return detailSheet(notification);
}

// Both flags go together: clearing unread updates the badge and the counts, and clearing
// sendsReadMark keeps a second opening from asking for another mark on the hub.
void NotificationItem::markRead()
{
    unread = false;
    sendsReadMark = false;
}

NotificationItem NotificationItem::fromJson(const QJsonObject& notification)
{
    NotificationItem item;
    item.id = Json::lenientInt(notification.value(QLatin1String("id")));
    item.title = notificationDisplayTitle(notification);
    item.pageTitle = Json::text(notification.value(QLatin1String("title")), QStringLiteral("Notifikasi"));
    item.message = Json::text(notification.value(QLatin1String("message")), QString());
    // Must be set before unread, which builds on it. With "is_unread" false and "status" "unread",
    // the card shows as unread but opening it sends no mark to the hub; with "is_unread" true,
    // both flags are set whatever the status says.
    item.sendsReadMark = Json::isTrue(notification.value(QLatin1String("is_unread")));
    item.unread = item.sendsReadMark || member(notification, QLatin1String("status")) == QLatin1String("unread");
    // An exact, case-sensitive match, unlike the category of a management item: "Urgent" here
    // gives a normal card.
    item.urgent = member(notification, QLatin1String("priority")) == QLatin1String("urgent");
    item.iconTone = item.urgent ? Tone::danger : Tone::info;
    const std::optional<QString> app = member(notification, QLatin1String("source_app"));
    const Source source = sourceOf(app);
    item.sourceLabel = source.label;
    item.sourceIcon = source.icon;
    item.actionUrl = Json::text(notification.value(QLatin1String("action_url")), QString());
    item.time = formatDateTime(notification.value(QLatin1String("created_at")));
    // Compares the hub's own value, not the label shown, so renaming the label leaves routing
    // unchanged.
    item.fromHelpdesk = app == QLatin1String("helpdesk");
    item.helpdeskRequestId = helpdeskRequestOf(notification);
    item.announcementId = announcementOf(notification);
    // The meeting test comes first, so a notification that passes both tests is a meeting. One
    // that passes neither keeps the default kind, other.
    if (isMeetingNotification(notification)) {
        item.kind = NotificationKind::meeting;
    } else if (isTrainingNotification(notification)) {
        item.kind = NotificationKind::training;
    }
    // Copies of the item share this one object. It is const, so no copy can change what another
    // one's sheet reads.
    item.source = std::make_shared<const QJsonObject>(notification);
    return item;
}

DesktopToast DesktopToast::fromFeedItem(const QJsonObject& item)
{
    DesktopToast toast;
    toast.key = member(item, QLatin1String("id"));
    toast.title = Json::text(item.value(QLatin1String("title")), QString()).trimmed();
    // Tested after trimming, so a title of spaces also gets the fallback.
    if (toast.title.isEmpty()) {
        toast.title = QStringLiteral("Sarvento Access");
    }
    const QJsonValue message = item.value(QLatin1String("message"));
    // Only a missing or null "message" hands over to "body". A message that is present but empty
    // wins and leaves the toast without body text.
    toast.body =
        Json::text(Json::isMissing(message) ? item.value(QLatin1String("body")) : message, QString()).trimmed();
    toast.link = Json::text(item.value(QLatin1String("action_url")), QString()).trimmed();
    // The card reads the same object by its own rules, so its texts can differ from the toast's:
    // its link, for one, is not trimmed.
    toast.card = NotificationItem::fromJson(item);
    return toast;
}

NotificationRoute routeOf(const NotificationItem& item, const QList<ManagementInfoItem>& infos)
{
    NotificationRoute route;
    // This check is needed because two empty optionals compare equal: without it, a notification
    // with no announcement would match a management item with no id. When no loaded item has the
    // id, the search ends without a result and the tests below decide.
    if (item.announcementId) {
        for (const ManagementInfoItem& info : infos) {
            if (info.id == item.announcementId) {
                route.target = NotificationRoute::Target::managementInfo;
                route.info = info;
                return route;
            }
        }
    }
    // Both parts are needed, since helpdeskRequestId can also come from another application's
    // "source_id". A helpdesk notification without a request id skips the web link below, so
    // unless it is a meeting or training it ends at the default detail sheet.
    if (item.fromHelpdesk && item.helpdeskRequestId) {
        route.target = NotificationRoute::Target::requestDetail;
        route.requestId = *item.helpdeskRequestId;
    } else if (item.kind == NotificationKind::meeting) {
        route.target = NotificationRoute::Target::meetingSheet;
    } else if (item.kind == NotificationKind::training) {
        route.target = NotificationRoute::Target::trainingSheet;
    } else if (item.hasLink() && !item.fromHelpdesk) {
        route.target = NotificationRoute::Target::webPage;
        route.title = item.pageTitle;
        route.url = item.actionUrl;
    }
    return route;
}

QString searchQuery(const QString& typed)
{
    return typed.trimmed();
}

// Counted afresh on each call, so headerLine and canMarkAll follow markRead without any stored
// total to keep in step.
qint64 NotificationList::unreadCount() const
{
    return std::count_if(items.cbegin(), items.cend(), [](const NotificationItem& item) { return item.unread; });
}

QString NotificationList::headerLine() const
{
    return headerLineOf(unreadCount());
}

// Takes a bare number, so the same wording serves a count that does not come from a loaded list. 3
// gives "3 notifikasi belum dibaca".
QString headerLineOf(qint64 unread)
{
    if (unread == 0) {
        return QStringLiteral("Approval, pengajuan, dan info penting");
    }
    return QString::number(unread) + QStringLiteral(" notifikasi belum dibaca");
}

QString NotificationList::emptyText() const
{
    return filter == StatusFilter::unread ? QStringLiteral("Tidak ada notifikasi baru.")
                                          : QStringLiteral("Belum ada notifikasi.");
}

// The filter is only recorded, for emptyText; items are not sifted by it, so it should be the one
// the reply was requested with.
NotificationList NotificationList::fromReply(const QJsonObject& reply, StatusFilter filter)
{
    NotificationList list;
    list.filter = filter;
    const QList<QJsonObject> notifications = Json::mapList(reply.value(QLatin1String("data")));
    list.items.reserve(notifications.size());
    for (const QJsonObject& notification : notifications) {
        list.items.append(NotificationItem::fromJson(notification));
    }
    return list;
}

// Keeps the exact number next to its badge text, whose format ShellRules decides.
UnreadCount UnreadCount::of(qint64 count)
{
    return {count, ShellRules::unreadBadgeText(count)};
}

MarkResult allMarkedRead()
{
    return {QStringLiteral("Semua notifikasi sudah ditandai dibaca."), Tone::success};
}

// The default result has an empty message, which stands for telling the user nothing.
MarkResult oneMarkedRead()
{
    return {};
}

} // namespace NotificationRecords
