// The platform's protected per-user store for secrets such as the session token.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

class CredentialStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // Each operation throws CredentialStoreError when the platform store fails. A key that
    // does not exist reads as nothing and deletes without error.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
    virtual QCoro::Task<> removeAll() = 0;
};
