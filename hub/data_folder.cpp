/*
 * Decides from the names found in a folder whether the hub may fill it, use it or empty it, and
 * leaves a marker file in folders it takes over. claim and problemToMake share one test built from
 * isHubs and holdsOnlyOwnFiles, while problemToUse asks for both marker and database. The two
 * problem functions and reset return an empty string when nothing stands in the way, otherwise a
 * sentence for the user.
 */
#include "data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

QStringList entriesOf(const QDir& folder)
{
    // Hidden and system entries count too; otherwise a folder holding just someone else's dot file
    // would pass for empty.
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Nothing in it, or only what the hub itself writes (a key put there in advance, say).
bool holdsOnlyOwnFiles(const QDir& folder)
{
    const QStringList entries = entriesOf(folder);
    // An empty folder passes, as all_of is true when there is nothing to check.
    return std::all_of(entries.cbegin(), entries.cend(),
                       [](const QString& name) { return ownFiles.contains(name) || name == ownFolder; });
}

// Marked, or holding the database of a hub from before folders were marked.
bool isHubs(const QDir& folder)
{
    return folder.exists(marker) || folder.exists(database);
}

} // namespace

void claim(const QString& directory)
{
    const QDir folder(directory);
    if (folder.exists(marker) || !(isHubs(folder) || holdsOnlyOwnFiles(folder))) {
        return;
    }
    QFile file(folder.filePath(marker));
    // The folder must exist by now: opening the file does not create it, and a failed open leaves
    // the folder unmarked without a word.
    if (file.open(QIODevice::WriteOnly)) {
        file.write("This folder holds the data of sarvento_hub; --reset removes only the hub's own files.\n");
    }
}

QString problemToMake(const QString& directory)
{
    const QFileInfo info(directory);
    if (!info.exists()) {
        return {};
    }
    if (!info.isDir()) {
        return QStringLiteral("%1 is a file, not a folder").arg(directory);
    }
    const QDir folder(directory);
    if (isHubs(folder) || holdsOnlyOwnFiles(folder)) {
        return {};
    }
    return QStringLiteral("refusing to use %1: it holds files that are not sarvento_hub's; give a new or empty folder")
        .arg(directory);
}

QString problemToUse(const QString& directory)
{
    const QFileInfo info(directory);
    if (!info.isDir()) {
        return QStringLiteral("no data folder %1: start sarvento_hub with --data %1 first").arg(directory);
    }
    const QDir folder(directory);
    // A marked folder without a database, as reset leaves it, gets past this check and receives
    // the next message.
    if (!folder.exists(marker)) {
        return QStringLiteral("%1 is not a data folder of sarvento_hub (it has no %2)").arg(directory, marker);
    }
    if (!folder.exists(database)) {
        return QStringLiteral("%1 holds no hub data: start sarvento_hub with --data %1 first").arg(directory);
    }
    return {};
}

QString reset(const QString& directory)
{
    QDir folder(directory);
    if (!folder.exists() || entriesOf(folder).isEmpty()) {
        return {};
    }
    // A folder with just a key put in beforehand has neither marker nor database, so it is refused
    // here although problemToMake accepts it.
    if (!isHubs(folder)) {
        return QStringLiteral("refusing to reset %1: sarvento_hub did not make this folder").arg(directory);
    }
    // The mark stays: the folder is still the hub's, to be seeded anew.
    for (const QString& name : ownFiles) {
        // The first failure ends the reset, with the files before it in the list already gone.
        if (name != marker && folder.exists(name) && !folder.remove(name)) {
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
