/*
 * Keeps the hub's data in one SQLite file and reads and writes accounts, sessions and general
 * rows. `open` has to succeed before queries are made: it prepares the folder, connects, creates
 * the tables and seeds demo accounts when there are none. General queries go through `exec`, which
 * throws on an SQL error, and `rows`, `value` and `insert` build on it; account lookups share
 * `accountWhere`, which gives no account on failure instead. Sessions are stored under a digest of
 * their token, so a token is hashed before it is looked up, kept or revoked.
 */
#include "hub_database.h"

#include "data_folder.h"
#include "password_hash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <limits>
#include <stdexcept>

namespace {

// `roles` and `capabilities` hold JSON text, an array and an object, and go into the table as they
// stand. `active` comes last with a default, so a row names it only to switch the account off.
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
    bool active = true;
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
    {"Joko Susilo", "inactive@sarvento.co.id", "SRV0007", "081200000007", R"(["staff"])", "staff", "Staff (nonaktif)",
     "Bekasi", "Kasir", "{}", false},
};

} // namespace

// Leaves out the password hash and the active flag, so neither reaches whoever receives this JSON.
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

// Qt keeps connections in a process-wide list by name. A random name lets several HubDatabase
// objects exist at once without replacing each other's connection.
HubDatabase::HubDatabase(QString dataDirectory)
    : m_directory(std::move(dataDirectory))
    , m_connection(QUuid::createUuid().toString())
{}

HubDatabase::~HubDatabase()
{
    m_db.close();
    // The member must let go of the connection before removeDatabase, since Qt warns and leaves
    // queries unusable when a connection is removed while a QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString HubDatabase::demoAccountsPath() const
{
    return QDir(m_directory).filePath(QStringLiteral("demo-accounts.txt"));
}

// Returns an empty string on success and otherwise the reason, so callers test for emptiness. It
// can run on an existing folder: tables are created only where absent, and seeding depends on the
// accounts table being empty.
QString HubDatabase::open()
{
    if (!QDir().mkpath(m_directory)) {
        return QStringLiteral("cannot create the data folder %1").arg(m_directory);
    }
    // Owner-only access is set before the database file is created inside.
    QFile::setPermissions(m_directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    DataFolder::claim(m_directory);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(QDir(m_directory).filePath(QStringLiteral("hub.sqlite")));
    // The admin command writes while the server runs.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        return m_db.lastError().text();
    }
    if (QString problem = createSchema(); !problem.isEmpty()) {
        return problem;
    }
    QSqlQuery query(m_db);
    // Counting accounts, rather than checking whether the file is new, means a first start whose
    // inserts were rolled back is seeded again on the next one.
    query.exec(QStringLiteral("SELECT COUNT(*) FROM accounts"));
    if (query.next() && query.value(0).toInt() == 0) {
        return seedAccounts();
    }
    return {};
}

// Runs on each open, so each statement must be harmless when repeated. The statements are separate
// entries because Qt's SQLite driver executes one statement per call. Referenced tables stand
// before those that refer to them. CREATE TABLE IF NOT EXISTS leaves an existing table as it is,
// so a column added to the text here does not reach older data folders; that takes a step such as
// the one for last_used_at at the end.
QString HubDatabase::createSchema()
{
    const char* schema[] = {
        "PRAGMA foreign_keys = ON",
        "PRAGMA journal_mode = WAL",
        "PRAGMA synchronous = NORMAL",
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)",
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT UNIQUE, "
        "nik TEXT UNIQUE, phone TEXT UNIQUE, roles TEXT NOT NULL, primary_role TEXT, primary_role_label TEXT, "
        "branch TEXT, position TEXT, capabilities TEXT NOT NULL DEFAULT '{}', active INTEGER NOT NULL DEFAULT 1, "
        "password_hash TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL "
        "REFERENCES accounts(id), created_at TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS staff_profiles (account_id INTEGER PRIMARY KEY REFERENCES accounts(id), "
        "employee_code TEXT, branch_name TEXT, position TEXT, join_date TEXT, manager_id INTEGER)",
        "CREATE TABLE IF NOT EXISTS helpdesk_requests (id INTEGER PRIMARY KEY, ticket_no TEXT UNIQUE, "
        "request_type TEXT NOT NULL, requester_id INTEGER NOT NULL REFERENCES accounts(id), branch_name TEXT, "
        "status TEXT NOT NULL, submitted_at TEXT NOT NULL, updated_at TEXT NOT NULL, rejected_reason TEXT, "
        "detail TEXT NOT NULL DEFAULT '{}')",
        "CREATE TABLE IF NOT EXISTS request_attachments (id INTEGER PRIMARY KEY, request_id INTEGER NOT NULL "
        "REFERENCES helpdesk_requests(id), type_label TEXT, description TEXT, file_name TEXT, stored_name TEXT, "
        "content_type TEXT)",
        "CREATE TABLE IF NOT EXISTS request_logs (id INTEGER PRIMARY KEY, request_id INTEGER NOT NULL "
        "REFERENCES helpdesk_requests(id), action TEXT, actor_name TEXT, note TEXT, created_at TEXT)",
        "CREATE TABLE IF NOT EXISTS kasbon_products (id INTEGER PRIMARY KEY, item_name TEXT, brand TEXT, "
        "item_code TEXT, price INTEGER)",
        "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL "
        "REFERENCES accounts(id), title TEXT, message TEXT, priority TEXT NOT NULL DEFAULT 'normal', "
        "source_app TEXT, source_type TEXT, source_id INTEGER, action_url TEXT, payload TEXT, "
        "is_read INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS management_infos (id INTEGER PRIMARY KEY, title TEXT, body TEXT, category TEXT, "
        "starts_at TEXT, ends_at TEXT)",
        "CREATE TABLE IF NOT EXISTS apps (id INTEGER PRIMARY KEY, slug TEXT UNIQUE, name TEXT, description TEXT, "
        "icon TEXT, color TEXT, category_label TEXT, open_type TEXT, roles TEXT NOT NULL DEFAULT '[]', "
        "position INTEGER)",
        "CREATE TABLE IF NOT EXISTS trainings (id INTEGER PRIMARY KEY, title TEXT, start_date TEXT, end_date TEXT, "
        "room TEXT, room_branch TEXT)",
        "CREATE TABLE IF NOT EXISTS enrolments (batch_id INTEGER NOT NULL REFERENCES trainings(id), "
        "account_id INTEGER NOT NULL REFERENCES accounts(id), PRIMARY KEY (batch_id, account_id))",
        "CREATE TABLE IF NOT EXISTS class_sessions (id INTEGER PRIMARY KEY, batch_id INTEGER NOT NULL "
        "REFERENCES trainings(id), meeting_no INTEGER, topic TEXT, session_date TEXT, start_time TEXT, "
        "end_time TEXT, room TEXT, trainer_id INTEGER REFERENCES accounts(id), quiz_enabled INTEGER DEFAULT 0, "
        "practical_enabled INTEGER DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS attendance (session_id INTEGER NOT NULL REFERENCES class_sessions(id), "
        "account_id INTEGER NOT NULL REFERENCES accounts(id), checked_in_at TEXT, PRIMARY KEY (session_id, "
        "account_id))",
        "CREATE TABLE IF NOT EXISTS practical_results (session_id INTEGER NOT NULL REFERENCES class_sessions(id), "
        "account_id INTEGER NOT NULL REFERENCES accounts(id), score INTEGER, result TEXT, improvement_note TEXT, "
        "PRIMARY KEY (session_id, account_id))",
        "CREATE TABLE IF NOT EXISTS quiz_questions (id INTEGER PRIMARY KEY, session_id INTEGER NOT NULL "
        "REFERENCES class_sessions(id), number INTEGER, type TEXT, text TEXT, max_score INTEGER, options TEXT, "
        "correct_value TEXT)",
        "CREATE TABLE IF NOT EXISTS quiz_attempts (session_id INTEGER NOT NULL REFERENCES class_sessions(id), "
        "account_id INTEGER NOT NULL REFERENCES accounts(id), status TEXT NOT NULL, app_leave_count INTEGER "
        "NOT NULL DEFAULT 0, started_at TEXT, submitted_at TEXT, answers TEXT, score INTEGER, "
        "PRIMARY KEY (session_id, account_id))",
        "CREATE TABLE IF NOT EXISTS meetings (id INTEGER PRIMARY KEY, meeting_no TEXT, title TEXT, meeting_date TEXT, "
        "start_time TEXT, end_time TEXT, room TEXT, notes TEXT, status_key TEXT, mom_name TEXT, mom_stored TEXT)",
        "CREATE TABLE IF NOT EXISTS meeting_invitees (meeting_id INTEGER NOT NULL REFERENCES meetings(id), "
        "account_id INTEGER NOT NULL REFERENCES accounts(id), checked_in_at TEXT, PRIMARY KEY (meeting_id, "
        "account_id))",
        "CREATE TABLE IF NOT EXISTS used_launch_tickets (nonce TEXT PRIMARY KEY, used_at INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS injected_faults (id INTEGER PRIMARY KEY, path_prefix TEXT NOT NULL, "
        "mode TEXT NOT NULL, remaining INTEGER NOT NULL)",
    };
    QSqlQuery query(m_db);
    for (const char* statement : schema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            return query.lastError().text();
        }
    }
    // Data folders from before sessions expired: their sessions count from their creation.
    query.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('sessions') WHERE name = 'last_used_at'"));
    // SQLite has no "ADD COLUMN IF NOT EXISTS", so the column is looked for first: a count of 0
    // adds it, a count of 1 skips the ALTER. Old rows get NULL there, which accountByToken
    // replaces with created_at.
    if (query.next() && query.value(0).toInt() == 0 &&
        !query.exec(QStringLiteral("ALTER TABLE sessions ADD COLUMN last_used_at TEXT"))) {
        return query.lastError().text();
    }
    return {};
}

// Creates the demo accounts with random passwords and writes those passwords to a list for the
// operator. The table stores only hashes, so that list is the one place where a generated password
// can be read.
QString HubDatabase::seedAccounts()
{
    QString listing = QStringLiteral("Demo accounts (sign in with the e-mail, NIK or phone):\n");
    // One transaction covers all the accounts: if one insert fails, none stays, and the table is
    // empty for another try.
    m_db.transaction();
    for (const DemoAccount& account : demoAccounts) {
        const QString password = PasswordHash::randomPassword();
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral(
            "INSERT INTO accounts (name, email, nik, phone, roles, primary_role, primary_role_label, branch, position, "
            "capabilities, active, password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Bound by position, so this order must follow the column list above: ten texts here, then
        // active and the hash, for twelve placeholders.
        for (const char* value :
             {account.name, account.email, account.nik, account.phone, account.roles, account.primaryRole,
              account.label, account.branch, account.position, account.capabilities}) {
            insert.addBindValue(QString::fromUtf8(value));
        }
        insert.addBindValue(account.active ? 1 : 0);
        insert.addBindValue(PasswordHash::make(password));
        if (!insert.exec()) {
            m_db.rollback();
            return insert.lastError().text();
        }
        // forgetDemoPassword finds and edits these lines later. It relies on the spaces around the
        // e-mail and on the text "password: ", so a change to this layout must be made there too.
        listing += QStringLiteral("  %1  %2 / %3 / %4  password: %5\n")
                       .arg(QString::fromUtf8(account.label).leftJustified(12), QString::fromUtf8(account.email),
                            QString::fromUtf8(account.nik), QString::fromUtf8(account.phone), password);
    }
    m_db.commit();

    QFile file(demoAccountsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return file.errorString();
    }
    // Access is narrowed before any password is written to the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(listing.toUtf8());
    return {};
}

// Loads the first account that matches. `condition` is appended to the SQL as text, so it must be
// a fixed clause with one placeholder for each entry of `values`; user input belongs in `values`
// only. A failed query looks the same to the caller as no match.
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
    // Columns are read by position, so a change to the SELECT list above must be carried through
    // the indexes below.
    account.id = query.value(0).toLongLong();
    account.name = query.value(1).toString();
    account.email = query.value(2).toString();
    account.nik = query.value(3).toString();
    account.phone = query.value(4).toString();
    // Text that is not a JSON array gives an empty array, so the account ends up with no roles
    // rather than an error.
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
    // Spaces around typed input are dropped. The e-mail is compared without regard to case, while
    // NIK and phone must match exactly. The one value is bound three times, once for each
    // placeholder.
    const QString value = identifier.trimmed();
    return accountWhere(QStringLiteral("WHERE lower(a.email) = lower(?) OR a.nik = ? OR a.phone = ?"),
                        {value, value, value});
}

// Resolves a session token and applies the idle limit on the way: an expired session is deleted
// when it is next presented, not by a timer. The account may be inactive, which the caller has to
// check, as HubContext::authenticate does.
std::optional<HubAccount> HubDatabase::accountByToken(const QString& token, const QDateTime& now) const
{
    const QString digest = QString::fromLatin1(PasswordHash::tokenDigest(token));
    // The alias gives the computed column a fixed key in the row map. COALESCE falls back to the
    // creation time for sessions with no recorded use.
    const std::optional<QVariantMap> session =
        row(QStringLiteral("SELECT account_id, COALESCE(last_used_at, created_at) AS used FROM sessions "
                           "WHERE token_digest = ?"),
            {digest});
    if (!session) {
        return std::nullopt;
    }
    const QDateTime used = QDateTime::fromString(session->value(QStringLiteral("used")).toString(), Qt::ISODate);
    // A stored time that does not parse counts as the longest possible idle time, so such a
    // session ends instead of lasting forever.
    const qint64 idleSeconds = used.isValid() ? used.secsTo(now) : std::numeric_limits<qint64>::max();
    if (idleSeconds > sessionLifetimeSeconds) {
        exec(QStringLiteral("DELETE FROM sessions WHERE token_digest = ?"), {digest});
        return std::nullopt;
    }
    // Use extends the session; noting it once an hour is precise enough and spares a write per request.
    if (idleSeconds > 3600) {
        // After 600 idle seconds the row stays as it is; after 4000 the new time is written. The
        // stored time can therefore trail the real last use by up to an hour, and a session can
        // end that much earlier than its last use would suggest.
        exec(QStringLiteral("UPDATE sessions SET last_used_at = ? WHERE token_digest = ?"),
             {now.toUTC().toString(Qt::ISODate), digest});
    }
    return accountById(session->value(QStringLiteral("account_id")).toLongLong());
}

// The plain token exists only in this return value, since the row holds its digest; a lost token
// cannot be read back and needs a new sign-in. Both times start equal, so the idle limit counts
// from now.
QString HubDatabase::issueToken(qint64 accountId, const QDateTime& now)
{
    const QString token = PasswordHash::randomToken();
    exec(
        QStringLiteral("INSERT INTO sessions (token_digest, account_id, created_at, last_used_at) VALUES (?, ?, ?, ?)"),
        {QString::fromLatin1(PasswordHash::tokenDigest(token)), accountId, now.toUTC().toString(Qt::ISODate),
         now.toUTC().toString(Qt::ISODate)});
    return token;
}

// Removes this one session and leaves the account's others alone. An unknown token matches no row
// and changes nothing.
void HubDatabase::revokeToken(const QString& token)
{
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("DELETE FROM sessions WHERE token_digest = ?"));
    remove.addBindValue(QString::fromLatin1(PasswordHash::tokenDigest(token)));
    remove.exec();
}

// The base for general SQL. Values are bound in order to the question marks, and a failure to
// prepare or execute becomes a std::runtime_error carrying the driver's text, so a returned query
// has been executed. It is not yet on a row: call next() before reading.
QSqlQuery HubDatabase::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(m_db);
    // Forward-only spares Qt from caching rows it has passed. It has to be set before execution,
    // and callers cannot step backwards through the result.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
    return query;
}

// Reads the whole result into memory, one map per row keyed by column name. Two columns of the
// same name would leave only the later value, so joins and computed columns need aliases.
QList<QVariantMap> HubDatabase::rows(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query = exec(sql, values);
    QList<QVariantMap> result;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i) {
            row.insert(record.fieldName(i), record.value(i));
        }
        result.append(row);
    }
    return result;
}

// Gives the first match, but `rows` still fetches the full result, so a query that can match many
// rows should carry its own LIMIT.
std::optional<QVariantMap> HubDatabase::row(const QString& sql, const QVariantList& values) const
{
    const QList<QVariantMap> found = rows(sql, values);
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.first();
}

QVariant HubDatabase::value(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query = exec(sql, values);
    // No row gives an invalid QVariant, which converts to 0 or an empty string. A caller that must
    // tell "no row" from a stored zero should use `row`.
    return query.next() ? query.value(0) : QVariant();
}

// The id belongs to the row just inserted and is meaningful only for an INSERT statement.
qint64 HubDatabase::insert(const QString& sql, const QVariantList& values) const
{
    return exec(sql, values).lastInsertId().toLongLong();
}

QString HubDatabase::meta(const QString& key) const
{
    // A missing key and a stored empty value both come back as an empty string.
    return value(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key}).toString();
}

void HubDatabase::setMeta(const QString& key, const QString& value) const
{
    // The upsert relies on `key` being the primary key: a second call with the same key overwrites
    // the value instead of failing.
    exec(QStringLiteral("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = "
                        "excluded.value"),
         {key, value});
}

std::optional<HubAccount> HubDatabase::accountById(qint64 id) const
{
    return accountWhere(QStringLiteral("WHERE a.id = ?"), {id});
}

// Roles are stored as JSON text, so they are parsed and compared here as whole names; a LIKE
// search for "staff" would also hit longer names that contain it. Inactive accounts are left out,
// and the result is in id order.
QList<HubAccount> HubDatabase::accountsWithRole(const QString& role) const
{
    QList<HubAccount> found;
    for (const QVariantMap& row : rows(QStringLiteral("SELECT id, roles FROM accounts WHERE active = 1 ORDER BY id"))) {
        const QJsonArray roles = QJsonDocument::fromJson(row.value(QStringLiteral("roles")).toByteArray()).array();
        if (roles.contains(QJsonValue(role))) {
            if (auto account = accountById(row.value(QStringLiteral("id")).toLongLong())) {
                found.append(*account);
            }
        }
    }
    return found;
}

// Changes the password and signs the account out everywhere except in the session of `keptToken`,
// so the user who made the change stays signed in while other devices must sign in again.
void HubDatabase::setPasswordHash(qint64 accountId, const QString& hash, const QString& keptToken)
{
    exec(QStringLiteral("UPDATE accounts SET password_hash = ? WHERE id = ?"), {hash, accountId});
    exec(QStringLiteral("DELETE FROM sessions WHERE account_id = ? AND token_digest <> ?"),
         {accountId, QString::fromLatin1(PasswordHash::tokenDigest(keptToken))});
    // Comes last, so the demo list loses its password only after the new hash has been stored; an
    // SQL error above throws before this point.
    forgetDemoPassword(accountId);
}

void HubDatabase::forgetDemoPassword(qint64 accountId) const
{
    // The demo list shows the seeded password only while it is the account's: a password its user
    // chose is never written down.
    const std::optional<HubAccount> account = accountById(accountId);
    QFile file(demoAccountsPath());
    if (!account || !file.open(QIODevice::ReadWrite)) {
        return;
    }
    const QString marker = QStringLiteral(" ") + account->email + QStringLiteral(" ");
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1String("password: "));
        if (line.contains(marker) && at >= 0) {
            // Text before "password: " is kept and the rest of the line replaced. The label stays,
            // so a later password change finds the line again and writes the same text.
            line = line.left(at) + QStringLiteral("password: (diubah oleh pengguna)");
        }
    }
    // Reading left the position at the end. Shrinking the file to nothing moves it back to the
    // start, so the rewritten list replaces the old text instead of following it.
    file.resize(0);
    file.write(lines.join(u'\n').toUtf8());
}

// Rolls back on scope exit unless `commit` was reached, so an exception between the two undoes the
// work. m_open is initialised from m_db, so m_db has to be declared before it in the class. SQLite
// does not nest transactions: a second one on the same connection fails to begin and throws.
HubDatabase::Transaction::Transaction(HubDatabase& database)
    : m_db(database.m_db)
    , m_open(m_db.transaction())
{
    if (!m_open) {
        throw std::runtime_error(m_db.lastError().text().toStdString());
    }
}

// Does not run when the constructor threw, so there is no rollback of a transaction that never
// began.
HubDatabase::Transaction::~Transaction()
{
    if (m_open) {
        m_db.rollback();
    }
}

void HubDatabase::Transaction::commit()
{
    // If the commit fails, the exception leaves m_open true and the destructor still rolls back.
    // After a success it is false, so a second call does nothing.
    if (m_open && !m_db.commit()) {
        throw std::runtime_error(m_db.lastError().text().toStdString());
    }
    m_open = false;
}
