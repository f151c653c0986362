#include "data_folder.h"

#include <QDir>
#include <QFile>

namespace DataFolder {

namespace {

const QString marker = QStringLiteral(".sarvento-hub");
const QString database = QStringLiteral("hub.sqlite");

// Everything the hub writes into its folder.
const QStringList ownFiles{database,
                           QStringLiteral("hub.sqlite-wal"),
                           QStringLiteral("hub.sqlite-shm"),
                           QStringLiteral("hub.sqlite-journal"),
                           QStringLiteral("secret.key"),
                           QStringLiteral("demo-accounts.txt"),
                           marker};
const QString ownFolder = QStringLiteral("files");

bool isEmpty(const QDir& folder)
{
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

void claim(const QString& directory)
{
    const QDir folder(directory);
    if (folder.exists(marker) || !(isEmpty(folder) || folder.exists(database))) {
        return;
    }
    QFile file(folder.filePath(marker));
    if (file.open(QIODevice::WriteOnly)) {
        file.write("This folder holds the data of sarvento_hub; --reset removes only the hub's own files.\n");
    }
}

QString reset(const QString& directory)
{
    QDir folder(directory);
    if (!folder.exists() || isEmpty(folder)) {
        return {};
    }
    if (!folder.exists(marker) && !folder.exists(database)) {
        return QStringLiteral("refusing to reset %1: sarvento_hub did not make this folder").arg(directory);
    }
    for (const QString& name : ownFiles) {
        if (folder.exists(name) && !folder.remove(name)) {
            return QStringLiteral("cannot remove %1").arg(folder.filePath(name));
        }
    }
    QDir files(folder.filePath(ownFolder));
    if (files.exists() && !files.removeRecursively()) {
        return QStringLiteral("cannot remove %1").arg(files.path());
    }
    return {};
}

} // namespace DataFolder
