/*
 * Supplies the navigation's tab records and converts between tabs and positions. A tab's enum
 * value is used directly as its index, so the enum, the record list and tabCount must change
 * together.
 */
#include "session/shell_rules.h"

namespace ShellRules {

const QList<ShellTabRecord>& tabs()
{
    // Built on the first call and kept, so the references that tabs() and tab() return stay valid
    // between calls.
    static const QList<ShellTabRecord> records{
        {ShellTab::Home, QStringLiteral("Beranda"), Icon::house},
        {ShellTab::Apps, QStringLiteral("Aplikasi"), Icon::appsGrid},
        {ShellTab::Activity, QStringLiteral("Aktivitas"), Icon::clipboard},
        {ShellTab::Info, QStringLiteral("Info"), Icon::megaphone, true},
        {ShellTab::Profile, QStringLiteral("Profil"), Icon::account},
    };
    return records;
}

const ShellTabRecord& tab(ShellTab tab)
{
    return tabs()[indexOf(tab)];
}

std::optional<ShellTab> tabAt(int index)
{
    // Checked before the cast, which would turn 5 or -1 into a ShellTab without a record.
    if (index < 0 || index >= tabCount) {
        return std::nullopt;
    }
    return ShellTab(index);
}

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
