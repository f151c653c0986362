// CredentialStore on QtKeychain: the Secret Service on Linux, Credential Manager on Windows.
#pragma once

#include "credential_store.h"

#include <QStringList>

class KeychainCredentialStore : public CredentialStore
{
public:
    // The store has no listing, so removeAll deletes the keys named here and those written since.
    KeychainCredentialStore(QString service, QStringList knownKeys);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> removeAll() override;

private:
    QString m_service;
    QStringList m_keys;
};
