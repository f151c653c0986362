#include "api_service.h"

#include "clock.h"
#include "hub_address.h"
#include "json_reader.h"
#include "keychain_credential_store.h"
#include "off_thread.h"
#include "preferences_store.h"
#include "reply_check.h"
#include "reply_pieces.h"
#include "request_body.h"
#include "request_watchdog.h"
#include "upload_progress.h"
#include "windows_notification_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString tokenKey = u"access_token"_s;
const QString storageFailure = u"Penyimpanan sesi pada perangkat bermasalah. Hapus data aplikasi lalu login kembali."_s;
const QString unreadableFile = u"File tidak dapat dibaca. Pilih ulang file."_s;
constexpr auto retryPause = 450ms;
// Replies above this size are parsed on a worker thread so the window never stalls.
constexpr qsizetype backgroundParseThreshold = 256 * 1024;

// Lets callers that arrive while the stored token is being read wait for that read.
class InitializationGate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

struct State
{
    ApiService::Environment environment;
    std::optional<QString> token;
    bool initialized = false;
    bool initializing = false;
    InitializationGate gate;
    QSet<QNetworkReply*> inFlight;
    std::unique_ptr<CredentialStore> defaultCredentials;
    std::unique_ptr<Clock> defaultClock;
    QPointer<QNetworkAccessManager> defaultNetwork;
};

State& state()
{
    static State instance;
    return instance;
}

QNetworkAccessManager* network()
{
    State& s = state();
    if (s.environment.network) {
        return s.environment.network;
    }
    if (!s.defaultNetwork) {
        s.defaultNetwork = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return s.defaultNetwork;
}

CredentialStore& credentials()
{
    State& s = state();
    if (s.environment.credentials) {
        return *s.environment.credentials;
    }
    if (!s.defaultCredentials) {
        auto store = std::make_unique<KeychainCredentialStore>(u"Sarvento Access"_s, QStringList{tokenKey});
#ifdef Q_OS_WIN
        // Earlier versions kept the token under the bare key; the desktop poller's cursor, which is written only
        // while a session is held, shows that one of them signed in on this account.
        store->moveFormerEntries(
            CredentialNameMove(std::make_unique<SettingsPreferencesStore>(), WindowsNotificationService::cursorKey));
#endif
        s.defaultCredentials = std::move(store);
    }
    return *s.defaultCredentials;
}

Clock& serviceClock()
{
    State& s = state();
    if (s.environment.clock) {
        return *s.environment.clock;
    }
    if (!s.defaultClock) {
        s.defaultClock = std::make_unique<SystemClock>();
    }
    return *s.defaultClock;
}

// A transport failure on its way to the request helper, which decides on a retry.
struct TransportFailure
{
    ClientFailure failure;
};

enum class Verb
{
    Get,
    Post,
    Put,
};

ClientFailure::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return ClientFailure::Kind::ConnectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return ClientFailure::Kind::ConnectTimeout;
    case QNetworkReply::OperationCanceledError:
        return ClientFailure::Kind::Cancelled;
    default:
        return ClientFailure::Kind::Other;
    }
}

// A reply that arrived whole: no error, or only the error Qt derives from a failing status.
bool isCompleteReply(QNetworkReply::NetworkError error)
{
    const int code = error;
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

QNetworkRequest makeRequest(const QString& path, const ApiService::Query& query, bool skipAuth, bool json)
{
    QUrl url(ApiService::baseAddress() + ApiService::apiPath(path));
    if (!query.isEmpty()) {
        QByteArrayList items;
        for (const auto& [key, value] : query) {
            items.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
        }
        url.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    if (json) {
        request.setRawHeader("Content-Type", "application/json");
    }
    // The token is read now, at send time, so a token saved or cleared later applies to the next request.
    const std::optional<QString>& token = state().token;
    if (!skipAuth && token && !token->isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }
    // The bearer token must never follow a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(0);
    // HTTP/1.1 only: the three time limits follow the request's phases (connected, encrypted, sent),
    // which Qt 6.4 reports for HTTP/1.1; over its HTTP/2 path a slow answer could pass for a slow send
    // and miss the GET retry. Replies to the hub's small JSON requests gain little from HTTP/2.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

// Sends one request; the body, when there is one, becomes the reply's.
QCoro::Task<ApiReply> transmit(Verb verb, QNetworkRequest request, RequestBody* body, bool multipart)
{
    const ApiService::Timeouts& timeouts = state().environment.timeouts;
    QNetworkAccessManager* manager = network();
    QNetworkReply* reply = nullptr;
    if (verb == Verb::Get) {
        reply = manager->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        reply = verb == Verb::Post ? manager->post(request, body) : manager->put(request, body);
        body->setParent(reply);
    }
    const RequestWatchdog::Limits limits =
        multipart ? RequestWatchdog::Limits{timeouts.connect, timeouts.multipartSend, timeouts.multipartReceive}
                  : RequestWatchdog::Limits{timeouts.connect, timeouts.send, timeouts.receive};
    auto* watchdog = new RequestWatchdog(reply, limits, verb != Verb::Get);
    if (multipart) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, UploadProgress::instance(),
                         &UploadProgress::progressed);
    }
    ReplyPieces collector(reply);
    // Nothing released is freed while the reply arrives: each piece of it is a task of the UI thread.
    std::optional<OffThread::ReleaseHold> arriving;
    arriving.emplace();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) {
        state().inFlight.remove(r);
        r->deleteLater();
    });
    state().inFlight.insert(reply);

    co_await reply;

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    if (const auto expired = watchdog->expired()) {
        throw TransportFailure{ClientFailure{*expired, std::nullopt}};
    }
    if (!status || !isCompleteReply(reply->error())) {
        throw TransportFailure{ClientFailure{kindOf(reply->error()), std::nullopt}};
    }
    QByteArrayList pieces = collector.finish();
    owner.reset();
    arriving.reset();

    ApiReply result;
    if (ReplyPieces::totalSize(pieces) > backgroundParseThreshold) {
        // The worker joins the pieces, parses the body and frees it too. Kept in a variable: GCC 12
        // destroys temporaries of a co_await expression twice.
        auto parsing = OffThread::read(std::move(pieces), [status](const QByteArrayList& body) {
            return ReplyCheck::parseBody(status, ReplyPieces::joined(body));
        });
        result = co_await std::move(parsing);
    } else {
        result = ReplyCheck::parseBody(status, ReplyPieces::joined(pieces));
    }
    if (*status > 599) {
        throw TransportFailure{ClientFailure{ClientFailure::Kind::Other, result}};
    }
    co_return result;
}

RequestBody* jsonBody(const std::optional<QJsonObject>& object)
{
    auto* body = new RequestBody;
    body->appendBytes(QJsonDocument(object.value_or(QJsonObject())).toJson(QJsonDocument::Compact));
    body->open(QIODevice::ReadOnly);
    return body;
}

// Sends a request with a JSON body once; a client failure becomes its ApiException.
QCoro::Task<ApiReply> sendOnce(Verb verb, QString path, std::optional<QJsonObject> body, bool skipAuth)
{
    co_await ApiService::ensureInitialized();
    try {
        QNetworkRequest request = makeRequest(path, {}, skipAuth, true);
        co_return co_await transmit(verb, request, jsonBody(body), false);
    } catch (const TransportFailure& failure) {
        throw ApiService::mapClientError(failure.failure);
    }
}

void addFilePart(MultipartForm& form, const QString& field, const ApiService::ChosenFile& file)
{
    const bool fromPath = !file.path.isEmpty();
    if ((!fromPath && !file.bytes) || !form.addFile(field, file.name, file.path, file.bytes.value_or(QByteArray()))) {
        throw ApiException(unreadableFile);
    }
}

// Builders for request bodies and queries. GCC 12 cannot compile brace-initialiser lists inside
// coroutines, so the operations use these instead.
void addMembers(QJsonObject&) {}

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

void addPairs(ApiService::Query&) {}

template<typename... Rest>
void addPairs(ApiService::Query& list, const QString& key, const QString& value, const Rest&... rest)
{
    list.append({key, value});
    addPairs(list, rest...);
}

template<typename... Items>
ApiService::Query pairs(const Items&... items)
{
    ApiService::Query list;
    addPairs(list, items...);
    return list;
}

QJsonObject dataObject(const QJsonObject& reply, const QString& ownFailure)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!data.isObject()) {
        throw ApiException(ownFailure);
    }
    return data.toObject();
}

// The data object, failing with the hub's message when there is one.
QJsonObject dataObjectOrHubMessage(const QJsonObject& reply, const QString& fallback)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!data.isObject()) {
        throw ApiException(Json::textForm(reply.value(QLatin1String("message"))).value_or(fallback));
    }
    return data.toObject();
}

QCoro::Task<QJsonObject> checkedGet(QString path, ApiService::Query query = {})
{
    co_return ApiService::handleResponse(co_await ApiService::get(std::move(path), std::move(query)));
}

QCoro::Task<QJsonObject> checkedPost(QString path, std::optional<QJsonObject> body = std::nullopt)
{
    co_return ApiService::handleResponse(co_await ApiService::post(std::move(path), std::move(body)));
}

QCoro::Task<QJsonObject> checkIn(QString path, QString qrValue, QString success, QString failure)
{
    const QJsonObject reply = co_await checkedPost(std::move(path), jsonObject(u"qr_value"_s, qrValue));
    const QJsonObject data = dataObjectOrHubMessage(reply, failure);
    // The one reading of a check-in's message: the hub's, or the operation's own when it gave none or a blank one.
    const QString message = Json::textForm(reply.value(QLatin1String("message"))).value_or(QString());
    co_return jsonObject(u"message"_s, message.trimmed().isEmpty() ? success : message, u"data"_s, data);
}

QString idPath(const char* prefix, qint64 id, const char* suffix = "")
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1String(suffix);
}

} // namespace

void ApiService::configure(Environment environment)
{
    State& s = state();
    s.environment = std::move(environment);
    s.token.reset();
    s.initialized = false;
    s.initializing = false;
}

QString ApiService::baseAddress()
{
    const QString& configured = state().environment.baseAddress;
    return HubAddress::normalize(configured.isEmpty() ? HubAddress::defaultAddress() : configured);
}

QCoro::Task<> ApiService::initialize()
{
    State& s = state();
    if (s.initialized) {
        co_return;
    }
    if (s.initializing) {
        co_await qCoro(&s.gate, &InitializationGate::opened);
        co_return;
    }
    s.initializing = true;
    const std::optional<QString> stored = co_await readStoredToken();
    if (s.initializing) {
        s.token = stored;
        s.initialized = true;
        s.initializing = false;
    }
    Q_EMIT s.gate.opened();
}

QCoro::Task<> ApiService::ensureInitialized()
{
    if (!state().initialized) {
        co_await initialize();
    }
}

QCoro::Task<std::optional<QString>> ApiService::token()
{
    co_await ensureInitialized();
    // A copy: this QCoro moves from an lvalue handed to co_return.
    co_return std::optional<QString>(state().token);
}

QCoro::Task<> ApiService::clearLocalSession()
{
    state().token.reset();
    co_await deleteStoredToken();
}

QCoro::Task<std::optional<QString>> ApiService::readStoredToken()
{
    try {
        co_return co_await credentials().read(tokenKey);
    } catch (const CredentialStoreError&) {
    }
    co_await resetSecureStorage();
    co_return std::nullopt;
}

QCoro::Task<> ApiService::saveStoredToken(QString token)
{
    try {
        co_await credentials().write(tokenKey, token);
        co_return;
    } catch (const CredentialStoreError&) {
    }
    co_await resetSecureStorage();
    try {
        co_await credentials().write(tokenKey, token);
    } catch (const CredentialStoreError&) {
        throw ApiException(storageFailure);
    }
}

QCoro::Task<> ApiService::deleteStoredToken()
{
    try {
        co_await credentials().remove(tokenKey);
        co_return;
    } catch (const CredentialStoreError&) {
    }
    co_await resetSecureStorage();
}

QCoro::Task<> ApiService::resetSecureStorage()
{
    try {
        co_await credentials().removeAll();
    } catch (const CredentialStoreError&) {
    }
}

QString ApiService::apiPath(const QString& path)
{
    QString trimmed = path.trimmed();
    qsizetype slashes = 0;
    while (slashes < trimmed.size() && trimmed[slashes] == u'/') {
        ++slashes;
    }
    return trimmed.mid(slashes);
}

QCoro::Task<ApiReply> ApiService::get(QString path, Query queryParameters)
{
    co_await ensureInitialized();
    for (int attempt = 1;; ++attempt) {
        const bool mayRetry = attempt == 1;
        try {
            QNetworkRequest request = makeRequest(path, queryParameters, false, true);
            ApiReply reply = co_await transmit(Verb::Get, request, nullptr, false);
            const int status = reply.statusCode.value_or(0);
            if (mayRetry && (status == 502 || status == 503 || status == 504)) {
                co_await serviceClock().sleep(retryPause);
                continue;
            }
            co_return reply;
        } catch (const TransportFailure& failure) {
            const ClientFailure::Kind kind = failure.failure.kind;
            const bool retryable = !failure.failure.reply && (kind == ClientFailure::Kind::ConnectTimeout ||
                                                              kind == ClientFailure::Kind::ReceiveTimeout ||
                                                              kind == ClientFailure::Kind::ConnectionError);
            if (!mayRetry || !retryable) {
                throw mapClientError(failure.failure);
            }
        }
        co_await serviceClock().sleep(retryPause);
    }
}

QCoro::Task<ApiReply> ApiService::post(QString path, std::optional<QJsonObject> body)
{
    co_return co_await sendOnce(Verb::Post, std::move(path), std::move(body), false);
}

QCoro::Task<ApiReply> ApiService::put(QString path, std::optional<QJsonObject> body)
{
    co_return co_await sendOnce(Verb::Put, std::move(path), std::move(body), false);
}

QCoro::Task<QJsonObject> ApiService::multipartPost(QString path, FormFields fields, std::optional<ChosenFile> file,
                                                   QString fileField, FileParts files)
{
    co_await ensureInitialized();
    MultipartForm form;
    for (const auto& [name, value] : fields) {
        form.addField(name, value);
    }
    if (file) {
        addFilePart(form, fileField, *file);
    }
    for (const auto& [field, part] : files) {
        addFilePart(form, field, part);
    }
    QNetworkRequest request = makeRequest(path, {}, false, false);
    request.setRawHeader("Content-Type", form.contentType());
    ApiReply reply;
    try {
        reply = co_await transmit(Verb::Post, request, form.finish(), true);
    } catch (const TransportFailure& failure) {
        throw mapClientError(failure.failure);
    }
    co_return handleResponse(reply);
}

QJsonObject ApiService::decode(const QJsonValue& body)
{
    return ReplyCheck::decode(body);
}

QJsonObject ApiService::handleResponse(const ApiReply& reply)
{
    return ReplyCheck::handleResponse(reply);
}

ApiException ApiService::mapClientError(const ClientFailure& failure)
{
    return ::mapClientError(failure);
}

std::optional<QString> ApiService::firstValidationError(const QJsonObject& object)
{
    return ReplyCheck::firstValidationError(object);
}

QString ApiService::defaultStatusMessage(int status)
{
    return ReplyCheck::defaultStatusMessage(status);
}

QList<QJsonObject> ApiService::mapList(const QJsonValue& value)
{
    return Json::mapList(value);
}

void ApiService::cancelPendingRequests()
{
    const QSet<QNetworkReply*> replies = state().inFlight;
    for (QNetworkReply* reply : replies) {
        reply->abort();
    }
}

QCoro::Task<QJsonObject> ApiService::login(QString login, QString password)
{
    const QJsonObject body =
        jsonObject(u"login"_s, login, u"password"_s, password, u"device_name"_s, u"sarvento-access-mobile"_s);
    const QJsonObject reply = handleResponse(co_await sendOnce(Verb::Post, u"login"_s, body, true));
    const QString token = Json::text(reply.value(QLatin1String("token")), QString());
    if (token.isEmpty()) {
        throw ApiException(u"Token login tidak ditemukan."_s);
    }
    co_await saveStoredToken(token);
    state().token = token;
    co_return reply;
}

QCoro::Task<> ApiService::logout()
{
    try {
        co_await post(u"logout"_s);
    } catch (...) {
        // The local session ends whether or not the hub could be told.
    }
    co_await clearLocalSession();
}

QCoro::Task<QJsonObject> ApiService::me()
{
    co_return co_await checkedGet(u"me"_s);
}

QCoro::Task<QJsonObject> ApiService::profile()
{
    co_return dataObject(co_await checkedGet(u"profile"_s), u"Data profil tidak ditemukan."_s);
}

QCoro::Task<> ApiService::changePassword(QString current, QString password, QString confirmation)
{
    handleResponse(co_await put(u"profile/password"_s, jsonObject(u"current_password"_s, current, u"password"_s,
                                                                  password, u"password_confirmation"_s, confirmation)));
}

QCoro::Task<QJsonObject> ApiService::dashboard()
{
    co_return co_await checkedGet(u"dashboard"_s);
}

QCoro::Task<QList<QJsonObject>> ApiService::myApps()
{
    co_return mapList((co_await checkedGet(u"my-apps"_s)).value(QLatin1String("data")));
}

QCoro::Task<QJsonObject> ApiService::launchApp(QString slug)
{
    // The slug is one path segment; encoding it keeps hub data from steering the request elsewhere.
    const QString segment = QString::fromUtf8(QUrl::toPercentEncoding(slug));
    co_return co_await checkedPost(u"apps/"_s + segment + u"/launch"_s);
}

QCoro::Task<QList<QJsonObject>> ApiService::managementInfos()
{
    co_return mapList((co_await checkedGet(u"management-infos"_s)).value(QLatin1String("data")));
}

QCoro::Task<QJsonObject> ApiService::notifications(QString status)
{
    Query query;
    if (!status.isEmpty()) {
        query = pairs(u"status"_s, status);
    }
    co_return co_await checkedGet(u"notifications"_s, query);
}

QCoro::Task<qint64> ApiService::unreadNotificationCount()
{
    const QJsonObject reply = co_await checkedGet(u"notifications/unread-count"_s);
    const QJsonValue count = Json::object(reply.value(QLatin1String("data"))).value(QLatin1String("unread_count"));
    co_return Json::lenientInt(count, 0);
}

QCoro::Task<> ApiService::markNotificationAsRead(qint64 id)
{
    co_await checkedPost(idPath("notifications/", id, "/read"));
}

QCoro::Task<> ApiService::markAllNotificationsAsRead()
{
    co_await checkedPost(u"notifications/read-all"_s);
}

QCoro::Task<QJsonObject> ApiService::desktopNotificationFeed(qint64 afterId, bool initialize)
{
    Query query = pairs(u"after_id"_s, QString::number(afterId), u"limit"_s, u"20"_s);
    if (initialize) {
        query += pairs(u"initialize"_s, u"1"_s);
    }
    co_return co_await checkedGet(u"notifications/desktop-feed"_s, query);
}

QCoro::Task<QList<QJsonObject>> ApiService::myHelpdeskRequests(QString status)
{
    const QJsonObject reply = co_await checkedGet(u"helpdesk/my-requests"_s, pairs(u"status"_s, status));
    co_return mapList(reply.value(QLatin1String("data")));
}

QCoro::Task<QJsonObject> ApiService::helpdeskRequestDetail(qint64 id)
{
    co_return co_await checkedGet(idPath("helpdesk/requests/", id));
}

QCoro::Task<QJsonObject> ApiService::approveHelpdeskRequest(qint64 id, QJsonObject body)
{
    co_return co_await checkedPost(idPath("helpdesk/requests/", id, "/approve"), body);
}

QCoro::Task<QJsonObject> ApiService::rejectHelpdeskRequest(qint64 id, QString note)
{
    co_return co_await checkedPost(idPath("helpdesk/requests/", id, "/reject"), jsonObject(u"note"_s, note));
}

QCoro::Task<QJsonObject> ApiService::staffProfile()
{
    co_return dataObject(co_await checkedGet(u"helpdesk/staff-profile"_s), u"Profil staff tidak ditemukan."_s);
}

QCoro::Task<QList<QJsonObject>> ApiService::kasbonProducts()
{
    co_return mapList((co_await checkedGet(u"helpdesk/kasbon-products"_s)).value(QLatin1String("data")));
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
    FileParts files;
    if (firstFile) {
        files.append(qMakePair(u"application_files[0]"_s, *firstFile));
    }
    if (secondFile) {
        files.append(qMakePair(u"application_files[1]"_s, *secondFile));
    }
    co_return co_await multipartPost(u"helpdesk/requests/pit"_s, fields, std::nullopt, QString(), files);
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
    co_return co_await multipartPost(u"helpdesk/requests/kasbon-product"_s, fields, photo, u"photo_product"_s);
}

QCoro::Task<QJsonObject> ApiService::academyTrainings()
{
    co_return Json::object((co_await checkedGet(u"academy/trainings"_s)).value(QLatin1String("data")));
}

QCoro::Task<QJsonObject> ApiService::academyTrainingDetail(qint64 id)
{
    co_return dataObject(co_await checkedGet(idPath("academy/trainings/", id)), u"Detail training tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyTrainerSessionDetail(qint64 id)
{
    co_return dataObject(co_await checkedGet(idPath("academy/trainer/sessions/", id)),
                         u"Detail sesi trainer tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyQuizDetail(qint64 id)
{
    co_return dataObject(co_await checkedGet(idPath("academy/quiz/sessions/", id)), u"Quiz tidak ditemukan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyQuizSubmit(qint64 id, QMap<qint64, QString> answers)
{
    QJsonObject answerObject;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        answerObject.insert(QString::number(it.key()), it.value());
    }
    const QJsonObject reply =
        co_await checkedPost(idPath("academy/quiz/sessions/", id, "/submit"), jsonObject(u"answers"_s, answerObject));
    co_return dataObjectOrHubMessage(reply, u"Quiz gagal dikumpulkan."_s);
}

QCoro::Task<QJsonObject> ApiService::academyQuizViolation(qint64 id, qint64 awaySeconds)
{
    const QJsonObject reply = co_await checkedPost(idPath("academy/quiz/sessions/", id, "/violation"),
                                                   jsonObject(u"away_seconds"_s, awaySeconds));
    co_return dataObjectOrHubMessage(reply, u"Pelanggaran quiz gagal dicatat."_s);
}

QCoro::Task<QJsonObject> ApiService::academyAttendanceCheckIn(QString qrValue)
{
    co_return co_await checkIn(u"academy/attendance/check-in"_s, qrValue, u"Absensi berhasil."_s,
                               u"Absensi gagal diproses."_s);
}

QCoro::Task<QJsonObject> ApiService::meetingAttendanceCheckIn(QString qrValue)
{
    co_return co_await checkIn(u"meeting/attendance/check-in"_s, qrValue, u"Absensi meeting berhasil."_s,
                               u"Absensi meeting gagal diproses."_s);
}

#include "api_service.moc"
