// The hub's SQLite store: accounts and sessions, seeded with demo accounts on first start.
#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

struct HubAccount
{
    qint64 id = 0;
    QString name;
    QString email;
    QString nik;
    QString phone;
    QStringList roles;
    QString primaryRole;
    QString primaryRoleLabel;
    QString branch;
    QString position;
    QJsonObject capabilities;
    bool active = true;
    QString passwordHash;

    // The "user" object of sign-in and current-user replies.
    QJsonObject toJson() const;
};

class HubDatabase
{
public:
    explicit HubDatabase(QString dataDirectory);
    ~HubDatabase();

    // Opens (and on first start creates and seeds) the database; the reason when it cannot.
    QString open();

    std::optional<HubAccount> accountByIdentifier(const QString& identifier) const;
    std::optional<HubAccount> accountByToken(const QString& token) const;
    QString issueToken(qint64 accountId);
    void revokeToken(const QString& token);

    // The demo sign-ins, written when the data was seeded.
    QString demoAccountsPath() const;

private:
    QString seed();
    std::optional<HubAccount> accountWhere(const QString& condition, const QVariantList& values) const;

    QString m_directory;
    QString m_connection;
    QSqlDatabase m_db;
};
