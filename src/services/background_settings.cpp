/*
 * Stores two yes-or-no choices in QSettings and brings the autostart entry in line with one of
 * them. All functions share one static environment, so configure has to run before the answers
 * reflect the real desktop. Until then there is no notification area and no autostart entry.
 */
#include "background_settings.h"

#include "autostart_entry.h"

#include <QSettings>

#include <memory>

namespace {

BackgroundSettings::Environment& environment()
{
    static BackgroundSettings::Environment current;
    return current;
}

// Opens a new QSettings for each access, so a changed settingsFile counts from the next read or
// write.
std::unique_ptr<QSettings> settings()
{
    const QString& file = environment().settingsFile;
    return file.isEmpty() ? std::make_unique<QSettings>() : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

bool read(const QString& key)
{
    return settings()->value(key, false).toBool();
}

void write(const QString& key, bool value)
{
    auto store = settings();
    store->setValue(key, value);
    store->sync();
}

} // namespace

// The parameter hides the helper of the same name, hence the leading :: in the body.
void BackgroundSettings::configure(Environment environment)
{
    ::environment() = std::move(environment);
}

bool BackgroundSettings::hasNotificationArea()
{
    // Calling an empty std::function throws, so it is tested first; unset counts as no
    // notification area.
    return environment().hasNotificationArea && environment().hasNotificationArea();
}

bool BackgroundSettings::canStartAtLogin()
{
    return environment().autostart != nullptr;
}

bool BackgroundSettings::keepRunningChosen()
{
    return read(keepRunningKey);
}

bool BackgroundSettings::keepsRunningWhenClosed()
{
    return keepRunningChosen() && hasNotificationArea();
}

void BackgroundSettings::setKeepRunningWhenClosed(bool keep)
{
    write(keepRunningKey, keep);
}

bool BackgroundSettings::startsAtLogin()
{
    return read(startAtLoginKey);
}

std::optional<QString> BackgroundSettings::setStartAtLogin(bool start)
{
    AutostartEntry* entry = environment().autostart;
    if (!entry) {
        return QStringLiteral("Mulai otomatis tidak tersedia di komputer ini.");
    }
    // The entry changes first and the choice is written only after that succeeded, so a failure
    // leaves the stored choice as it was.
    if (const std::optional<QString> problem = start ? entry->install() : entry->remove()) {
        return problem;
    }
    write(startAtLoginKey, start);
    return std::nullopt;
}

void BackgroundSettings::refreshAutostart()
{
    AutostartEntry* entry = environment().autostart;
    if (entry && startsAtLogin()) {
        if (const std::optional<QString> problem = entry->install()) {
            qWarning("%s", qUtf8Printable(*problem));
        }
    }
}
