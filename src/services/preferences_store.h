// The program's small persistent preferences, such as the desktop poller's cursor.
#pragma once

#include <QString>

#include <optional>

class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<qint64> readInt(const QString& key) const = 0;
    virtual bool contains(const QString& key) const = 0;
    virtual void writeInt(const QString& key, qint64 value) = 0;
};

// Preferences in the program's settings file (QSettings); only the given group is used.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    // An empty file name means the program's own settings file.
    explicit SettingsPreferencesStore(QString fileName = QString());

    std::optional<qint64> readInt(const QString& key) const override;
    bool contains(const QString& key) const override;
    void writeInt(const QString& key, qint64 value) override;

private:
    QString m_fileName;
};
