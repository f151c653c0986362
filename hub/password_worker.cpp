#include "password_worker.h"

#include "password_hash.h"

#include <QMetaObject>
#include <QObject>

PasswordWorker::PasswordWorker()
{
    // Hashing is bound by the processor: more threads than cores only make every check slower.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

PasswordWorker::~PasswordWorker()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QString PasswordWorker::dummyHash()
{
    std::call_once(m_dummyOnce, [this] { m_dummyHash = PasswordHash::make(PasswordHash::randomToken()); });
    return m_dummyHash;
}

void PasswordWorker::check(QObject* context, QString password, QString storedHash, QString replacement,
                           std::function<void(Outcome)> done)
{
    m_pool.start([this, context, password = std::move(password), storedHash = std::move(storedHash),
                  replacement = std::move(replacement), done = std::move(done)]() mutable {
        Outcome outcome;
        if (storedHash.isEmpty()) {
            PasswordHash::verify(password, dummyHash());
        } else {
            outcome.matches = PasswordHash::verify(password, storedHash);
        }
        if (outcome.matches && !replacement.isEmpty()) {
            outcome.replacementHash = PasswordHash::make(replacement);
        }
        // The context outlives this pool (the pool waits in its destructor), so the pointer is still
        // the object it was; a queued call to it is dropped if it goes away before the call runs.
        QMetaObject::invokeMethod(
            context, [done = std::move(done), outcome = std::move(outcome)] { done(outcome); }, Qt::QueuedConnection);
    });
}
