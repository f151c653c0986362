// Runs sarvento_hub on a free loopback port with a fresh data folder for the length of a test.
#pragma once

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

class HubProcess
{
public:
    HubProcess();
    ~HubProcess();

    // Starts the hub; false when it did not come up.
    bool start();
    QString baseUrl() const { return m_baseUrl; }
    // The demo password of an account, by its e-mail address.
    QString password(const QString& email) const { return m_passwords.value(email); }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_baseUrl;
    QMap<QString, QString> m_passwords;
};
