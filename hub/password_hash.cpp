/*
 * Makes and checks password hashes and produces random secrets from the system's generator. A
 * stored hash carries its own round count and salt, so verify repeats the derivation that make did
 * using nothing but the password and that text. Text that does not have the expected form counts
 * as a failed check, not as an error.
 */
#include "password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

// Applies to new hashes only, since verify reads the rounds from the stored text; raising it
// leaves older hashes valid.
constexpr int iterations = 120000;
// Not stored with the hash: after a change here, verify would refuse every earlier hash because
// the sizes differ.
constexpr int keyLength = 32;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyLength);
}

} // namespace

QString make(const QString& password)
{
    const QByteArray salt = randomBytes(16);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) {
        return false;
    }
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds <= 0) {
        return false;
    }
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, QByteArray::fromBase64(parts[2].toLatin1()), rounds);
    if (expected.size() != actual.size()) {
        return false;
    }
    // Gathers the differences of all bytes without stopping early, so the time taken does not tell
    // where the first mismatch is.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    }
    return difference == 0;
}

QString randomToken()
{
    return QString::fromLatin1(randomBytes(32).toHex());
}

QByteArray tokenDigest(const QString& token)
{
    // Has no salt, so a token gives the same digest each time.
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
}

QString randomPassword()
{
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ23456789";
    QString password = QStringLiteral("Demo-");
    for (int i = 0; i < 10; ++i) {
        // The size less 1 leaves out the terminating zero. The 54 characters omit the easily
        // confused i, l, o, 0 and 1.
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    }
    return password;
}

} // namespace PasswordHash
