// The academy: trainings with their class sessions, attendance by signed QR, quizzes and the trainer's view.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"
#include "hub_text.h"

#include <QJsonArray>

class MeetingApi;

class AcademyApi
{
public:
    AcademyApi(HubContext& context, MeetingApi& meetings);
    void addRoutes(HubHttpServer& server);

    // The overview object: "capabilities", "summary", "trainings", "trainer_sessions", "upcoming_sessions", "tasks",
    // "meetings". The dashboard shows the same object.
    QJsonObject overview(const HubAccount& account) const;

    // Events that notify trainees.
    void enrol(qint64 batchId, qint64 accountId) const;
    void announceSession(qint64 sessionId, bool update) const;
    void remindSession(qint64 sessionId) const;

private:
    HubReply trainings(const HubRequest& request);
    HubReply trainingDetail(const HubRequest& request);
    HubReply trainerSession(const HubRequest& request);
    HubReply quizDetail(const HubRequest& request);
    HubReply quizSubmit(const HubRequest& request);
    HubReply quizViolation(const HubRequest& request);
    HubReply checkIn(const HubRequest& request);

    struct Window
    {
        QString status;
        QString message;
        QDateTime openAt;
        QDateTime closeAt;
    };
    static HubText::Span sessionSpan(const QVariantMap& session);
    Window attendanceWindow(const QVariantMap& session) const;
    QString sessionState(const QVariantMap& session) const;
    bool isEnrolled(qint64 batchId, qint64 accountId) const;
    QJsonObject trainingJson(const QVariantMap& batch, qint64 accountId) const;
    QJsonObject participantSessionJson(const QVariantMap& session, qint64 accountId) const;
    QJsonObject sessionHeader(const QVariantMap& session) const;
    QVariantMap sessionRow(qint64 sessionId) const;
    QVariantMap quizAttempt(qint64 sessionId, qint64 accountId, bool start) const;
    // The trainer's grade of a participant's practical test, when there is one.
    std::optional<QVariantMap> practicalGrade(qint64 sessionId, qint64 accountId) const;
    QJsonObject quizJson(const QVariantMap& session, const HubAccount& account) const;
    QJsonObject resultJson(const QVariantMap& attempt, qint64 sessionId) const;
    QVariantMap quizSession(const HubRequest& request, const HubAccount& account) const;
    QJsonObject notificationPayload(const QVariantMap& session) const;

    HubContext& m_context;
    MeetingApi& m_meetings;
};
