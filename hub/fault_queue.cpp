/*
 * Keeps a queue of faults in the injected_faults table, not in memory. Rows go in with a path
 * prefix and a use count, and take spends one use of the matching row with the lowest id. Modes
 * are stored as text, so modeFromName must know each name that add writes.
 */
#include "fault_queue.h"

#include "hub_database.h"

namespace FaultQueue {

std::optional<Mode> modeFromName(const QString& name)
{
    if (name == QLatin1String("503")) {
        return Mode::Unavailable;
    }
    if (name == QLatin1String("hang")) {
        return Mode::Hang;
    }
    if (name == QLatin1String("drop")) {
        return Mode::Drop;
    }
    if (name == QLatin1String("late")) {
        return Mode::Late;
    }
    return std::nullopt;
}

void add(const HubDatabase& database, Mode mode, const QString& pathPrefix, int count)
{
    // Drop is the fallback, so a new Mode not listed here would be stored as "drop".
    const QString name = mode == Mode::Unavailable ? QStringLiteral("503")
                         : mode == Mode::Hang      ? QStringLiteral("hang")
                         : mode == Mode::Late      ? QStringLiteral("late")
                                                   : QStringLiteral("drop");
    database.insert(QStringLiteral("INSERT INTO injected_faults (path_prefix, mode, remaining) VALUES (?, ?, ?)"),
                    {pathPrefix, name, count});
}

void clear(const HubDatabase& database)
{
    database.exec(QStringLiteral("DELETE FROM injected_faults"), {});
}

std::optional<Mode> take(const HubDatabase& database, const QString& path)
{
    // The prefix is compared as text, never as a pattern.
    const std::optional<QVariantMap> fault =
        database.row(QStringLiteral("SELECT id, mode FROM injected_faults WHERE remaining > 0 "
                                    "AND substr(?, 1, length(path_prefix)) = path_prefix ORDER BY id LIMIT 1"),
                     {path});
    if (!fault) {
        return std::nullopt;
    }
    // A row added with count 2 answers two matching calls; at 0 the query skips it, though it
    // stays until clear, and the next matching id takes over.
    database.exec(QStringLiteral("UPDATE injected_faults SET remaining = remaining - 1 WHERE id = ?"),
                  {fault->value(QStringLiteral("id"))});
    return modeFromName(fault->value(QStringLiteral("mode")).toString());
}

} // namespace FaultQueue
