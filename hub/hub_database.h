// The hub's SQLite store: the schema, accounts and sessions, and query helpers for the rest of the hub.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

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
    // A session lasts this long after its last use.
    static constexpr qint64 sessionLifetimeSeconds = 30 * 24 * 3600;
    // The account of a session still within its lifetime, which the use extends; an expired one is removed.
    std::optional<HubAccount> accountByToken(const QString& token, const QDateTime& now) const;
    QString issueToken(qint64 accountId, const QDateTime& now);
    void revokeToken(const QString& token);
    // Sets the hash of a new password and ends every other session of the account.
    void setPasswordHash(qint64 accountId, const QString& hash, const QString& keptToken);

    // The demo sign-ins, written when the data was seeded.
    QString demoAccountsPath() const;
    QString dataDirectory() const { return m_directory; }

    // Statement helpers; a failing statement throws std::runtime_error (the server answers 500).
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {}) const;
    std::optional<QVariantMap> row(const QString& sql, const QVariantList& values = {}) const;
    QVariant value(const QString& sql, const QVariantList& values = {}) const;
    qint64 insert(const QString& sql, const QVariantList& values = {}) const;

    // All or nothing: what was written is rolled back unless commit() was reached (also when a statement threw).
    class Transaction
    {
    public:
        explicit Transaction(HubDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        QSqlDatabase& m_db;
        bool m_open;
    };

    QString meta(const QString& key) const;
    void setMeta(const QString& key, const QString& value) const;

    std::optional<HubAccount> accountById(qint64 id) const;
    QList<HubAccount> accountsWithRole(const QString& role) const;

private:
    void forgetDemoPassword(qint64 accountId) const;
    QString createSchema();
    QString seedAccounts();
    std::optional<HubAccount> accountWhere(const QString& condition, const QVariantList& values) const;

    QString m_directory;
    QString m_connection;
    QSqlDatabase m_db;
};
