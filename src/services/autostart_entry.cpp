/*
 * Keeps one desktop entry file in step with the program path and the start arguments. Both are
 * fixed at construction, and the three operations work on the same filePath(). Failures come back
 * as text for the user, and nullopt means success.
 */
#include "autostart_entry.h"

#include "desktop_presence_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

XdgAutostartEntry::XdgAutostartEntry(QString folder, QString program)
    : m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                      QStringLiteral("/autostart")
                                : std::move(folder))
    , m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
{}

QString XdgAutostartEntry::filePath() const
{
    return m_folder + QStringLiteral("/sarvento-access.desktop");
}

bool XdgAutostartEntry::isInstalled() const
{
    return QFile::exists(filePath());
}

std::optional<QString> XdgAutostartEntry::install()
{
    const QByteArray contents = DesktopPresenceRules::autostartEntry(m_program, arguments()).toUtf8();
    QFile current(filePath());
    // An entry that already has these exact bytes is left untouched, so calling install again
    // writes nothing.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == contents) {
        return std::nullopt;
    }
    current.close();
    if (!QDir().mkpath(m_folder)) {
        return QStringLiteral("Folder %1 tidak dapat dibuat.").arg(m_folder);
    }
    QSaveFile file(filePath());
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed or
    // short write leaves the previous entry whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        return QStringLiteral("Entri mulai otomatis tidak dapat ditulis: %1").arg(file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> XdgAutostartEntry::remove()
{
    QFile file(filePath());
    // The exists test makes a missing entry a success; remove() alone would report it as an error.
    if (file.exists() && !file.remove()) {
        return QStringLiteral("Entri mulai otomatis tidak dapat dihapus: %1").arg(file.errorString());
    }
    return std::nullopt;
}
