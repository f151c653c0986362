// The texts of the program's life in the background: the notification-area icon's tip, what the running
// window says when a second start asks for another hub, and the autostart desktop entry.
#pragma once

#include <QString>
#include <QStringList>

namespace DesktopPresenceRules {

// The program's name, and the unread count while there is one.
QString trayToolTip(qint64 unreadCount);

// Empty when the second start asked for no hub or for the one in use; otherwise what the running window says.
QString otherHubNotice(const QString& runningAddress, const QString& requestedAddress);

// An Exec value running the program with the arguments, each quoted where the desktop entry format asks
// and written with the format's string escapes.
QString desktopEntryExec(const QString& program, const QStringList& arguments);

// The whole autostart entry that starts the program with the arguments at login.
QString autostartEntry(const QString& program, const QStringList& arguments);

} // namespace DesktopPresenceRules
