/*
 * Pure functions of their argument: -1 gives no badge, 99 gives "99", and 960 is the first width
 * with the side rail.
 */
#include "shell_rules.h"

namespace ShellRules {

QString unreadBadgeText(qint64 count)
{
    if (count <= 0) {
        return {};
    }
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

bool usesSideRail(int logicalWidth)
{
    return logicalWidth >= sideRailMinimumWidth;
}

} // namespace ShellRules
