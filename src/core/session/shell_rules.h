// The main shell's tabs and small rules: what each tab shows in the navigation, the unread badge
// text and which navigation control a width gets.
#pragma once

#include "icon.h"

#include <QList>
#include <QString>

#include <optional>

enum class ShellTab
{
    Home,
    Apps,
    Activity,
    Info,
    Profile,
};

struct ShellTabRecord
{
    ShellTab tab;
    QString label;
    Icon icon;
    // Whether the bottom bar shows the unread badge on it.
    bool showsUnreadBadge = false;
};

namespace ShellRules {

constexpr int sideRailMinimumWidth = 960;
constexpr int tabCount = 5;

// Every tab, in the order the navigation shows them.
const QList<ShellTabRecord>& tabs();
const ShellTabRecord& tab(ShellTab tab);
// The tab at a navigation position, or nothing outside 0 to 4.
std::optional<ShellTab> tabAt(int index);
inline int indexOf(ShellTab tab)
{
    return int(tab);
}

// Empty for no unread notifications, the count up to 99, "99+" from 100.
QString unreadBadgeText(qint64 count);
bool usesSideRail(int logicalWidth);

} // namespace ShellRules
