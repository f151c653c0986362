// What every part of the hub shares: the store, the clock, the signing secret and the signed-in account.
#pragma once

#include "hub_clock.h"
#include "hub_database.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class HubRequest;

class HubContext
{
public:
    HubContext(HubDatabase& database, HubClock& clock, QByteArray secret);

    HubDatabase& db() const { return m_database; }
    const HubClock& clock() const { return m_clock; }

    // The account of the request's bearer token; throws the 401/403 refusal otherwise.
    HubAccount authenticate(const HubRequest& request) const;
    static QString bearerToken(const HubRequest& request);

    // Now as an ISO 8601 time of the hub's zone with its offset.
    QString nowText() const;

    // HMAC-SHA256 of the text under the hub's secret, base64url without padding.
    QByteArray sign(const QByteArray& text) const;
    bool verify(const QByteArray& text, const QByteArray& signature) const;

    // Where the hub is reached from outside, "http://127.0.0.1:8787"; set once listening.
    QString publicBase() const { return m_publicBase; }
    void setPublicBase(QString base) { m_publicBase = std::move(base); }

    // A link to a stored file that needs no token: the path carries a signature instead.
    QString fileUrl(const QString& kind, qint64 id) const;

    // Folder for uploaded and generated files, inside the data folder.
    QString filesDirectory() const;

private:
    HubDatabase& m_database;
    HubClock& m_clock;
    QByteArray m_secret;
    QString m_publicBase;
};

// The secret kept in the data folder, created on first use (owner-only permissions).
QByteArray loadOrCreateSecret(const QString& dataDirectory);
// What is wrong with an existing secret.key (too short, all zero, open to others); empty when it may
// be used or does not exist yet.
QString secretProblem(const QString& dataDirectory);
