// CredentialStore on QtKeychain: the Secret Service on Linux, Credential Manager on Windows.
#pragma once

#include "credential_name_move.h"
#include "credential_naming.h"
#include "credential_store.h"

#include <QStringList>

#include <optional>

class KeychainCredentialStore : public CredentialStore
{
public:
    // The store has no listing, so removeAll deletes the keys named here and those written since. The service is the
    // program's name; entries are named by the rule.
    KeychainCredentialStore(QString service, QStringList knownKeys,
                            CredentialNaming::Rule naming = CredentialNaming::platformRule());

    // Before its first operation the store moves what an earlier version left of the known keys under their former
    // names, when the move allows it. Nothing under a former name is ever read, written or deleted otherwise.
    void moveFormerEntries(CredentialNameMove move);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> removeAll() override;

private:
    QCoro::Task<> settleFormerEntries();
    QCoro::Task<> moveFormerEntry(QString key);
    QCoro::Task<std::optional<QString>> readEntry(QString name);
    QCoro::Task<> writeEntry(QString name, QString value);
    QCoro::Task<> removeEntry(QString name);

    QString m_service;
    CredentialNaming m_naming;
    QStringList m_keys;
    std::optional<CredentialNameMove> m_move;
};
