/*
 * Stores integer preferences through QSettings, opening a new settings object for each call
 * instead of keeping one.
 */
#include "preferences_store.h"

#include <QSettings>

#include <memory>

namespace {

// Prefixed to each key: "cursor" is stored as "preferences/cursor".
const QLatin1String group("preferences/");

std::unique_ptr<QSettings> open(const QString& fileName)
{
    return fileName.isEmpty() ? std::make_unique<QSettings>()
                              : std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

} // namespace

SettingsPreferencesStore::SettingsPreferencesStore(QString fileName)
    : m_fileName(std::move(fileName))
{}

std::optional<qint64> SettingsPreferencesStore::readInt(const QString& key) const
{
    const QVariant value = open(m_fileName)->value(group + key);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // An INI file hands values back as text: "42" reads as 42, while "abc" or a missing key gives
    // nothing.
    return value.isValid() && ok ? std::optional<qint64>(number) : std::nullopt;
}

bool SettingsPreferencesStore::contains(const QString& key) const
{
    return open(m_fileName)->contains(group + key);
}

void SettingsPreferencesStore::writeInt(const QString& key, qint64 value)
{
    auto settings = open(m_fileName);
    settings->setValue(group + key, value);
    settings->sync();
}
