/*
 * Keeps the times of recent attempts per key and refuses a key that has reached its limit within
 * the window. Times are appended in clock order, so the last one is the newest.
 */
#include "attempt_limiter.h"

#include <QDeadlineTimer>

AttemptLimiter::AttemptLimiter(int limit, qint64 windowMs, qsizetype capacity, Clock clock)
    : m_limit(limit)
    , m_windowMs(windowMs)
    , m_capacity(capacity)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDeadlineTimer::current().deadline(); }))
{}

bool AttemptLimiter::tryAttempt(const QString& key)
{
    const qint64 now = m_clock();
    auto found = m_attempts.find(key);
    if (found == m_attempts.end()) {
        // Only a new key needs room. Expired keys are dropped just when the table is full, which
        // spares the other calls a full scan.
        if (m_attempts.size() >= m_capacity) {
            forgetExpired(now);
            if (m_attempts.size() >= m_capacity) {
                return false;
            }
        }
        found = m_attempts.insert(key, {});
    }
    QList<qint64>& times = found.value();
    times.removeIf([&](qint64 at) { return now - at >= m_windowMs; });
    if (times.size() >= m_limit) {
        return false;
    }
    times.append(now);
    return true;
}

void AttemptLimiter::clear(const QString& key)
{
    m_attempts.remove(key);
}

void AttemptLimiter::forgetExpired(qint64 now)
{
    m_attempts.removeIf([&](const QHash<QString, QList<qint64>>::iterator& entry) {
        return entry.value().isEmpty() || now - entry.value().last() >= m_windowMs;
    });
}
