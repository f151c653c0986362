/*
 * Sends the hub's HTTP requests and keeps the session token they carry, all around one shared
 * State. Each operation first awaits ensureInitialized, so the stored token is in memory before
 * makeRequest reads it. transmit then sends one request, waits for the reply and returns it
 * parsed, or throws a TransportFailure. Its callers turn that failure into the exception of
 * mapClientError, and get may first try a second time. The stored token goes through
 * credentials(), and a store that fails is emptied with resetSecureStorage so that a damaged entry
 * does not block the next sign-in.
 */
#include "hub_transport.h"

#include "api_exception.h"
#include "client_failure.h"
#include "clock.h"
#include "hub_address.h"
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

// Shared by all the static methods and the helpers here. The environment's pointers are borrowed,
// while the default members are made on first need and kept when configure replaces the
// environment. An initialized state with no token means signed out; before initialization an
// absent token means nothing yet.
struct State
{
    HubTransport::Environment environment;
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

// The configured manager wins on each call. The default one is a child of the application object,
// which deletes it; the QPointer then turns null instead of dangling.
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
    // Not a std::exception: transmit throws it, and sendOnce, get and multipartPost each catch it,
    // so it does not leave this code.
    ClientFailure failure;
};

enum class Verb
{
    Get,
    Post,
    Put,
};

// Sorts Qt's errors by what get decides on: connection errors and timeouts may be retried, whereas
// a cancelled request and everything under default are not.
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
    // Qt numbers content errors from 201 and server errors from 401, and these are not HTTP
    // statuses: a 404 arrives as error 203 and a 500 as error 401. A 400 arrives as
    // ProtocolInvalidOperationError, outside both ranges, hence its own test. Such replies have a
    // body to read and must not pass for connection failures.
    const int code = error;
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

QNetworkRequest makeRequest(const QString& path, const HubTransport::Query& query, bool skipAuth, bool json)
{
    QUrl url(HubTransport::baseAddress() + HubTransport::apiPath(path));
    if (!query.isEmpty()) {
        QByteArrayList items;
        for (const auto& [key, value] : query) {
            // Key and value are encoded apart, before the joining, so a '&' or '=' inside a value
            // cannot split it: the pair q and "a&b" becomes q=a%26b.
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
    // Zero turns Qt's own transfer timer off, leaving the time limits to the watchdog made in
    // transmit.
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
    const HubTransport::Timeouts& timeouts = state().environment.timeouts;
    QNetworkAccessManager* manager = network();
    QNetworkReply* reply = nullptr;
    if (verb == Verb::Get) {
        reply = manager->get(request);
    } else {
        // The length is declared before sending, so the body must already be complete here.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        reply = verb == Verb::Post ? manager->post(request, body) : manager->put(request, body);
        // Qt reads the body while it sends but does not take ownership of it; as a child of the
        // reply it lives through the transfer and is freed with it.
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
    // Runs on every way out, exceptions included, so inFlight never keeps a reply that is finished
    // with. The deletion is deferred because this coroutine may be resumed from within one of the
    // reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) {
        state().inFlight.remove(r);
        r->deleteLater();
    });
    state().inFlight.insert(reply);

    co_await reply;

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    // Asked before the reply's own error: a request stopped by a time limit is reported as that
    // timeout and not as whatever error the reply ended with.
    if (const auto expired = watchdog->expired()) {
        throw TransportFailure{ClientFailure{*expired, std::nullopt}};
    }
    // Without a status no HTTP answer came. With one, the transfer may still have broken off
    // midway, and a partial body must not reach the parser.
    if (!status || !isCompleteReply(reply->error())) {
        throw TransportFailure{ClientFailure{kindOf(reply->error()), std::nullopt}};
    }
    QByteArrayList pieces = collector.finish();
    // Let go before parsing: the request no longer counts as in flight, so cancelPendingRequests
    // leaves it alone, and the hold covers the arrival but not the parse.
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
    // The status is known to be set, since the check above throws without one. A number beyond the
    // HTTP range fails as Other with the reply attached, and get does not retry that.
    if (*status > 599) {
        throw TransportFailure{ClientFailure{ClientFailure::Kind::Other, result}};
    }
    co_return result;
}

// A missing object is sent as {} and not as an empty body. The caller receives an unparented body,
// which transmit hands to the reply.
RequestBody* jsonBody(const std::optional<QJsonObject>& object)
{
    auto* body = new RequestBody;
    body->appendBytes(QJsonDocument(object.value_or(QJsonObject())).toJson(QJsonDocument::Compact));
    body->open(QIODevice::ReadOnly);
    return body;
}

void addFilePart(MultipartForm& form, const QString& field, const ChosenFile& file)
{
    const bool fromPath = !file.path.isEmpty();
    // A file needs a path or bytes. Bytes that are present but empty pass this first test; a file
    // with neither is refused before anything is sent.
    if ((!fromPath && !file.bytes) || !form.addFile(field, file.name, file.path, file.bytes.value_or(QByteArray()))) {
        throw ApiException(unreadableFile);
    }
}

QCoro::Task<std::optional<QString>> readStoredToken()
{
    try {
        co_return co_await credentials().read(tokenKey);
    } catch (const CredentialStoreError&) {
    }
    // Stands after the handler because C++ allows no co_await inside a catch block. A store that
    // cannot be read is emptied and counts as holding no token, so the user appears signed out.
    co_await HubTransport::resetSecureStorage();
    co_return std::nullopt;
}

QCoro::Task<> saveStoredToken(QString token)
{
    try {
        co_await credentials().write(tokenKey, token);
        co_return;
    } catch (const CredentialStoreError&) {
    }
    // Emptying the store may clear what made the write fail, so the write gets a second and last
    // try. If that fails too, the caller gets an ApiException and the token is not stored.
    co_await HubTransport::resetSecureStorage();
    try {
        co_await credentials().write(tokenKey, token);
    } catch (const CredentialStoreError&) {
        throw ApiException(storageFailure);
    }
}

QCoro::Task<> deleteStoredToken()
{
    try {
        co_await credentials().remove(tokenKey);
        co_return;
    } catch (const CredentialStoreError&) {
    }
    co_await HubTransport::resetSecureStorage();
}

// Reads the stored token once; callers that arrive meanwhile wait for that read.
QCoro::Task<> initialize()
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
    // configure clears this flag, so a token read from the store of a replaced environment is
    // dropped here instead of becoming the new one's.
    if (s.initializing) {
        s.token = stored;
        s.initialized = true;
        s.initializing = false;
    }
    // Emitted after the token is set, since waiting callers go on to read it, and also when the
    // result was dropped, as they would otherwise wait forever.
    Q_EMIT s.gate.opened();
}

QCoro::Task<> ensureInitialized()
{
    if (!state().initialized) {
        co_await initialize();
    }
}

// Sends a request with a JSON body once; a client failure becomes its ApiException.
QCoro::Task<ApiReply> sendOnce(Verb verb, QString path, std::optional<QJsonObject> body, bool skipAuth)
{
    // Must come before makeRequest, which takes the token from the state as it is and does not
    // wait for it. Requests without authorization wait here too.
    co_await ensureInitialized();
    try {
        QNetworkRequest request = makeRequest(path, {}, skipAuth, true);
        co_return co_await transmit(verb, request, jsonBody(body), false);
    } catch (const TransportFailure& failure) {
        throw mapClientError(failure.failure);
    }
}

} // namespace

void HubTransport::configure(Environment environment)
{
    // Requests in flight are not aborted here, and default services already made stay for later
    // use.
    State& s = state();
    s.environment = std::move(environment);
    s.token.reset();
    s.initialized = false;
    s.initializing = false;
}

QString HubTransport::baseAddress()
{
    const QString& configured = state().environment.baseAddress;
    return HubAddress::normalize(configured.isEmpty() ? HubAddress::defaultAddress() : configured);
}

QString HubTransport::apiPath(const QString& path)
{
    QString trimmed = path.trimmed();
    qsizetype slashes = 0;
    // Strips the blanks first, so slashes behind them go as well: " //auth/login" becomes
    // "auth/login", and "//" becomes an empty path.
    while (slashes < trimmed.size() && trimmed[slashes] == u'/') {
        ++slashes;
    }
    return trimmed.mid(slashes);
}

QCoro::Task<std::optional<QString>> HubTransport::token()
{
    co_await ensureInitialized();
    // A copy: this QCoro moves from an lvalue handed to co_return.
    co_return std::optional<QString>(state().token);
}

QCoro::Task<> HubTransport::keepToken(QString token)
{
    // Stored first: when saving throws, the token in memory stays as it was.
    co_await saveStoredToken(token);
    state().token = token;
}

QCoro::Task<> HubTransport::clearLocalSession()
{
    // Cleared in memory before the wait on the store, so a request built meanwhile already goes
    // out without the token.
    state().token.reset();
    co_await deleteStoredToken();
}

QCoro::Task<> HubTransport::resetSecureStorage()
{
    try {
        co_await credentials().removeAll();
    } catch (const CredentialStoreError&) {
    }
}

QCoro::Task<ApiReply> HubTransport::get(QString path, Query queryParameters)
{
    co_await ensureInitialized();
    // Makes at most two attempts. A 503 on the first waits 450 ms and sends again; a 503 on the
    // second is returned as a plain reply, not thrown, and the caller judges its status.
    for (int attempt = 1;; ++attempt) {
        const bool mayRetry = attempt == 1;
        try {
            // Built anew for each attempt, so the second one carries the token as it is after the
            // pause.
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
            // A failure that carries a reply means the hub did answer, so it is not repeated,
            // whatever its kind.
            const bool retryable = !failure.failure.reply && (kind == ClientFailure::Kind::ConnectTimeout ||
                                                              kind == ClientFailure::Kind::ReceiveTimeout ||
                                                              kind == ClientFailure::Kind::ConnectionError);
            if (!mayRetry || !retryable) {
                throw mapClientError(failure.failure);
            }
        }
        // Reached after a retryable failure; the pause stands outside the handler, where co_await
        // is allowed.
        co_await serviceClock().sleep(retryPause);
    }
}

QCoro::Task<ApiReply> HubTransport::post(QString path, std::optional<QJsonObject> body, Authorization authorization)
{
    co_return co_await sendOnce(Verb::Post, std::move(path), std::move(body), authorization == Authorization::none);
}

QCoro::Task<ApiReply> HubTransport::put(QString path, std::optional<QJsonObject> body)
{
    co_return co_await sendOnce(Verb::Put, std::move(path), std::move(body), false);
}

QCoro::Task<QJsonObject> HubTransport::multipartPost(QString path, FormFields fields, std::optional<ChosenFile> file,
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
    // Built without the JSON content type: the form supplies its own, which names the boundary
    // between its parts.
    QNetworkRequest request = makeRequest(path, {}, false, false);
    request.setRawHeader("Content-Type", form.contentType());
    ApiReply reply;
    try {
        reply = co_await transmit(Verb::Post, request, form.finish(), true);
    } catch (const TransportFailure& failure) {
        throw mapClientError(failure.failure);
    }
    // Unlike get, post and put, which return the raw reply, this hands the result of the check to
    // the caller.
    co_return ReplyCheck::handleResponse(reply);
}

void HubTransport::cancelPendingRequests()
{
    // Works on a copy: aborting a reply finishes it, which can resume transmit and remove the
    // reply from inFlight during the loop.
    const QSet<QNetworkReply*> replies = state().inFlight;
    for (QNetworkReply* reply : replies) {
        reply->abort();
    }
}

#include "hub_transport.moc"
