/*
 * Issues and redeems tickets of the form id.time.nonce.signature. redeem() rebuilds the signed
 * text from the ticket's own parts, checks the signature first and the age second, and only then
 * looks up the nonce in used_launch_tickets and records it.
 */
#include "launch_ticket.h"

#include "hub_context.h"
#include "password_hash.h"

#include <QStringList>

namespace LaunchTicket {

namespace {

// The slug is signed but not carried in the ticket, so a ticket issued for one application fails
// the signature check under another.
QByteArray signedText(const QString& slug, const QString& accountId, const QString& issuedAt, const QString& nonce)
{
    return "sso/" + slug.toUtf8() + '/' + accountId.toLatin1() + '/' + issuedAt.toLatin1() + '/' + nonce.toLatin1();
}

} // namespace

QString issue(const HubContext& context, const QString& slug, qint64 accountId)
{
    const QString id = QString::number(accountId);
    const QString issuedAt = QString::number(context.clock().now().toSecsSinceEpoch());
    const QString nonce = PasswordHash::randomToken().left(32);
    return QStringList{id, issuedAt, nonce, QString::fromLatin1(context.sign(signedText(slug, id, issuedAt, nonce)))}
        .join(u'.');
}

std::optional<qint64> redeem(const HubContext& context, const QString& slug, const QString& ticket)
{
    const QStringList parts = ticket.split(u'.');
    if (parts.size() != 4 || !context.verify(signedText(slug, parts[0], parts[1], parts[2]), parts[3].toLatin1())) {
        return std::nullopt;
    }
    bool idOk = false;
    bool timeOk = false;
    const qint64 accountId = parts[0].toLongLong(&idOk);
    const qint64 issuedAt = parts[1].toLongLong(&timeOk);
    const qint64 now = context.clock().now().toSecsSinceEpoch();
    // An age of 60 seconds still passes and 61 does not; an issue time up to 5 seconds ahead of
    // this clock is tolerated.
    if (!idOk || !timeOk || now - issuedAt > lifetimeSeconds || issuedAt - now > 5) {
        return std::nullopt;
    }
    HubDatabase& db = context.db();
    // Nonces are kept for 120 seconds, twice the lifetime. A ticket issued at 1000 and used at
    // 1010 is refused by age from 1061, while its nonce stays until after 1130.
    db.exec(QStringLiteral("DELETE FROM used_launch_tickets WHERE used_at < ?"), {now - 2 * lifetimeSeconds});
    if (db.value(QStringLiteral("SELECT COUNT(*) FROM used_launch_tickets WHERE nonce = ?"), {parts[2]}).toInt() > 0) {
        return std::nullopt;
    }
    db.exec(QStringLiteral("INSERT INTO used_launch_tickets (nonce, used_at) VALUES (?, ?)"), {parts[2], now});
    return accountId;
}

} // namespace LaunchTicket
