/*
 * Keeps credentials in a map and fails on request. Each store operation logs its call before it
 * checks its failure switch, so a refused call still appears in the log but leaves the entries as
 * they were. The clock notes the full pause before it waits a tenth of it.
 */
#include "test_credential_stores.h"

#include <QCoro/QCoroTimer>

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    calls.append(QStringLiteral("read:") + key);
    if (failReads) {
        throw CredentialStoreError("read failed");
    }
    // Tells a missing key from one stored with an empty value.
    if (!entries.contains(key)) {
        co_return std::nullopt;
    }
    co_return entries.value(key);
}

QCoro::Task<> MemoryCredentialStore::write(QString key, QString value)
{
    calls.append(QStringLiteral("write:") + key);
    if (failingWrites > 0) {
        // Uses up one failure: with failingWrites at 2, two writes throw and the third stores its
        // value.
        --failingWrites;
        throw CredentialStoreError("write failed");
    }
    entries.insert(key, value);
    co_return;
}

QCoro::Task<> MemoryCredentialStore::remove(QString key)
{
    calls.append(QStringLiteral("remove:") + key);
    if (failRemoves) {
        throw CredentialStoreError("remove failed");
    }
    entries.remove(key);
    co_return;
}

QCoro::Task<> MemoryCredentialStore::removeAll()
{
    calls.append(QStringLiteral("removeAll"));
    if (failRemoveAll) {
        throw CredentialStoreError("remove all failed");
    }
    entries.clear();
    co_return;
}

QCoro::Task<> RecordingClock::sleep(std::chrono::milliseconds duration)
{
    pauses.append(duration);
    co_await QCoro::sleepFor(duration / 10);
}
