#include "hub_database.h"

#include "password_hash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

struct DemoAccount
{
    const char* name;
    const char* email;
    const char* nik;
    const char* phone;
    const char* roles;
    const char* primaryRole;
    const char* label;
    const char* branch;
    const char* position;
    const char* capabilities;
};

// One account for every kind of home the client shows.
const DemoAccount demoAccounts[] = {
    {"Sari Wulandari", "staff@sarvento.co.id", "SRV0001", "081200000001", R"(["staff"])", "staff", "Staff",
     "Jakarta Pusat", "Kasir", "{}"},
    {"Budi Santoso", "leader@sarvento.co.id", "SRV0002", "081200000002", R"(["area_manager_approver", "staff"])",
     "area_manager_approver", "Area Manager", "Jakarta Pusat", "Area Manager", R"({"leader_by_role": true})"},
    {"Rina Hapsari", "hrd@sarvento.co.id", "SRV0003", "081200000003", R"(["hrd"])", "hrd", "HRD", "Kantor Pusat",
     "HRD Manager", R"({"leader_by_role": true})"},
    {"Dewi Lestari", "trainee@sarvento.co.id", "SRV0004", "081200000004", R"(["staff", "academy_participant"])",
     "staff", "Stylist", "Bandung", "Stylist", "{}"},
    {"Andi Pratama", "trainer@sarvento.co.id", "SRV0005", "081200000005", R"(["trainer"])", "trainer", "Trainer",
     "Sarvento Academy", "Trainer", "{}"},
    {"Maya Kusuma", "evaluator@sarvento.co.id", "SRV0006", "081200000006", R"(["evaluator"])", "evaluator", "Evaluator",
     "Sarvento Academy", "Evaluator", "{}"},
};

} // namespace

QJsonObject HubAccount::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("nik"), nik},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("roles"), QJsonArray::fromStringList(roles)},
        {QStringLiteral("primary_role"), primaryRole},
        {QStringLiteral("primary_role_label"), primaryRoleLabel},
        {QStringLiteral("branch"), branch},
        {QStringLiteral("position"), position},
        {QStringLiteral("capabilities"), capabilities},
    };
}

HubDatabase::HubDatabase(QString dataDirectory)
    : m_directory(std::move(dataDirectory))
    , m_connection(QUuid::createUuid().toString())
{}

HubDatabase::~HubDatabase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString HubDatabase::demoAccountsPath() const
{
    return QDir(m_directory).filePath(QStringLiteral("demo-accounts.txt"));
}

QString HubDatabase::open()
{
    if (!QDir().mkpath(m_directory)) {
        return QStringLiteral("cannot create the data folder %1").arg(m_directory);
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(QDir(m_directory).filePath(QStringLiteral("hub.sqlite")));
    if (!m_db.open()) {
        return m_db.lastError().text();
    }
    QSqlQuery query(m_db);
    const char* schema[] = {
        "PRAGMA foreign_keys = ON",
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT UNIQUE, "
        "nik TEXT UNIQUE, phone TEXT UNIQUE, roles TEXT NOT NULL, primary_role TEXT, primary_role_label TEXT, "
        "branch TEXT, position TEXT, capabilities TEXT NOT NULL DEFAULT '{}', active INTEGER NOT NULL DEFAULT 1, "
        "password_hash TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL "
        "REFERENCES accounts(id), created_at TEXT NOT NULL)",
    };
    for (const char* statement : schema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            return query.lastError().text();
        }
    }
    query.exec(QStringLiteral("SELECT COUNT(*) FROM accounts"));
    if (query.next() && query.value(0).toInt() == 0) {
        return seed();
    }
    return {};
}

QString HubDatabase::seed()
{
    QString listing = QStringLiteral("Demo accounts (sign in with the e-mail, NIK or phone):\n");
    m_db.transaction();
    for (const DemoAccount& account : demoAccounts) {
        const QString password = PasswordHash::randomPassword();
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral(
            "INSERT INTO accounts (name, email, nik, phone, roles, primary_role, primary_role_label, branch, position, "
            "capabilities, password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const char* value :
             {account.name, account.email, account.nik, account.phone, account.roles, account.primaryRole,
              account.label, account.branch, account.position, account.capabilities}) {
            insert.addBindValue(QString::fromUtf8(value));
        }
        insert.addBindValue(PasswordHash::make(password));
        if (!insert.exec()) {
            m_db.rollback();
            return insert.lastError().text();
        }
        listing += QStringLiteral("  %1  %2 / %3 / %4  password: %5\n")
                       .arg(QString::fromUtf8(account.label).leftJustified(12), QString::fromUtf8(account.email),
                            QString::fromUtf8(account.nik), QString::fromUtf8(account.phone), password);
    }
    m_db.commit();

    QFile file(demoAccountsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return file.errorString();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(listing.toUtf8());
    return {};
}

std::optional<HubAccount> HubDatabase::accountWhere(const QString& condition, const QVariantList& values) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT a.id, a.name, a.email, a.nik, a.phone, a.roles, a.primary_role, "
                                 "a.primary_role_label, a.branch, a.position, a.capabilities, a.active, "
                                 "a.password_hash FROM accounts a ") +
                  condition);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    HubAccount account;
    account.id = query.value(0).toLongLong();
    account.name = query.value(1).toString();
    account.email = query.value(2).toString();
    account.nik = query.value(3).toString();
    account.phone = query.value(4).toString();
    for (const QJsonValue& role : QJsonDocument::fromJson(query.value(5).toByteArray()).array()) {
        account.roles.append(role.toString());
    }
    account.primaryRole = query.value(6).toString();
    account.primaryRoleLabel = query.value(7).toString();
    account.branch = query.value(8).toString();
    account.position = query.value(9).toString();
    account.capabilities = QJsonDocument::fromJson(query.value(10).toByteArray()).object();
    account.active = query.value(11).toBool();
    account.passwordHash = query.value(12).toString();
    return account;
}

std::optional<HubAccount> HubDatabase::accountByIdentifier(const QString& identifier) const
{
    const QString value = identifier.trimmed();
    return accountWhere(QStringLiteral("WHERE lower(a.email) = lower(?) OR a.nik = ? OR a.phone = ?"),
                        {value, value, value});
}

std::optional<HubAccount> HubDatabase::accountByToken(const QString& token) const
{
    return accountWhere(QStringLiteral("JOIN sessions s ON s.account_id = a.id WHERE s.token_digest = ?"),
                        {QString::fromLatin1(PasswordHash::tokenDigest(token))});
}

QString HubDatabase::issueToken(qint64 accountId)
{
    const QString token = PasswordHash::randomToken();
    QSqlQuery insert(m_db);
    insert.prepare(QStringLiteral("INSERT INTO sessions (token_digest, account_id, created_at) VALUES (?, ?, ?)"));
    insert.addBindValue(QString::fromLatin1(PasswordHash::tokenDigest(token)));
    insert.addBindValue(accountId);
    insert.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    insert.exec();
    return token;
}

void HubDatabase::revokeToken(const QString& token)
{
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("DELETE FROM sessions WHERE token_digest = ?"));
    remove.addBindValue(QString::fromLatin1(PasswordHash::tokenDigest(token)));
    remove.exec();
}
