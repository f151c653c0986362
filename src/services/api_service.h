// The one road to the hub: request helpers, the bearer token, reply checks and one operation per hub request.
#pragma once

#include "api_exception.h"
#include "api_reply.h"
#include "client_failure.h"
#include "forms/chosen_file.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

// Names alone are enough here, since Environment holds only pointers to these classes.
class Clock;
class CredentialStore;
class QNetworkAccessManager;

// Every member function is static and the constructor is deleted, so one environment serves the
// whole program and no caller holds an instance. The coroutines take their arguments by value: a
// body may still need them after a suspension, when a caller's temporaries are gone.
class ApiService
{
public:
    ApiService() = delete;

    // Multipart requests have their own send and receive limits, 60000 ms against 15000 ms for the
    // others, four times as long; connect has no multipart counterpart.
    struct Timeouts
    {
        std::chrono::milliseconds connect{8000};
        std::chrono::milliseconds send{15000};
        std::chrono::milliseconds receive{15000};
        std::chrono::milliseconds multipartSend{60000};
        std::chrono::milliseconds multipartReceive{60000};
    };

    // What the service works with. Anything left null gets the platform default on first use.
    // None of the pointers is owned; each must outlive the service's use of it.
    struct Environment
    {
        QString baseAddress;
        QNetworkAccessManager* network = nullptr;
        CredentialStore* credentials = nullptr;
        Clock* clock = nullptr;
        Timeouts timeouts;
    };

    // Replaces the environment and starts over signed out and not initialised.
    static void configure(Environment environment);
    static QString baseAddress();

    using Query = QList<QPair<QString, QString>>;
    using FormFields = QList<QPair<QString, QString>>;

    using ChosenFile = ::ChosenFile;
    using FileParts = QList<QPair<QString, ChosenFile>>;

    static QCoro::Task<> initialize();
    static QCoro::Task<> ensureInitialized();
    static QCoro::Task<std::optional<QString>> token();
    static QCoro::Task<> clearLocalSession();
    static QCoro::Task<std::optional<QString>> readStoredToken();
    static QCoro::Task<> saveStoredToken(QString token);
    static QCoro::Task<> deleteStoredToken();
    static QCoro::Task<> resetSecureStorage();

    static QString apiPath(const QString& path);

    // Query is a list of pairs rather than a map, so it keeps the caller's order and can hold the
    // same name twice.
    static QCoro::Task<ApiReply> get(QString path, Query queryParameters = {});
    // nullopt and an empty QJsonObject are different arguments: the first says there is no body,
    // the second is a body without members.
    static QCoro::Task<ApiReply> post(QString path, std::optional<QJsonObject> body = std::nullopt);
    static QCoro::Task<ApiReply> put(QString path, std::optional<QJsonObject> body = std::nullopt);
    // Resolves to a JSON object, not to an ApiReply as get, post and put do, so its caller sees no
    // raw reply. A single file comes with its field name in fileField; files carries each field
    // name beside its file.
    static QCoro::Task<QJsonObject> multipartPost(QString path, FormFields fields,
                                                  std::optional<ChosenFile> file = std::nullopt,
                                                  QString fileField = QString(), FileParts files = {});

    static QJsonObject decode(const QJsonValue& body);
    static QJsonObject handleResponse(const ApiReply& reply);
    // Returns the exception instead of throwing it; the caller has to throw the result.
    static ApiException mapClientError(const ClientFailure& failure);
    static std::optional<QString> firstValidationError(const QJsonObject& object);
    static QString defaultStatusMessage(int status);
    static QList<QJsonObject> mapList(const QJsonValue& value);

    // Aborts every request in flight; each fails with "Request dibatalkan.".
    static void cancelPendingRequests();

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
