/*
 * Writes the texts for running in the background, and the desktop entry that starts the program at
 * login. Two addresses are compared in normalized form before a notice about another hub is given.
 * An Exec value passes through two layers in a fixed order: each word is quoted first, then the
 * joined line gets the format's string escapes.
 */
#include "desktop_presence_rules.h"

#include "hub_address.h"

#include <QUrl>

namespace DesktopPresenceRules {

QString trayToolTip(qint64 unreadCount)
{
    const QString name = QStringLiteral("Sarvento Access");
    // Zero and negative counts both give the bare name.
    if (unreadCount <= 0) {
        return name;
    }
    return name + QStringLiteral(" — %1 notifikasi belum dibaca").arg(unreadCount);
}

static bool sameHub(const QString& first, const QString& second)
{
    const QUrl a(HubAddress::normalize(first));
    const QUrl b(HubAddress::normalize(second));
    // Fills in the scheme's usual port, so an https address with ":443" equals the same one
    // without it.
    const auto port = [](const QUrl& url) { return url.port(url.scheme() == QLatin1String("http") ? 80 : 443); };
    return a.scheme() == b.scheme() && a.host() == b.host() && port(a) == port(b) && a.path() == b.path();
}

// What another start asked for comes from outside: the message shows a readable part of it.
static QString shownAddress(const QString& address)
{
    constexpr qsizetype longest = 200;
    // The ellipsis counts towards the limit: 201 characters become 199 plus the ellipsis.
    return address.size() <= longest ? address : address.left(longest - 1) + QChar(0x2026);
}

QString otherHubNotice(const QString& runningAddress, const QString& requestedAddress)
{
    if (requestedAddress.trimmed().isEmpty() || sameHub(runningAddress, requestedAddress)) {
        return {};
    }
    // Both addresses go into one arg() call, so a "%2" inside the first is not taken for a place
    // marker.
    return QStringLiteral("Sarvento Access sudah berjalan dengan hub %1. Untuk memakai %2, pilih \"Keluar\" lalu "
                          "jalankan lagi.")
        .arg(HubAddress::normalize(runningAddress), shownAddress(requestedAddress.trimmed()));
}

static QString quotedArgument(const QString& argument)
{
    // Every character that gets a backslash below is also in this list, so an escaped word always
    // ends up in quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped;
    // An empty argument must become "" or it would vanish from the command line.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        if (reserved.contains(c)) {
            needsQuotes = true;
        }
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            escaped += u'\\';
        }
        escaped += c;
        // A single percent sign starts a field code in Exec, so "50%" is written "50%%". This
        // alone needs no quotes.
        if (c == u'%') {
            escaped += u'%';
        }
    }
    if (!needsQuotes) {
        return escaped;
    }
    return u'"' + escaped + u'"';
}

// The string escapes of the desktop entry format, applied after the quoting.
static QString stringValue(const QString& text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QString desktopEntryExec(const QString& program, const QStringList& arguments)
{
    QStringList words{quotedArgument(program)};
    for (const QString& argument : arguments) {
        words.append(quotedArgument(argument));
    }
    // A reader undoes these escapes before the quoting, so they must come last: the argument $
    // becomes "\$" and then "\\$".
    return stringValue(words.join(u' '));
}

QString autostartEntry(const QString& program, const QStringList& arguments)
{
    // Keep this to one arg() call: a chained second one would also search the inserted Exec value,
    // where an argument "%1" stands as "%%1".
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.4\n"
                          "Name=Sarvento Access\n"
                          "Comment=Keep Sarvento hub notifications on the desktop from login\n"
                          "Comment[id]=Notifikasi hub Sarvento di desktop sejak masuk ke komputer\n"
                          "Exec=%1\n"
                          "Icon=sarvento-access\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"
                          "X-GNOME-UsesNotifications=true\n")
        .arg(desktopEntryExec(program, arguments));
}

} // namespace DesktopPresenceRules
