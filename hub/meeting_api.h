// Meetings: the invitee's list, attendance check-in by QR, minutes documents, and the events that notify invitees.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"

#include <QJsonArray>

struct MeetingDraft
{
    QString title;
    QString date; // yyyy-MM-dd
    QString startTime;
    QString endTime;
    QString room;
    QString notes;
};

class MeetingApi
{
public:
    explicit MeetingApi(HubContext& context);
    void addRoutes(HubHttpServer& server);

    QJsonArray meetingsFor(const HubAccount& account) const;

    // The events; each one notifies every invitee. withPayload false sends the message text only.
    qint64 create(const MeetingDraft& draft, const QList<qint64>& invitees, bool withPayload) const;
    void reschedule(qint64 meetingId, const MeetingDraft& draft, bool withPayload) const;
    void cancel(qint64 meetingId) const;
    void attachMinutes(qint64 meetingId, const QString& name, const QByteArray& pdf) const;

private:
    HubReply checkIn(const HubRequest& request);
    HubReply minutes(const HubRequest& request);

    QJsonObject meetingJson(const QVariantMap& row) const;
    void notifyInvitees(qint64 meetingId, const QString& title, const QString& message, const QString& sourceType,
                        const QJsonObject& payload) const;

    HubContext& m_context;
};
