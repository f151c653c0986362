#include "hub_server.h"

#include "password_hash.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <variant>

using StatusCode = QHttpServerResponse::StatusCode;

namespace {

constexpr int maxFailedSignIns = 5;
constexpr qint64 failureWindowSeconds = 300;

QHttpServerResponse error(const QString& message, StatusCode status)
{
    return QHttpServerResponse(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}},
                               status);
}

// A 422 reply in the usual shape; its message is the first error, as the client shows "message" first.
QHttpServerResponse validationError(const QString& field, const QString& message, QJsonObject errors = {})
{
    errors.insert(field, QJsonArray{message});
    return QHttpServerResponse(QJsonObject{{QStringLiteral("success"), false},
                                           {QStringLiteral("message"), message},
                                           {QStringLiteral("errors"), errors}},
                               StatusCode::UnprocessableEntity);
}

QString bearerToken(const QHttpServerRequest& request)
{
    const QByteArray header = request.value("Authorization");
    if (!header.startsWith("Bearer ")) {
        return {};
    }
    return QString::fromLatin1(header.mid(7).trimmed());
}

QJsonObject jsonBody(const QHttpServerRequest& request)
{
    return QJsonDocument::fromJson(request.body()).object();
}

} // namespace

HubServer::HubServer(HubDatabase& database)
    : m_database(database)
{
    using Method = QHttpServerRequest::Method;
    m_server.route(QStringLiteral("/api/mobile/login"), Method::Post,
                   [this](const QHttpServerRequest& request) { return login(request); });
    m_server.route(QStringLiteral("/api/mobile/logout"), Method::Post,
                   [this](const QHttpServerRequest& request) { return logout(request); });
    m_server.route(QStringLiteral("/api/mobile/me"), Method::Get,
                   [this](const QHttpServerRequest& request) { return me(request); });
    m_server.route(QStringLiteral("/api/mobile/profile"), Method::Get,
                   [this](const QHttpServerRequest& request) { return profile(request); });
}

quint16 HubServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

bool HubServer::tooManyFailures(const QString& identifier)
{
    QList<QDateTime>& failures = m_failedSignIns[identifier.trimmed().toLower()];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    failures.removeIf([&](const QDateTime& at) { return at.secsTo(now) > failureWindowSeconds; });
    return failures.size() >= maxFailedSignIns;
}

QHttpServerResponse HubServer::login(const QHttpServerRequest& request)
{
    const QJsonObject body = jsonBody(request);
    const QString identifier = body.value(QLatin1String("login")).toString().trimmed();
    const QString password = body.value(QLatin1String("password")).toString();
    if (identifier.isEmpty()) {
        QJsonObject errors;
        if (password.isEmpty()) {
            errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("Password wajib diisi.")});
        }
        return validationError(QStringLiteral("login"), QStringLiteral("Email / NIK / No HP wajib diisi."), errors);
    }
    if (password.isEmpty()) {
        return validationError(QStringLiteral("password"), QStringLiteral("Password wajib diisi."));
    }
    if (tooManyFailures(identifier)) {
        return error(QStringLiteral("Terlalu banyak percobaan login. Coba lagi dalam beberapa menit."),
                     StatusCode::TooManyRequests);
    }
    const std::optional<HubAccount> account = m_database.accountByIdentifier(identifier);
    if (!account || !PasswordHash::verify(password, account->passwordHash)) {
        m_failedSignIns[identifier.toLower()].append(QDateTime::currentDateTimeUtc());
        return validationError(QStringLiteral("login"), QStringLiteral("Email / NIK / No HP atau password salah."));
    }
    if (!account->active) {
        return error(QStringLiteral("Akun tidak aktif. Hubungi HRD."), StatusCode::Forbidden);
    }
    m_failedSignIns.remove(identifier.toLower());
    return QHttpServerResponse(QJsonObject{
        {QStringLiteral("success"), true},
        {QStringLiteral("message"), QStringLiteral("Login berhasil.")},
        {QStringLiteral("token"), m_database.issueToken(account->id)},
        {QStringLiteral("user"), account->toJson()},
    });
}

std::variant<HubAccount, QHttpServerResponse> HubServer::authenticate(const QHttpServerRequest& request) const
{
    const QString token = bearerToken(request);
    std::optional<HubAccount> account = token.isEmpty() ? std::nullopt : m_database.accountByToken(token);
    if (!account) {
        return error(QStringLiteral("Sesi login sudah berakhir. Silakan masuk kembali."), StatusCode::Unauthorized);
    }
    if (!account->active) {
        return error(QStringLiteral("Akun tidak aktif. Hubungi HRD."), StatusCode::Forbidden);
    }
    return *account;
}

QHttpServerResponse HubServer::logout(const QHttpServerRequest& request)
{
    auto account = authenticate(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&account)) {
        return std::move(*refusal);
    }
    m_database.revokeToken(bearerToken(request));
    return QHttpServerResponse(QJsonObject{{QStringLiteral("success"), true},
                                           {QStringLiteral("message"), QStringLiteral("Logout berhasil.")}});
}

QHttpServerResponse HubServer::me(const QHttpServerRequest& request)
{
    auto account = authenticate(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&account)) {
        return std::move(*refusal);
    }
    return QHttpServerResponse(QJsonObject{{QStringLiteral("success"), true},
                                           {QStringLiteral("user"), std::get<HubAccount>(account).toJson()}});
}

QHttpServerResponse HubServer::profile(const QHttpServerRequest& request)
{
    auto account = authenticate(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&account)) {
        return std::move(*refusal);
    }
    return QHttpServerResponse(QJsonObject{{QStringLiteral("success"), true},
                                           {QStringLiteral("data"), std::get<HubAccount>(account).toJson()}});
}
