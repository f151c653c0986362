/*
 * Signs accounts in and out, reports the current user and staff profile, and changes passwords.
 * Login and password change first check the input and a limiter, then hand the hashing to
 * m_hashing and answer later from its callback. Because the account may have changed meanwhile,
 * each callback reads it again before it acts. The other handlers authenticate and reply at once.
 * addRoutes must run before a password check starts, since it sets the reply context the checks
 * are given.
 */
#include "account_api.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <limits>

namespace {

// Five attempts fit in a window of 5 * 60 * 1000 = 300000 ms; a sixth is refused until the oldest
// counted one is 300000 ms old. All three limiters share these values.
constexpr int maxFailedAttempts = 5;
constexpr qint64 failureWindowMs = 5 * 60 * 1000;
// Identifiers nobody has, counted each for itself: a table of bounded size.
constexpr qsizetype unknownIdentifierCapacity = 10000;
// Longer than any e-mail address, NIK or phone number: cannot name an account, never stored.
constexpr qsizetype maxIdentifierLength = 254;
constexpr int minimumPasswordLength = 8;

// A missing key and a value that is not a string both give an empty string, so {"login": 12345}
// fails the required-field check just as an absent login does.
QString text(const QJsonObject& body, const char* key)
{
    return body.value(QLatin1String(key)).toString();
}

} // namespace

// The two limiters keyed by account id need no cap, because the number of accounts bounds them.
// Unknown identifiers are chosen by the caller, so that table has a fixed capacity.
AccountApi::AccountApi(HubContext& context)
    : m_context(context)
    , m_accountFailures(maxFailedAttempts, failureWindowMs, std::numeric_limits<qsizetype>::max())
    , m_unknownFailures(maxFailedAttempts, failureWindowMs, unknownIdentifierCapacity)
    , m_passwordFailures(maxFailedAttempts, failureWindowMs, std::numeric_limits<qsizetype>::max())
{}

void AccountApi::addRoutes(HubHttpServer& server)
{
    // The password checks take this object as their reply context, so it has to be set before the
    // first login or password change arrives.
    m_replyContext = &server;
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

void AccountApi::login(const HubRequest& request, HubReplySink answer)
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
        answer(HubReply::validation(errors));
        return;
    }
    // One reply serves an overlong identifier, an unknown one and a wrong password, so its text
    // does not tell whether the account exists.
    const HubReply wrong =
        HubReply::validation(QStringLiteral("login"), QStringLiteral("Email / NIK / No HP atau password salah."));
    if (identifier.size() > maxIdentifierLength) {
        answer(wrong);
        return;
    }
    // Failures count per account, whichever of its identifiers was typed, and per unknown identifier
    // as it would be typed in any case or spacing.
    const std::optional<HubAccount> account = m_context.db().accountByIdentifier(identifier);
    static const QRegularExpression spacing(QStringLiteral("[\\s-]"));
    // With account id 42, its e-mail and its phone number both count under "42". An unknown
    // "Budi-01 2" counts under "budi012". The separate limiters keep an unknown identifier typed
    // as "42" from using up the attempts of account 42.
    const QString key = account ? QString::number(account->id) : identifier.toLower().remove(spacing);
    AttemptLimiter& failures = account ? m_accountFailures : m_unknownFailures;
    // The attempt is counted before the hashing starts and is taken back only by a successful
    // login, so parallel guesses cannot slip past the limit.
    if (!failures.tryAttempt(key)) {
        answer(HubReply::error(429, QStringLiteral("Terlalu banyak percobaan login. Coba lagi dalam beberapa menit.")));
        return;
    }
    // An unknown identifier goes through the same check with account id 0. The callback then loads
    // no account and answers with the common refusal, whatever the outcome says.
    const QString storedHash = account ? account->passwordHash : QString();
    const qint64 accountId = account ? account->id : 0;
    m_hashing.check(
        m_replyContext, password, storedHash, {},
        [this, key, accountId, storedHash, wrong, answer](const PasswordWorker::Outcome& outcome) {
            answer(replyOf([&] {
                // The account as it is now: it may have changed while its password was checked.
                const std::optional<HubAccount> current =
                    accountId > 0 ? m_context.db().accountById(accountId) : std::nullopt;
                // The outcome speaks only for storedHash. If the password was changed during the
                // check, the hashes differ and the old password no longer signs in.
                if (!outcome.matches || !current || current->passwordHash != storedHash) {
                    return wrong;
                }
                // Tested after the password, so only someone who knows it learns that the account
                // is inactive. The attempt stays counted in this case.
                if (!current->active) {
                    return HubReply::error(403, QStringLiteral("Akun tidak aktif. Hubungi HRD."));
                }
                // Reaching this point means the account exists, so the key is its id and belongs
                // to m_accountFailures, not to the limiter for unknown identifiers.
                m_accountFailures.clear(key);
                return HubReply::ok({
                    {QStringLiteral("message"), QStringLiteral("Login berhasil.")},
                    {QStringLiteral("token"), m_context.db().issueToken(current->id, m_context.clock().now())},
                    {QStringLiteral("user"), userJson(*current)},
                });
            }));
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

void AccountApi::changePassword(const HubRequest& request, HubReplySink answer)
{
    const HubAccount account = m_context.authenticate(request);
    const QString token = HubContext::bearerToken(request);
    const QJsonObject body = request.json();
    const QString current = text(body, "current_password");
    const QString password = text(body, "password");
    const QString confirmation = text(body, "password_confirmation");
    QList<QPair<QString, QString>> errors;
    // At most one error is reported for the new password: one of 7 characters gets the length
    // message even if the confirmation differs too.
    if (password.size() < minimumPasswordLength) {
        errors.append({QStringLiteral("password"), QStringLiteral("Password baru minimal 8 karakter.")});
    } else if (password != confirmation) {
        errors.append({QStringLiteral("password"), QStringLiteral("Konfirmasi password tidak sama.")});
    }
    // Without a current password there is nothing to hash, so the reply goes out at once and no
    // attempt is counted. Prepending keeps this error ahead of those for the new password.
    if (current.isEmpty()) {
        errors.prepend({QStringLiteral("current_password"), QStringLiteral("Password saat ini wajib diisi.")});
        answer(HubReply::validation(errors));
        return;
    }
    // Wrong current passwords are limited like sign-ins: a borrowed session must not guess it freely.
    const QString key = QString::number(account.id);
    if (!m_passwordFailures.tryAttempt(key)) {
        answer(HubReply::error(429, QStringLiteral("Terlalu banyak percobaan. Coba lagi dalam beberapa menit.")));
        return;
    }
    // A rejected new password does not stop the check of the current one, so a single reply can
    // report both. The replacement is left empty then, and its hash is not used.
    const QString replacement = errors.isEmpty() ? password : QString();
    // The lambda is mutable because it prepends to its own copy of the errors.
    m_hashing.check(
        m_replyContext, current, account.passwordHash, replacement,
        [this, key, token, accountId = account.id, storedHash = account.passwordHash, errors,
         answer](const PasswordWorker::Outcome& outcome) mutable {
            answer(replyOf([&] {
                if (!outcome.matches) {
                    errors.prepend({QStringLiteral("current_password"), QStringLiteral("Password saat ini salah.")});
                    return HubReply::validation(errors);
                }
                // The current password was right, so its failures are cleared even when the new
                // password is about to be rejected.
                m_passwordFailures.clear(key);
                if (!errors.isEmpty()) {
                    return HubReply::validation(errors);
                }
                // Signed out or changed elsewhere while the passwords were hashed: nothing is changed.
                const std::optional<HubAccount> now = m_context.db().accountByToken(token, m_context.clock().now());
                // The token must still be valid, still belong to the same account, and the stored
                // hash must be the one that was checked. Otherwise two simultaneous changes could
                // both pass on the same old password.
                if (!now || now->id != accountId || now->passwordHash != storedHash) {
                    return HubReply::error(401, QStringLiteral("Sesi login sudah berakhir. Silakan masuk kembali."));
                }
                m_context.db().setPasswordHash(accountId, outcome.replacementHash, token);
                return HubReply::ok({{QStringLiteral("message"), QStringLiteral("Password berhasil diperbarui.")}});
            }));
        });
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
    // Name, NIK and phone come from the account; the rest comes from the staff row, where
    // employee_code is sent as staff_no_induk.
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
