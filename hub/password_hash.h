// Salted PBKDF2 password hashes and random secrets for the hub.
#pragma once

#include <QByteArray>
#include <QString>

namespace PasswordHash {

// "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
QString make(const QString& password);
bool verify(const QString& password, const QString& stored);

// A random token of 256 bits, hex encoded, and the hash it is stored under.
QString randomToken();
QByteArray tokenDigest(const QString& token);

// A readable random password for the demo accounts.
QString randomPassword();

} // namespace PasswordHash
