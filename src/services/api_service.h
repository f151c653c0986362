// The hub's operations that the program calls, one per request, each a few lines over HubTransport.
#pragma once

#include "api_exception.h"
#include "forms/chosen_file.h"
#include "hub_transport.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class ApiService
{
public:
    ApiService() = delete;

    using Timeouts = HubTransport::Timeouts;
    using Environment = HubTransport::Environment;

    // Replaces the transport's environment and starts over signed out.
    static void configure(Environment environment);

    // The session's token, read from the secret store on first use; forgetting it here and there.
    static QCoro::Task<std::optional<QString>> token();
    static QCoro::Task<> clearLocalSession();

    // Session
    static QCoro::Task<QJsonObject> login(QString login, QString password);
    static QCoro::Task<> logout();
    static QCoro::Task<QJsonObject> me();

    // Profile
    static QCoro::Task<QJsonObject> profile();
    static QCoro::Task<> changePassword(QString current, QString password, QString confirmation);

    // Home, applications and notifications
    static QCoro::Task<QJsonObject> dashboard();
    static QCoro::Task<QList<QJsonObject>> myApps();
    // AppService::launch passes the object on to AppRecords::launchTarget, which can still report
    // a problem, so a reply that arrived does not yet mean the application can be opened.
    static QCoro::Task<QJsonObject> launchApp(QString slug);
    static QCoro::Task<QList<QJsonObject>> managementInfos();
    static QCoro::Task<QJsonObject> notifications(QString status = QString());
    static QCoro::Task<qint64> unreadNotificationCount();
    static QCoro::Task<> markNotificationAsRead(qint64 id);
    static QCoro::Task<> markAllNotificationsAsRead();
    static QCoro::Task<QJsonObject> desktopNotificationFeed(qint64 afterId, bool initialize = false);

    // Helpdesk requests
    static QCoro::Task<QList<QJsonObject>> myHelpdeskRequests(QString status);
    static QCoro::Task<QJsonObject> helpdeskRequestDetail(qint64 id);
    static QCoro::Task<QJsonObject> approveHelpdeskRequest(qint64 id, QJsonObject body);
    static QCoro::Task<QJsonObject> rejectHelpdeskRequest(qint64 id, QString note);
    static QCoro::Task<QJsonObject> staffProfile();
    static QCoro::Task<QList<QJsonObject>> kasbonProducts();
    // Neighbouring arguments share a type, so the compiler accepts accountNumber and bankName, or
    // requestedAmount and requestedDurationMonths, in the wrong order; check each call by
    // position. Either file may be nullopt.
    static QCoro::Task<QJsonObject> createPitRequest(QString accountNumber, QString bankName,
                                                     std::optional<ChosenFile> firstFile,
                                                     std::optional<ChosenFile> secondFile, QString guarantee,
                                                     QString pitReason, qint64 requestedAmount,
                                                     qint64 requestedDurationMonths);
    // installmentMonths, productId and qty are all qint64, with the photo after the first. Two
    // pieces of product 7 over 3 months are passed as description, 3, photo, 7, 2.
    static QCoro::Task<QJsonObject> createKasbonProductRequest(QString description, qint64 installmentMonths,
                                                               std::optional<ChosenFile> photo, qint64 productId,
                                                               qint64 qty);

    // Academy and meetings
    static QCoro::Task<QJsonObject> academyTrainings();
    static QCoro::Task<QJsonObject> academyTrainingDetail(qint64 id);
    static QCoro::Task<QJsonObject> academyTrainerSessionDetail(qint64 id);
    static QCoro::Task<QJsonObject> academyQuizDetail(qint64 id);
    // The map holds one answer per key: inserting a second text for key 5 replaces the first, and
    // iteration runs in ascending key order.
    static QCoro::Task<QJsonObject> academyQuizSubmit(qint64 id, QMap<qint64, QString> answers);
    static QCoro::Task<QJsonObject> academyQuizViolation(qint64 id, qint64 awaySeconds);
    static QCoro::Task<QJsonObject> academyAttendanceCheckIn(QString qrValue);
    static QCoro::Task<QJsonObject> meetingAttendanceCheckIn(QString qrValue);
};
