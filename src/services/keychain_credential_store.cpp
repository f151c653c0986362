/*
 * Keeps secrets in the platform's keychain through QtKeychain jobs, one job for each read, write
 * or removal. The public operations first settle entries left under former names, then turn the
 * key into its stored name and work on that entry. Job errors come out as CredentialStoreError,
 * except that a missing entry is a normal result for reading and removing.
 */
#include "keychain_credential_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace {

// Deferred deletion, because the coroutine that owns the job is resumed by the job's own finished
// signal.
struct JobDeleter
{
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template<typename JobType>
using JobPtr = std::unique_ptr<JobType, JobDeleter>;

template<typename JobType>
JobPtr<JobType> makeJob(const QString& service, const QString& name)
{
    JobPtr<JobType> job(new JobType(service));
    // A job otherwise deletes itself once finished, while the callers still have to read its error
    // and text and JobPtr deletes it as well.
    job->setAutoDelete(false);
    job->setKey(name);
    return job;
}

QCoro::Task<> run(QKeychain::Job* job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, QStringList knownKeys, CredentialNaming::Rule naming)
    : m_service(std::move(service))
    , m_naming(m_service, naming)
    , m_keys(std::move(knownKeys))
{}

// Has an effect when called before the first operation, as that operation uses the move up.
void KeychainCredentialStore::moveFormerEntries(CredentialNameMove move)
{
    m_move.emplace(std::move(move));
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    co_await settleFormerEntries();
    const QString name = m_naming.storedName(key);
    co_return co_await readEntry(name);
}

QCoro::Task<> KeychainCredentialStore::write(QString key, QString value)
{
    co_await settleFormerEntries();
    const QString name = m_naming.storedName(key);
    co_await writeEntry(name, value);
    // A key outside the known ones joins the list once written, so removeAll covers it for the
    // rest of the run.
    if (!m_keys.contains(key)) {
        m_keys.append(key);
    }
}

QCoro::Task<> KeychainCredentialStore::remove(QString key)
{
    co_await settleFormerEntries();
    const QString name = m_naming.storedName(key);
    co_await removeEntry(name);
}

QCoro::Task<> KeychainCredentialStore::removeAll()
{
    std::optional<CredentialStoreError> failure;
    // Loops over a copy, since a write during one of the waits may append to m_keys. A failing key
    // does not stop the others; the last failure is thrown at the end.
    for (const QString& key : QStringList(m_keys)) {
        try {
            co_await remove(key);
        } catch (const CredentialStoreError& error) {
            failure = error;
        }
    }
    if (failure) {
        throw *failure;
    }
}

QCoro::Task<> KeychainCredentialStore::settleFormerEntries()
{
    // Tried once a run: a move that failed is tried again at the next start.
    std::optional<CredentialNameMove> move = std::exchange(m_move, std::nullopt);
    // From the second operation on the move is already taken out, so this returns at once.
    if (!move || move->isSettled()) {
        co_return;
    }
    if (move->mayTakeFormerEntries()) {
        try {
            for (const QString& key : QStringList(m_keys)) {
                co_await moveFormerEntry(key);
            }
        } catch (const CredentialStoreError& error) {
            qWarning("Credentials left by an earlier version could not be moved: %s", error.what());
            co_return;
        }
    }
    // Also reached when the former entries may not be taken: the question is then closed for good.
    // A failed move returns above without settling.
    move->settle();
}

QCoro::Task<> KeychainCredentialStore::moveFormerEntry(QString key)
{
    const std::optional<QString> formerName = m_naming.formerName(key);
    if (!formerName) {
        co_return;
    }
    const std::optional<QString> former = co_await readEntry(*formerName);
    if (!former) {
        co_return;
    }
    const QString name = m_naming.storedName(key);
    const std::optional<QString> current = co_await readEntry(name);
    // With the former entry holding A: no current entry means A is copied and the former one
    // removed; a current A means just the removal; a current B leaves both. Copying comes before
    // removing, so a failed write leaves the former entry in place.
    if (!current) {
        co_await writeEntry(name, *former);
    } else if (*current != *former) {
        // The entry under the own name was written since; what holds another value under the former name now is
        // not known to be this program's.
        co_return;
    }
    // Also when a move that was cut short had already copied it.
    co_await removeEntry(*formerName);
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::readEntry(QString name)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, name);
    co_await run(job.get());
    // Tested before the general error check, since QtKeychain reports a missing entry as an error
    // too.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
    co_return job->textData();
}

QCoro::Task<> KeychainCredentialStore::writeEntry(QString name, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, name);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
}

QCoro::Task<> KeychainCredentialStore::removeEntry(QString name)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, name);
    co_await run(job.get());
    // An entry that is already gone counts as removed, so repeating a removal does no harm.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
}
