// Counts failed attempts per key over a sliding window, in a table of bounded size.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class AttemptLimiter
{
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    AttemptLimiter(int limit, qint64 windowMs, qsizetype capacity, Clock clock = {});

    // Counts an attempt for the key, up front so that attempts running at the same time count too;
    // false, counting nothing, when the key is at its limit or the table has no room for a new key.
    bool tryAttempt(const QString& key);
    // The attempt succeeded: the key starts afresh.
    void clear(const QString& key);

    qsizetype size() const { return m_attempts.size(); }

private:
    void forgetExpired(qint64 now);

    int m_limit;
    qint64 m_windowMs;
    qsizetype m_capacity;
    Clock m_clock;
    QHash<QString, QList<qint64>> m_attempts;
};
