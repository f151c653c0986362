/*
 * Carries out one command and turns its outcome into an exit code: 0 after printing the result on
 * standard output, 1 after commandFailure() has put the reason on standard error. run() picks the
 * method by the command's name, and that name is also the parser option that holds the command's
 * main value. The methods work through the HubContext: faults and notifications are handed over
 * with it or its database, and a QR value is signed for a row that must already exist there. Input
 * is checked before anything is added, so a refused command adds nothing.
 */
#include "hub_admin.h"

#include "attendance_qr.h"
#include "fault_queue.h"
#include "hub_context.h"
#include "notification_api.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace {

const QString notifyCommand = QStringLiteral("notify");
const QString injectFaultCommand = QStringLiteral("inject-fault");
const QString clearFaultsCommand = QStringLiteral("clear-faults");
const QString meetingQrCommand = QStringLiteral("meeting-qr");
const QString sessionQrCommand = QStringLiteral("session-qr");

struct QrKind
{
    QString command;
    QString kind;
    QString table;
    QString noun;
    // Where the demo keeps the one whose attendance is open around the hub's start ("now").
    QString nowKey;
};

// The table name is pasted into the SQL text in printQr(), since a table cannot be a bound value,
// so it must stay a constant from this list and never come from the command line.
const QrKind qrKinds[] = {
    {meetingQrCommand, QStringLiteral("meeting"), QStringLiteral("meetings"), QStringLiteral("meeting"),
     QStringLiteral("demo_now_meeting")},
    {sessionQrCommand, QStringLiteral("session"), QStringLiteral("class_sessions"), QStringLiteral("class session"),
     QStringLiteral("demo_now_session")},
};

} // namespace

int commandFailure(const QString& message)
{
    std::fprintf(stderr, "sarvento_hub: %s\n", qUtf8Printable(message));
    return 1;
}

HubAdmin::HubAdmin(HubContext& context)
    : m_context(context)
{}

QStringList HubAdmin::commands()
{
    return {notifyCommand, injectFaultCommand, clearFaultsCommand, meetingQrCommand, sessionQrCommand};
}

int HubAdmin::run(const QString& command, const QCommandLineParser& parser)
{
    if (command == notifyCommand) {
        return notify(parser);
    }
    if (command == injectFaultCommand) {
        return injectFault(parser);
    }
    if (command == clearFaultsCommand) {
        return clearFaults();
    }
    // The command's name doubles as its option name, so parser.value(command) is the id the user
    // typed, or "now".
    if (command == meetingQrCommand || command == sessionQrCommand) {
        return printQr(command, parser.value(command));
    }
    return commandFailure(QStringLiteral("unknown command --%1").arg(command));
}

int HubAdmin::notify(const QCommandLineParser& parser)
{
    const QString identifier = parser.value(notifyCommand);
    const std::optional<HubAccount> account = m_context.db().accountByIdentifier(identifier);
    if (!account) {
        return commandFailure(QStringLiteral("no account %1").arg(identifier));
    }
    NotificationDraft draft;
    draft.title = parser.value(QStringLiteral("title"));
    draft.message = parser.value(QStringLiteral("message"));
    draft.actionUrl = parser.value(QStringLiteral("url"));
    draft.priority = parser.value(QStringLiteral("priority"));
    draft.sourceApp = QStringLiteral("hub");
    draft.sourceType = QStringLiteral("admin_message");
    // One of the two texts is enough, and a text of spaces counts as missing. An unknown account
    // is reported before this check.
    if (draft.title.trimmed().isEmpty() && draft.message.trimmed().isEmpty()) {
        return commandFailure(QStringLiteral("give --title or --message"));
    }
    const qint64 id = addNotification(m_context, account->id, draft);
    std::printf("notification %lld added for %s\n", static_cast<long long>(id), qUtf8Printable(account->email));
    return 0;
}

int HubAdmin::injectFault(const QCommandLineParser& parser)
{
    const std::optional<FaultQueue::Mode> mode = FaultQueue::modeFromName(parser.value(injectFaultCommand));
    bool countOk = false;
    // A text that is not a number leaves countOk false, so "abc", "0" and "-2" are all refused
    // below.
    const int count = parser.value(QStringLiteral("count")).toInt(&countOk);
    if (!mode || !countOk || count < 1) {
        return commandFailure(
            QStringLiteral("--inject-fault takes 503, hang, drop or late, and --count a positive number"));
    }
    FaultQueue::add(m_context.db(), *mode, parser.value(QStringLiteral("fault-path")), count);
    std::printf("fault queued\n");
    return 0;
}

int HubAdmin::clearFaults()
{
    FaultQueue::clear(m_context.db());
    std::printf("faults cleared\n");
    return 0;
}

int HubAdmin::printQr(const QString& command, const QString& id)
{
    // The result is used without a check against the end of the list, so printQr() may only be
    // called with a command that has an entry in qrKinds, as run() does.
    const QrKind* qr = std::find_if(std::cbegin(qrKinds), std::cend(qrKinds),
                                    [&](const QrKind& candidate) { return candidate.command == command; });
    bool ok = false;
    // With "now" the id comes from the stored meta value: if demo_now_meeting holds "12", number
    // becomes 12 and meeting 12 is looked up. When nothing usable is stored the conversion fails,
    // and the refusal names "now" as it was typed.
    const QString chosen = id == QLatin1String("now") ? m_context.db().meta(qr->nowKey) : id;
    const qint64 number = chosen.toLongLong(&ok);
    if (!ok || number < 1 ||
        m_context.db().value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(qr->table), {number}).toInt() ==
            0) {
        return commandFailure(QStringLiteral("no %1 %2").arg(qr->noun, id));
    }
    std::printf("%s\n", qUtf8Printable(AttendanceQr::issue(m_context, qr->kind, number, m_context.clock().now())));
    return 0;
}
