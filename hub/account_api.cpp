#include "account_api.h"

#include "password_hash.h"

#include <QJsonArray>

namespace {

constexpr int maxFailedSignIns = 5;
constexpr qint64 failureWindowSeconds = 300;
constexpr int minimumPasswordLength = 8;

QString text(const QJsonObject& body, const char* key)
{
    return body.value(QLatin1String(key)).toString();
}

} // namespace

AccountApi::AccountApi(HubContext& context)
    : m_context(context)
{}

void AccountApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Post, QStringLiteral("/api/mobile/login"), handlerOf(this, &AccountApi::login));
    server.route(Method::Post, QStringLiteral("/api/mobile/logout"), handlerOf(this, &AccountApi::logout));
    server.route(Method::Get, QStringLiteral("/api/mobile/me"), handlerOf(this, &AccountApi::me));
    server.route(Method::Get, QStringLiteral("/api/mobile/profile"), handlerOf(this, &AccountApi::profile));
    server.route(Method::Put, QStringLiteral("/api/mobile/profile/password"),
                 handlerOf(this, &AccountApi::changePassword));
    server.route(Method::Get, QStringLiteral("/api/mobile/helpdesk/staff-profile"),
                 handlerOf(this, &AccountApi::staffProfile));
}

QJsonObject AccountApi::userJson(const HubAccount& account) const
{
    QJsonObject user = account.toJson();
    const bool connected =
        m_context.db()
            .value(QStringLiteral("SELECT COUNT(*) FROM staff_profiles WHERE account_id = ?"), {account.id})
            .toInt() > 0;
    user.insert(QStringLiteral("is_active"), account.active);
    user.insert(QStringLiteral("staff_profile_connected"), connected);
    return user;
}

bool AccountApi::tooManyFailures(const QString& identifier)
{
    QList<QDateTime>& failures = m_failedSignIns[identifier];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    failures.removeIf([&](const QDateTime& at) { return at.secsTo(now) > failureWindowSeconds; });
    return failures.size() >= maxFailedSignIns;
}

HubReply AccountApi::login(const HubRequest& request)
{
    const QJsonObject body = request.json();
    const QString identifier = text(body, "login").trimmed();
    const QString password = text(body, "password");
    QList<QPair<QString, QString>> errors;
    if (identifier.isEmpty()) {
        errors.append({QStringLiteral("login"), QStringLiteral("Email / NIK / No HP wajib diisi.")});
    }
    if (password.isEmpty()) {
        errors.append({QStringLiteral("password"), QStringLiteral("Password wajib diisi.")});
    }
    if (!errors.isEmpty()) {
        return HubReply::validation(errors);
    }
    const QString key = identifier.toLower();
    if (tooManyFailures(key)) {
        return HubReply::error(429, QStringLiteral("Terlalu banyak percobaan login. Coba lagi dalam beberapa menit."));
    }
    const std::optional<HubAccount> account = m_context.db().accountByIdentifier(identifier);
    if (!account || !PasswordHash::verify(password, account->passwordHash)) {
        m_failedSignIns[key].append(QDateTime::currentDateTimeUtc());
        return HubReply::validation(QStringLiteral("login"),
                                    QStringLiteral("Email / NIK / No HP atau password salah."));
    }
    if (!account->active) {
        return HubReply::error(403, QStringLiteral("Akun tidak aktif. Hubungi HRD."));
    }
    m_failedSignIns.remove(key);
    return HubReply::ok({
        {QStringLiteral("message"), QStringLiteral("Login berhasil.")},
        {QStringLiteral("token"), m_context.db().issueToken(account->id)},
        {QStringLiteral("user"), userJson(*account)},
    });
}

HubReply AccountApi::logout(const HubRequest& request)
{
    m_context.authenticate(request);
    m_context.db().revokeToken(HubContext::bearerToken(request));
    return HubReply::ok({{QStringLiteral("message"), QStringLiteral("Logout berhasil.")}});
}

HubReply AccountApi::me(const HubRequest& request)
{
    return HubReply::ok({{QStringLiteral("user"), userJson(m_context.authenticate(request))}});
}

HubReply AccountApi::profile(const HubRequest& request)
{
    return HubReply::data(userJson(m_context.authenticate(request)));
}

HubReply AccountApi::changePassword(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QJsonObject body = request.json();
    const QString current = text(body, "current_password");
    const QString password = text(body, "password");
    const QString confirmation = text(body, "password_confirmation");
    QList<QPair<QString, QString>> errors;
    if (current.isEmpty()) {
        errors.append({QStringLiteral("current_password"), QStringLiteral("Password saat ini wajib diisi.")});
    } else if (!PasswordHash::verify(current, account.passwordHash)) {
        errors.append({QStringLiteral("current_password"), QStringLiteral("Password saat ini salah.")});
    }
    if (password.size() < minimumPasswordLength) {
        errors.append({QStringLiteral("password"), QStringLiteral("Password baru minimal 8 karakter.")});
    } else if (password != confirmation) {
        errors.append({QStringLiteral("password"), QStringLiteral("Konfirmasi password tidak sama.")});
    }
    if (!errors.isEmpty()) {
        return HubReply::validation(errors);
    }
    m_context.db().setPassword(account.id, password, HubContext::bearerToken(request));
    return HubReply::ok({{QStringLiteral("message"), QStringLiteral("Password berhasil diperbarui.")}});
}

HubReply AccountApi::staffProfile(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const std::optional<QVariantMap> staff =
        m_context.db().row(QStringLiteral("SELECT employee_code, branch_name, position, join_date FROM staff_profiles "
                                          "WHERE account_id = ?"),
                           {account.id});
    if (!staff) {
        return HubReply::error(404, QStringLiteral("Profil staff belum terhubung. Hubungi HRD."));
    }
    return HubReply::data(QJsonObject{
        {QStringLiteral("name"), account.name},
        {QStringLiteral("nik"), account.nik},
        {QStringLiteral("staff_no_induk"), staff->value(QStringLiteral("employee_code")).toString()},
        {QStringLiteral("position"), staff->value(QStringLiteral("position")).toString()},
        {QStringLiteral("branch_name"), staff->value(QStringLiteral("branch_name")).toString()},
        {QStringLiteral("phone"), account.phone},
        {QStringLiteral("join_date"), staff->value(QStringLiteral("join_date")).toString()},
    });
}
