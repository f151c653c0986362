// What the request list and the request detail show of a hub request, ready for the widgets.
#pragma once

#include "icon.h"
#include "requests/approval_form.h"
#include "tone.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace RequestRecords {

struct StatusFilter
{
    QString key;
    QString label;
};

// "all", "active", "done", "rejected", in the order the filter shows them.
const QList<StatusFilter>& statusFilters();

// Success for "done", danger for "rejected", warning for anything else.
Tone statusTone(const QJsonValue& status);

// One card of the request list.
struct RequestCard
{
    // Null when the item's id is no whole number: the card shows but cannot be opened.
    std::optional<qint64> id;
    QString title;
    QString ticket; // empty when the hub gave none
    QString status;
    QString branch;
    QString requester;
    Tone tone = Tone::warning;

    // A request waiting for the user's action is always amber, whatever its status.
    static RequestCard fromItem(const QJsonObject& item, bool needsAction);
};

// The academy panel of the activity tab, from the dashboard's "academy" object.
struct AcademyActivity
{
    bool shown = false;
    qint64 activeTrainings = 0;
    qint64 pendingTasks = 0;
    qint64 todaySessions = 0;
    bool hasUpcoming = false;
    QString upcomingTitle;
    QString upcomingLine;

    static AcademyActivity fromAcademy(const QJsonObject& academy);
};

// The activity tab: the requests waiting for the user, the user's own, the academy panel.
struct Activity
{
    QList<RequestCard> waiting;
    QList<RequestCard> own;
    AcademyActivity academy;
};

struct InfoItem
{
    QString label;
    QString value;
    bool operator==(const InfoItem&) const = default;
};

struct DetailSection
{
    QString title;
    Icon icon = Icon::info;
    QList<InfoItem> rows;
};

struct AttachmentRecord
{
    QString url;
    // A picture with an address: shown as a thumbnail and opened in the preview.
    bool isImage = false;
    QString title;
    QString caption;
};

struct HistoryEntry
{
    QString action;
    QString actor;
    QString note;
    // When it happened, as the request's other times; empty when the hub does not say.
    QString time;
};

// The whole detail page of one request.
struct RequestDetail
{
    QString title;
    QString ticket; // empty when the hub gave none
    QList<InfoItem> summary;
    QList<DetailSection> sections;
    QList<AttachmentRecord> attachments;
    QList<HistoryEntry> history;
    bool canApprove = false;
    bool canReject = false;
    Approval::Form approval;

    static RequestDetail fromData(const QJsonObject& data);
};

// A decision that went through: what the hub says about it, and the request as it is now.
struct Decision
{
    QString message;
    RequestDetail detail;
};

} // namespace RequestRecords
