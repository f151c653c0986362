// Runs sarvento_hub on a free loopback port with a fresh data folder for the length of a test.
#pragma once

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class HubProcess
{
public:
    HubProcess();
    ~HubProcess();

    // Starts the hub with extra command-line options; false when it did not come up.
    bool start(const QStringList& options = {});
    void stop();
    // Stops and starts again over the same data folder and options.
    bool restart();
    QString baseUrl() const { return m_baseUrl; }
    qint64 processId() const { return m_process.processId(); }
    QString dataPath() const { return m_data.path(); }
    // The demo password of an account, by its e-mail address.
    QString password(const QString& email) const { return m_passwords.value(email); }
    // Runs an admin command over the same data folder; its standard output, or empty on failure.
    QString admin(const QStringList& arguments) const;

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QStringList m_options;
    QString m_baseUrl;
    QMap<QString, QString> m_passwords;
    // Under Wine: the launcher's id of the hub it started for us.
    std::optional<int> m_launched;
};
