#include "api_service.h"

#include "json_reader.h"
#include "operation_reply.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using OperationReply::Missing;

namespace {

using Query = HubTransport::Query;
using FormFields = HubTransport::FormFields;

// Builders for request bodies and queries. GCC 12 cannot compile brace-initialiser lists inside
// coroutines, so the operations use these instead.
void addMembers(QJsonObject&) {}

// Takes one key and value off the front and calls itself with the rest until the empty overload
// ends it. Arguments therefore come in pairs; an odd one left over does not compile. A repeated
// key keeps its last value.
template<typename Value, typename... Rest>
void addMembers(QJsonObject& object, const QString& key, const Value& value, const Rest&... rest)
{
    object.insert(key, QJsonValue(value));
    addMembers(object, rest...);
}

template<typename... Members>
QJsonObject jsonObject(const Members&... members)
{
    QJsonObject object;
    addMembers(object, members...);
    return object;
}

void addPairs(Query&) {}

template<typename... Rest>
void addPairs(Query& list, const QString& key, const QString& value, const Rest&... rest)
{
    list.append({key, value});
    addPairs(list, rest...);
}

template<typename... Items>
Query pairs(const Items&... items)
{
    Query list;
    addPairs(list, items...);
    return list;
}

QCoro::Task<QJsonObject> checkIn(QString path, QString qrValue, QString success, QString failure)
{
    co_return OperationReply::checkIn(co_await HubTransport::post(std::move(path), jsonObject(u"qr_value"_s, qrValue)),
                                      success, failure);
}

// idPath("notifications/", 7, "/read") gives notifications/7/read.
QString idPath(const char* prefix, qint64 id, const char* suffix = "")
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1String(suffix);
}

} // namespace

void ApiService::configure(Environment environment)
{
    HubTransport::configure(std::move(environment));
}

QCoro::Task<std::optional<QString>> ApiService::token()
{
    co_return co_await HubTransport::token();
}

QCoro::Task<> ApiService::clearLocalSession()
{
    co_await HubTransport::clearLocalSession();
}

QCoro::Task<QJsonObject> ApiService::login(QString login, QString password)
{
    const QJsonObject body =
        jsonObject(u"login"_s, login, u"password"_s, password, u"device_name"_s, u"sarvento-access-mobile"_s);
    const QJsonObject reply =
        OperationReply::checked(co_await HubTransport::post(u"login"_s, body, HubTransport::Authorization::none));
    const QString token = Json::textForm(reply.value(QLatin1String("token"))).value_or(QString());
    if (token.isEmpty()) {
        throw ApiException(u"Token login tidak ditemukan."_s);
    }
    co_await HubTransport::keepToken(token);
    co_return reply;
}

QCoro::Task<> ApiService::logout()
{
    try {
        co_await HubTransport::post(u"logout"_s);
    } catch (...) {
        // The local session ends whether or not the hub could be told.
    }
    co_await HubTransport::clearLocalSession();
}

QCoro::Task<QJsonObject> ApiService::me()
{
    co_return OperationReply::checked(co_await HubTransport::get(u"me"_s));
}

QCoro::Task<QJsonObject> ApiService::profile()
{
    co_return OperationReply::data(co_await HubTransport::get(u"profile"_s), u"Data profil tidak ditemukan."_s);
}

QCoro::Task<> ApiService::changePassword(QString current, QString password, QString confirmation)
{
    OperationReply::checked(co_await HubTransport::put(
        u"profile/password"_s,
        jsonObject(u"current_password"_s, current, u"password"_s, password, u"password_confirmation"_s, confirmation)));
}

QCoro::Task<QJsonObject> ApiService::dashboard()
{
    co_return OperationReply::checked(co_await HubTransport::get(u"dashboard"_s));
}

QCoro::Task<QList<QJsonObject>> ApiService::myApps()
{
    co_return OperationReply::dataList(co_await HubTransport::get(u"my-apps"_s));
}

QCoro::Task<QJsonObject> ApiService::launchApp(QString slug)
{
    // The slug is one path segment; encoding it keeps hub data from steering the request elsewhere.
    const QString segment = QString::fromUtf8(QUrl::toPercentEncoding(slug));
    co_return OperationReply::checked(co_await HubTransport::post(u"apps/"_s + segment + u"/launch"_s));
}

QCoro::Task<QList<QJsonObject>> ApiService::managementInfos()
{
    co_return OperationReply::dataList(co_await HubTransport::get(u"management-infos"_s));
}

QCoro::Task<QJsonObject> ApiService::notifications(QString status)
{
    Query query;
    if (!status.isEmpty()) {
        query = pairs(u"status"_s, status);
    }
    co_return OperationReply::checked(co_await HubTransport::get(u"notifications"_s, query));
}

QCoro::Task<qint64> ApiService::unreadNotificationCount()
{
    const QJsonObject reply = OperationReply::checked(co_await HubTransport::get(u"notifications/unread-count"_s));
    const QJsonValue count = Json::object(reply.value(QLatin1String("data"))).value(QLatin1String("unread_count"));
    co_return Json::lenientInt(count, 0);
}

QCoro::Task<> ApiService::markNotificationAsRead(qint64 id)
{
    OperationReply::checked(co_await HubTransport::post(idPath("notifications/", id, "/read")));
}

QCoro::Task<> ApiService::markAllNotificationsAsRead()
{
    OperationReply::checked(co_await HubTransport::post(u"notifications/read-all"_s));
}

QCoro::Task<QJsonObject> ApiService::desktopNotificationFeed(qint64 afterId, bool initialize)
{
    Query query = pairs(u"after_id"_s, QString::number(afterId), u"limit"_s, u"20"_s);
    if (initialize) {
        query += pairs(u"initialize"_s, u"1"_s);
    }
    co_return OperationReply::checked(co_await HubTransport::get(u"notifications/desktop-feed"_s, query));
}

QCoro::Task<QList<QJsonObject>> ApiService::myHelpdeskRequests(QString status)
{
    co_return OperationReply::dataList(
        co_await HubTransport::get(u"helpdesk/my-requests"_s, pairs(u"status"_s, status)));
}

QCoro::Task<QJsonObject> ApiService::helpdeskRequestDetail(qint64 id)
{
    co_return OperationReply::checked(co_await HubTransport::get(idPath("helpdesk/requests/", id)));
}

QCoro::Task<QJsonObject> ApiService::approveHelpdeskRequest(qint64 id, QJsonObject body)
{
    co_return OperationReply::checked(co_await HubTransport::post(idPath("helpdesk/requests/", id, "/approve"), body));
}

QCoro::Task<QJsonObject> ApiService::rejectHelpdeskRequest(qint64 id, QString note)
{
    co_return OperationReply::checked(
        co_await HubTransport::post(idPath("helpdesk/requests/", id, "/reject"), jsonObject(u"note"_s, note)));
}

QCoro::Task<QJsonObject> ApiService::staffProfile()
{
    co_return OperationReply::data(co_await HubTransport::get(u"helpdesk/staff-profile"_s),
                                   u"Profil staff tidak ditemukan."_s);
}

QCoro::Task<QList<QJsonObject>> ApiService::kasbonProducts()
{
    co_return OperationReply::dataList(co_await HubTransport::get(u"helpdesk/kasbon-products"_s));
}

QCoro::Task<QJsonObject> ApiService::createPitRequest(QString accountNumber, QString bankName,
                                                      std::optional<ChosenFile> firstFile,
                                                      std::optional<ChosenFile> secondFile, QString guarantee,
                                                      QString pitReason, qint64 requestedAmount,
                                                      qint64 requestedDurationMonths)
{
    FormFields fields = pairs(u"bank_name"_s, bankName, u"account_number"_s, accountNumber, u"requested_amount"_s,
                              QString::number(requestedAmount), u"requested_duration_months"_s,
                              QString::number(requestedDurationMonths), u"pit_reason"_s, pitReason.trimmed());
    if (!guarantee.trimmed().isEmpty()) {
        fields += pairs(u"guarantee"_s, guarantee.trimmed());
    }
    HubTransport::FileParts files;
    if (firstFile) {
        files.append(qMakePair(u"application_files[0]"_s, *firstFile));
    }
    if (secondFile) {
        files.append(qMakePair(u"application_files[1]"_s, *secondFile));
    }
    co_return co_await HubTransport::multipartPost(u"helpdesk/requests/pit"_s, fields, std::nullopt, QString(), files);
}

QCoro::Task<QJsonObject> ApiService::createKasbonProductRequest(QString description, qint64 installmentMonths,
                                                                std::optional<ChosenFile> photo, qint64 productId,
                                                                qint64 qty)
{
    FormFields fields = pairs(u"kasbon_product_master_id"_s, QString::number(productId), u"qty"_s, QString::number(qty),
                              u"installment_months"_s, QString::number(installmentMonths));
    if (!description.trimmed().isEmpty()) {
        fields += pairs(u"description"_s, description.trimmed());
    }
    co_return co_await HubTransport::multipartPost(u"helpdesk/requests/kasbon-product"_s, fields, photo,
                                                   u"photo_product"_s);
}

QCoro::Task<QJsonObject> ApiService::academyTrainings()
{
    co_return OperationReply::dataOrEmpty(co_await HubTransport::get(u"academy/trainings"_s));
}

QCoro::Task<QJsonObject> ApiService::academyTrainingDetail(qint64 id)
{
    co_return OperationReply::data(co_await HubTransport::get(idPath("academy/trainings/", id)),
                                   u"Detail training tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyTrainerSessionDetail(qint64 id)
{
    co_return OperationReply::data(co_await HubTransport::get(idPath("academy/trainer/sessions/", id)),
                                   u"Detail sesi trainer tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyQuizDetail(qint64 id)
{
    co_return OperationReply::data(co_await HubTransport::get(idPath("academy/quiz/sessions/", id)),
                                   u"Quiz tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyQuizSubmit(qint64 id, QMap<qint64, QString> answers)
{
    QJsonObject answerObject;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        answerObject.insert(QString::number(it.key()), it.value());
    }
    co_return OperationReply::data(co_await HubTransport::post(idPath("academy/quiz/sessions/", id, "/submit"),
                                                               jsonObject(u"answers"_s, answerObject)),
                                   u"Quiz gagal dikumpulkan."_s, Missing::hubMessage);
}

QCoro::Task<QJsonObject> ApiService::academyQuizViolation(qint64 id, qint64 awaySeconds)
{
    co_return OperationReply::data(co_await HubTransport::post(idPath("academy/quiz/sessions/", id, "/violation"),
                                                               jsonObject(u"away_seconds"_s, awaySeconds)),
                                   u"Pelanggaran quiz gagal dicatat."_s, Missing::hubMessage);
}

QCoro::Task<QJsonObject> ApiService::academyAttendanceCheckIn(QString qrValue)
{
    // The value is sent as given; AcademyService::checkIn has trimmed it before the call.
    co_return co_await checkIn(u"academy/attendance/check-in"_s, qrValue, u"Absensi berhasil."_s,
                               u"Absensi gagal diproses."_s);
}

QCoro::Task<QJsonObject> ApiService::meetingAttendanceCheckIn(QString qrValue)
{
    co_return co_await checkIn(u"meeting/attendance/check-in"_s, qrValue, u"Absensi meeting berhasil."_s,
                               u"Absensi meeting gagal diproses."_s);
}
