// The hub's data folder: marked as the hub's own when the hub makes it, so that a reset removes only
// what the hub put there and the admin commands touch nothing else.
#pragma once

#include <QString>

namespace DataFolder {

// Marks a new or empty folder (or one that holds only the hub's own files, or its database) as the hub's.
void claim(const QString& directory);
// Whether the hub may make its data here: a folder that does not exist yet, an empty one, or one that
// holds only the hub's own files or is the hub's already. The reason when it may not.
QString problemToMake(const QString& directory);
// Whether the folder is an existing data folder of the hub: marked as the hub's and holding its
// database. The reason when it is not; nothing is created either way.
QString problemToUse(const QString& directory);
// Removes the hub's own files but its mark; a folder the hub did not make is refused. The reason when it
// refused.
QString reset(const QString& directory);

} // namespace DataFolder
