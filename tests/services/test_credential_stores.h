// A credential store held in memory that can be told to fail, for the token rules.
#pragma once

#include "clock.h"
#include "credential_store.h"

#include <QMap>
#include <QStringList>

#include <chrono>

class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> removeAll() override;

    QMap<QString, QString> entries;
    // Every call in order: "read:key", "write:key", "remove:key", "removeAll".
    QStringList calls;
    bool failReads = false;
    int failingWrites = 0; // the next this many writes fail
    bool failRemoves = false;
    bool failRemoveAll = false;
};

// A clock that records the pauses asked of it and then pauses for real, one tenth as long.
class RecordingClock : public Clock
{
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    QList<std::chrono::milliseconds> pauses;
};
