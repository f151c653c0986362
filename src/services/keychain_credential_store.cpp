/*
 * Keeps credentials in the system keychain, one QtKeychain job per operation. Each operation
 * builds its job with makeJob, awaits it in run and then reads the outcome from the job, turning
 * errors into CredentialStoreError. m_keys tracks what removeAll has to delete.
 */
#include "keychain_credential_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

struct JobDeleter
{
    // The coroutine resumes from the job's own finished signal, so the job may still be on the
    // call stack and must not be deleted directly.
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template<typename JobType>
using JobPtr = std::unique_ptr<JobType, JobDeleter>;

template<typename JobType>
JobPtr<JobType> makeJob(const QString& service, const QString& key)
{
    JobPtr<JobType> job(new JobType(service));
    // By default a job deletes itself when it finishes, but its error and text are read after
    // that; the JobPtr owns it instead.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> run(QKeychain::Job* job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, QStringList knownKeys)
    : m_service(std::move(service))
    , m_keys(std::move(knownKeys))
{}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    // A missing entry is an ordinary answer, kept apart from a stored empty text.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
    co_return job->textData();
}

QCoro::Task<> KeychainCredentialStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
    if (!m_keys.contains(key)) {
        m_keys.append(key);
    }
}

QCoro::Task<> KeychainCredentialStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    // Deleting an absent entry counts as success, so removeAll can go through keys that were never
    // written.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw CredentialStoreError(job->errorString().toStdString());
    }
}

QCoro::Task<> KeychainCredentialStore::removeAll()
{
    std::optional<CredentialStoreError> failure;
    // Loops over a copy, since a write that runs during an await may append to m_keys. One failure
    // does not stop the rest; the last one is thrown at the end.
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
