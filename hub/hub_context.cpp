/*
 * Turns a request's bearer token into an account and signs and checks text with the hub's secret,
 * which is also what makes file links work without a token. Refusals leave `authenticate` as
 * exceptions, so code after the call can rely on an active account. The secret is read from the
 * data folder by the free functions at the end: one reports what is wrong with an existing key
 * file, the other loads or creates the key.
 */
#include "hub_context.h"

#include "hub_http_server.h"
#include "hub_text.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

// The database and clock are kept by reference, so both must outlive the context.
HubContext::HubContext(HubDatabase& database, HubClock& clock, QByteArray secret)
    : m_database(database)
    , m_clock(clock)
    , m_secret(std::move(secret))
{}

QString HubContext::bearerToken(const HubRequest& request)
{
    const QByteArray header = request.http().value("Authorization");
    // The match is case-sensitive and includes the space, hence the 7 bytes dropped below. Any
    // other scheme gives an empty token.
    if (!header.startsWith("Bearer ")) {
        return {};
    }
    return QString::fromLatin1(header.mid(7).trimmed());
}

HubAccount HubContext::authenticate(const HubRequest& request) const
{
    const QString token = bearerToken(request);
    // An empty token skips the database. An unknown and an expired session both come back as no
    // account, so they share the 401.
    const std::optional<HubAccount> account =
        token.isEmpty() ? std::nullopt : m_database.accountByToken(token, m_clock.now());
    if (!account) {
        throw HubRefusal{HubReply::error(401, QStringLiteral("Sesi login sudah berakhir. Silakan masuk kembali."))};
    }
    if (!account->active) {
        throw HubRefusal{HubReply::error(403, QStringLiteral("Akun tidak aktif. Hubungi HRD."))};
    }
    return *account;
}

QString HubContext::nowText() const
{
    return HubText::iso(m_clock.now());
}

QByteArray HubContext::sign(const QByteArray& text) const
{
    // The 32-byte digest becomes 43 characters, none of which needs escaping in a URL path.
    return QMessageAuthenticationCode::hash(text, m_secret, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool HubContext::verify(const QByteArray& text, const QByteArray& signature) const
{
    const QByteArray expected = sign(text);
    // The loop below indexes both arrays by one counter, so their lengths must match first.
    if (expected.size() != signature.size()) {
        return false;
    }
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // taken does not tell how many leading characters were right.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i] ^ signature[i]);
    }
    return difference == 0;
}

QString HubContext::fileUrl(const QString& kind, qint64 id) const
{
    // The signed text is kind and id joined by a slash, such as "report/12". Whoever checks the
    // link must rebuild exactly this text; the public base is not part of it.
    const QByteArray signature = sign(kind.toUtf8() + '/' + QByteArray::number(id));
    return QStringLiteral("%1/files/%2/%3/%4")
        .arg(m_publicBase, kind, QString::number(id), QString::fromLatin1(signature));
}

QString HubContext::filesDirectory() const
{
    const QString path = QDir(m_database.dataDirectory()).filePath(QStringLiteral("files"));
    QDir().mkpath(path);
    return path;
}

QString secretProblem(const QString& dataDirectory)
{
    const QString path = QDir(dataDirectory).filePath(QStringLiteral("secret.key"));
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    // Execute bits are not looked at, and the test applies on Unix only.
    constexpr auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
    if (file.permissions() & others) {
        return QStringLiteral("%1 can be read or written by others; make it owner-only (chmod 600)").arg(path);
    }
#else
    Q_UNUSED(others);
#endif
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1").arg(path);
    }
    // Hexadecimal halves the length: 64 digits give the 32 bytes required.
    const QByteArray secret = QByteArray::fromHex(file.readAll().trimmed());
    if (secret.size() < 32) {
        return QStringLiteral("%1 is too short: it needs 32 random bytes written as 64 hexadecimal digits").arg(path);
    }
    if (secret.count('\0') == secret.size()) {
        return QStringLiteral("%1 is all zero: anyone could sign links and QR values with it").arg(path);
    }
    return {};
}

QByteArray loadOrCreateSecret(const QString& dataDirectory)
{
    QFile file(QDir(dataDirectory).filePath(QStringLiteral("secret.key")));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray secret = QByteArray::fromHex(file.readAll().trimmed());
        if (secret.size() >= 32) {
            return secret;
        }
        // An open QFile cannot be opened again, so it is closed before the new secret is written.
        // Replacing a short secret also ends the validity of whatever was signed with it.
        file.close();
    }
    QByteArray secret(32, Qt::Uninitialized);
    // fillRange counts 32-bit words, not bytes: 32 / 4 = 8.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), secret.size() / 4);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Permissions are narrowed before the secret is written, while the file is still empty.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(secret.toHex());
    }
    return secret;
}
