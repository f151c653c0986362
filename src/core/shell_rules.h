// The main shell's small rules: the unread badge text and which navigation control a width gets.
#pragma once

#include <QString>

namespace ShellRules {

constexpr int sideRailMinimumWidth = 960;
constexpr int tabCount = 5;

// Empty for no unread notifications, the count up to 99, "99+" from 100.
QString unreadBadgeText(qint64 count);
bool usesSideRail(int logicalWidth);

} // namespace ShellRules
