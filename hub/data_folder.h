// The hub's data folder: marked as the hub's own when the hub makes it, so that a reset removes only
// what the hub put there.
#pragma once

#include <QString>

namespace DataFolder {

// Marks a new or empty folder (or one that already holds the hub's database) as the hub's.
void claim(const QString& directory);
// Removes the hub's own files; a folder the hub did not make is refused. The reason when it refused.
QString reset(const QString& directory);

} // namespace DataFolder
