// What the notification centre and its detail sheets show of the hub's notifications and
// management information, read once from the replies.
#pragma once

#include "icon.h"
#include "tone.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QJsonObject;

namespace NotificationRecords {

// The centre's two status tabs.
enum class StatusFilter
{
    unread,
    all,
};

struct FilterTab
{
    StatusFilter filter;
    QString label;
};

// "Belum Dibaca", "Semua", in the order the tabs show them.
const QList<FilterTab>& filterTabs();
// The "status" query of a filter: "unread", or empty when every notification is asked for.
QString statusQuery(StatusFilter filter);

struct Badge
{
    QString text;
    Tone tone = Tone::info;
    bool operator==(const Badge&) const = default;
};

// One button under the heading "Tautan". Its label never shows the address.
struct LinkButton
{
    QString label;
    QString url;
    bool operator==(const LinkButton&) const = default;
};

// The web addresses of a text as buttons: "Buka tautan" for one, "Buka tautan 1", "Buka tautan 2"… for several.
QList<LinkButton> linkButtons(const QString& text);

// A grey label beside a bold value.
struct MetaRow
{
    QString label;
    QString value;
    bool operator==(const MetaRow&) const = default;
};

// A labelled value under an icon tile, in the meeting and training sheets.
struct DetailRow
{
    Icon icon = Icon::info;
    QString label;
    QString value;
    bool operator==(const DetailRow&) const = default;
};

// The sheet of a notification that is neither a meeting nor a training.
struct DetailSheet
{
    QString title;
    QString message;
    // The addresses of the message, then the notification's own web link when the message lacks it.
    QList<LinkButton> links;
    // "Source", "Type", "Priority": the hub's own values.
    QList<MetaRow> meta;
};

struct MeetingSheet
{
    bool cancelled = false;
    Tone accent = Tone::info; // danger for a cancelled meeting
    QString heading;
    QString statusLabel;
    QString meetingName;
    // "Tanggal", "Waktu", "Lokasi".
    QList<DetailRow> rows;
    // Shown under "Catatan / Topik" when not empty.
    QString notes;
    QString receivedLine;
};

struct TrainingSheet
{
    QString heading;
    QString statusLabel;
    QString trainingName;
    // "Pertemuan", "Tanggal", "Waktu", "Lokasi", and "Trainer" when there are trainer names.
    QList<DetailRow> rows;
    // Shown under "Topik Sesi" when not empty.
    QString topic;
    QString receivedLine;
    // "Buka Academy" opens this training, or the academy overview without one.
    std::optional<qint64> batchId;
};

// An active management information item: in the centre, its sheet, and on the home.
struct ManagementInfoItem
{
    std::optional<qint64> id;
    QString category;
    // By the category, ignoring case: "urgent" danger, "penting" warning, anything else info.
    Tone categoryTone = Tone::info;
    QString title;
    QString body;
    // "Mulai …", "Sampai …", "… - …" or "-".
    QString period;
    // The links of the body.
    QList<LinkButton> links;

    MetaRow periodRow() const;
    static ManagementInfoItem fromJson(const QJsonObject& info);
};

QList<ManagementInfoItem> managementInfoItems(const QList<QJsonObject>& infos);

enum class NotificationKind
{
    meeting,
    training,
    other,
};

// One card of the centre, with everything that opening it needs.
struct NotificationItem
{
    // What marking it read on the hub takes; nothing when "id" is no whole number.
    std::optional<qint64> id;
    QString title;
    // The title of the web page a link opens in: the hub's title, or "Notifikasi".
    QString pageTitle;
    QString message;
    bool unread = false;
    // Whether opening it marks it read on the hub: only when the hub says "is_unread", not its status alone.
    bool sendsReadMark = false;
    bool urgent = false;
    QString sourceLabel;
    Icon sourceIcon = Icon::bell;
    // The colour of the icon tile: danger for an urgent one, else info.
    Tone iconTone = Tone::info;
    // Empty when it has no link; a card with a link shows an open-in-new mark.
    QString actionUrl;
    // When the hub made it: "05 Mar 2025, 14:07", or "-".
    QString time = QStringLiteral("-");

    NotificationKind kind = NotificationKind::other;
    bool fromHelpdesk = false;
    std::optional<qint64> helpdeskRequestId;
    // The management information a hub notification of that kind stands for.
    std::optional<qint64> announcementId;
    // The notification as the hub sent it: its sheet is read from it only when it opens, so a long
    // list is read quickly.
    std::shared_ptr<const QJsonObject> source;

    // The sheet of its kind.
    std::variant<DetailSheet, MeetingSheet, TrainingSheet> sheet() const;

    bool hasLink() const { return !actionUrl.isEmpty(); }
    // Whether the title or the message holds the text, ignoring case; everything matches an empty text.
    bool matches(const QString& query) const;
    // The source, the priority, and "Belum dibaca" while unread.
    QList<Badge> badges() const;
    // What the card shows once opened, without asking the hub again.
    void markRead();

    static NotificationItem fromJson(const QJsonObject& notification);
};

// A desktop feed item as its toast shows it, with the card that clicking the toast opens in the centre.
struct DesktopToast
{
    // "id" in text form; nothing when the item has none.
    std::optional<QString> key;
    // "title", trimmed; "Sarvento Access" when missing or empty.
    QString title;
    // "message", trimmed, when present and not null; otherwise "body", trimmed; else empty.
    QString body;
    // "action_url", trimmed; empty without one.
    QString link;
    NotificationItem card;

    static DesktopToast fromFeedItem(const QJsonObject& item);
};

// Where opening a notification leads.
struct NotificationRoute
{
    enum class Target
    {
        managementInfo,
        requestDetail,
        meetingSheet,
        trainingSheet,
        webPage,
        detailSheet,
    };

    Target target = Target::detailSheet;
    // For a management information target: the loaded item it stands for.
    ManagementInfoItem info;
    qint64 requestId = 0;
    // For a web page: its title and address.
    QString title;
    QString url;
};

// The first that fits: the loaded management information, the helpdesk request, the meeting or training
// sheet, the web link (never for helpdesk), the generic sheet.
NotificationRoute routeOf(const NotificationItem& item, const QList<ManagementInfoItem>& infos);

// "Approval, pengajuan, dan info penting" with nothing unread, else the number followed by
// " notifikasi belum dibaca".
QString headerLineOf(qint64 unread);

// What the centre's search compares, ignoring case: the typed text, trimmed.
QString searchQuery(const QString& typed);

// The centre's list as loaded under one status tab.
struct NotificationList
{
    StatusFilter filter = StatusFilter::unread;
    QList<NotificationItem> items;

    qint64 unreadCount() const;
    // "Approval, pengajuan, dan info penting", or the number followed by " notifikasi belum dibaca".
    QString headerLine() const;
    // "Baca Semua" needs something unread.
    bool canMarkAll() const { return unreadCount() > 0; }
    // "Tidak ada notifikasi baru." under the unread tab, "Belum ada notifikasi." under all.
    QString emptyText() const;

    // The objects of the reply's "data" list; anything else is an empty list.
    static NotificationList fromReply(const QJsonObject& reply, StatusFilter filter);
};

// The hub's count of unread notifications and the shell's badge for it.
struct UnreadCount
{
    qint64 count = 0;
    QString badgeText;

    static UnreadCount of(qint64 count);
};

// What the centre tells the user after marking notifications read; empty when it tells nothing.
struct MarkResult
{
    QString message;
    Tone tone = Tone::success;
};

// "Semua notifikasi sudah ditandai dibaca."
MarkResult allMarkedRead();
// Opening a notification tells nothing: the card changes.
MarkResult oneMarkedRead();

} // namespace NotificationRecords
