/*
 * Runs the hub as a command line program in one of three ways: an admin command on existing data,
 * a listing of the demo accounts, or the server itself. The branches are tried in that order, and
 * openData readies the folder for whichever is taken. For the server, settings are collected and
 * checked first and the port is opened last, so a bad option ends the program before a client can
 * connect. Failures leave main through commandFailure, whose result is the exit code.
 */
#include "data_folder.h"
#include "hub_admin.h"
#include "hub_database.h"
#include "hub_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Copies the listing file from the data folder to standard output as it stands and returns exit
// code 0. A listing that cannot be opened is a failure that names the folder.
int printAccounts(const HubDatabase& database)
{
    QFile listing(database.demoAccountsPath());
    if (!listing.open(QIODevice::ReadOnly)) {
        return commandFailure(QStringLiteral("no demo account list in %1").arg(database.dataDirectory()));
    }
    std::fputs(listing.readAll().constData(), stdout);
    return 0;
}

// The first admin command on the command line, if any.
QString adminCommandOf(const QCommandLineParser& parser)
{
    // The order of HubAdmin::commands() decides, not the order typed: with two commands given, the
    // one listed first there runs and the other is ignored.
    for (const QString& command : HubAdmin::commands()) {
        if (parser.isSet(command)) {
            return command;
        }
    }
    return {};
}

// Opens the hub's database and its signing key, made with the database so that a folder is whole from its
// first use; the reason when either cannot be used.
QString openData(HubDatabase& database)
{
    // The key is checked before the database is opened, so a folder with an unusable key is
    // refused while its database is still untouched.
    if (QString problem = secretProblem(database.dataDirectory()); !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = database.open(); !problem.isEmpty()) {
        return problem;
    }
    // Called for its effect on the folder, so the result is dropped here. The admin branch of main
    // calls it again to get the key for its context.
    loadOrCreateSecret(database.dataDirectory());
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Has to come before the default data folder is looked up below, because Qt builds
    // AppDataLocation from the application name.
    QCoreApplication::setApplicationName(QStringLiteral("sarvento_hub"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

#ifdef Q_OS_UNIX
    // The database, its journal, the key and the uploads are the hub's alone.
    ::umask(0077);
#endif
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Substitute Sarvento hub with demo data."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QString dataDefault = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An option with a default returns that text from value() even when it was not given, while
    // isSet() is true only when it was typed. Hence numbers are read with value() and switches and
    // commands are tested with isSet().
    parser.addOptions({
        {QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("dir"), dataDefault},
        {QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"),
         QStringLiteral("127.0.0.1")},
        {QStringLiteral("port"), QStringLiteral("Port (0 picks a free one)."), QStringLiteral("port"),
         QStringLiteral("8787")},
        {QStringLiteral("reset"), QStringLiteral("Delete the data and seed it anew.")},
        {QStringLiteral("accounts"), QStringLiteral("Print the demo accounts and their passwords, then quit.")},
        {QStringLiteral("tls-cert"), QStringLiteral("Serve HTTPS with this PEM certificate."), QStringLiteral("file")},
        {QStringLiteral("tls-key"), QStringLiteral("The PEM private key of the certificate."), QStringLiteral("file")},
        {QStringLiteral("fixed-time"),
         QStringLiteral("Answer as if it were always this time, in WIB unless it names a zone (tests)."),
         QStringLiteral("iso")},
        {QStringLiteral("fault-drop"), QStringLiteral("Drop the connection of the next n API requests."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("fault-503"), QStringLiteral("Answer 503 to the next n API requests."), QStringLiteral("n"),
         QStringLiteral("0")},
        {QStringLiteral("fault-delay"), QStringLiteral("Delay every API reply by ms milliseconds."),
         QStringLiteral("ms"), QStringLiteral("0")},
        {QStringLiteral("fault-path"), QStringLiteral("Apply the faults only below this path."), QStringLiteral("path"),
         QStringLiteral("/api/mobile/")},
        {QStringLiteral("inject-fault"),
         QStringLiteral("Make the running hub meet the next --count requests under --fault-path with a fault: 503, "
                        "hang, drop or late (answered two seconds late); then quit."),
         QStringLiteral("mode")},
        {QStringLiteral("count"), QStringLiteral("How many requests --inject-fault takes."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("clear-faults"),
         QStringLiteral("Take back the faults --inject-fault queued that no request met yet; then quit.")},
        {QStringLiteral("notify"),
         QStringLiteral("Add a notification for the account (e-mail, NIK or phone) and quit; the running hub delivers "
                        "it."),
         QStringLiteral("account")},
        {QStringLiteral("title"), QStringLiteral("Title of --notify."), QStringLiteral("text")},
        {QStringLiteral("message"), QStringLiteral("Message of --notify."), QStringLiteral("text")},
        {QStringLiteral("url"), QStringLiteral("Link of --notify."), QStringLiteral("address")},
        {QStringLiteral("priority"), QStringLiteral("Priority of --notify: normal or urgent."), QStringLiteral("level"),
         QStringLiteral("normal")},
        {QStringLiteral("bulk-requests"),
         QStringLiteral("Give the staff account n more requests, the last with 20 photos (benchmarks)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("bulk-apps"), QStringLiteral("Add n applications open to every role (benchmarks)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("request-log"),
         QStringLiteral("Append a line for every request to the file: its path and whether it carried a token "
                        "(tests)."),
         QStringLiteral("file")},
        {QStringLiteral("stall-timeout"),
         QStringLiteral("Close a connection whose request stops arriving for this many seconds."),
         QStringLiteral("seconds"), QStringLiteral("30")},
        {QStringLiteral("meeting-qr"),
         QStringLiteral("Print the current attendance QR value of a meeting (an id, or \"now\" for the demo's meeting "
                        "whose attendance is open) and quit."),
         QStringLiteral("id")},
        {QStringLiteral("session-qr"),
         QStringLiteral("Print the current attendance QR value of a class session (an id, or \"now\" for the demo's "
                        "session whose attendance is open) and quit."),
         QStringLiteral("id")},
    });
    // For --help, --version and options it does not know, process() prints its text and ends the
    // program itself, so the code below sees only a command line that parsed.
    parser.process(app);

    const QString dataDirectory = parser.value(QStringLiteral("data"));
    HubClock clock;
    // The clock is fixed before the branches part, so admin commands and the server work from the
    // same time. A time that does not parse is refused instead of falling back to the real one.
    if (parser.isSet(QStringLiteral("fixed-time"))) {
        const QDateTime at = HubClock::read(parser.value(QStringLiteral("fixed-time")));
        if (!at.isValid()) {
            return commandFailure(
                QStringLiteral("not an ISO 8601 time: %1").arg(parser.value(QStringLiteral("fixed-time"))));
        }
        clock.fix(at);
    }

    // The admin commands work on the data of a hub that exists: a mistyped folder is refused, not filled.
    if (const QString command = adminCommandOf(parser); !command.isEmpty()) {
        // Admin commands act on data that is already there, and --reset would delete it first, so
        // the pair is refused before the folder is touched.
        if (parser.isSet(QStringLiteral("reset"))) {
            return commandFailure(QStringLiteral("--reset cannot go with --%1").arg(command));
        }
        if (const QString problem = DataFolder::problemToUse(dataDirectory); !problem.isEmpty()) {
            return commandFailure(problem);
        }
        HubDatabase database(dataDirectory);
        if (const QString problem = openData(database); !problem.isEmpty()) {
            return commandFailure(problem);
        }
        HubContext context(database, clock, loadOrCreateSecret(dataDirectory));
        // The command's result becomes the exit code; no HubServer is built on this path.
        return HubAdmin(context).run(command, parser);
    }

    // The reset runs before the HubDatabase is created, so no files are deleted under an open
    // database.
    if (parser.isSet(QStringLiteral("reset"))) {
        if (const QString problem = DataFolder::reset(dataDirectory); !problem.isEmpty()) {
            return commandFailure(problem);
        }
    }
    if (const QString problem = DataFolder::problemToMake(dataDirectory); !problem.isEmpty()) {
        return commandFailure(problem);
    }
    HubDatabase database(dataDirectory);
    if (const QString problem = openData(database); !problem.isEmpty()) {
        return commandFailure(problem);
    }
    // Placed after the reset and the folder checks, so --reset with --accounts deletes first and
    // then looks for the list. It quits before a server is built.
    if (parser.isSet(QStringLiteral("accounts"))) {
        return printAccounts(database);
    }
    HubServer server(database, clock);
    server.prepareDemoData();

    // Only the hub that serves adds the load, not the admin commands run on the same data.
    if (const int bulk = parser.value(QStringLiteral("bulk-requests")).toInt(); bulk > 0) {
        server.addBulkRequests(bulk);
    }
    // toInt() gives 0 for text that is not a number, so such a value is skipped like zero or a
    // negative count.
    if (const int bulk = parser.value(QStringLiteral("bulk-apps")).toInt(); bulk > 0) {
        server.addBulkApps(bulk);
    }
    HubFaults faults;
    faults.pathPrefix = parser.value(QStringLiteral("fault-path"));
    faults.dropCount = parser.value(QStringLiteral("fault-drop")).toInt();
    faults.unavailableCount = parser.value(QStringLiteral("fault-503")).toInt();
    faults.delayMs = parser.value(QStringLiteral("fault-delay")).toInt();
    server.setFaults(faults);
    ConnectionLimits limits;
    const int stallSeconds = parser.value(QStringLiteral("stall-timeout")).toInt();
    // Text that is not a number reads as 0 and is refused here together with 0 and negative
    // values.
    if (stallSeconds < 1) {
        return commandFailure(QStringLiteral("--stall-timeout takes a positive number of seconds"));
    }
    // The option is in seconds and the limit in milliseconds: the default 30 becomes 30000.
    limits.stallMs = stallSeconds * 1000;
    server.setConnectionLimits(limits);
    if (parser.isSet(QStringLiteral("request-log")) &&
        !server.setRequestLog(parser.value(QStringLiteral("request-log")))) {
        return commandFailure(
            QStringLiteral("cannot write the request log %1").arg(parser.value(QStringLiteral("request-log"))));
    }

    // The two flags differ exactly when one option is given without the other. Past this check,
    // testing --tls-cert alone is enough.
    if (parser.isSet(QStringLiteral("tls-cert")) != parser.isSet(QStringLiteral("tls-key"))) {
        return commandFailure(QStringLiteral("give both --tls-cert and --tls-key"));
    }
    if (parser.isSet(QStringLiteral("tls-cert"))) {
        if (const QString problem =
                server.useTls(parser.value(QStringLiteral("tls-cert")), parser.value(QStringLiteral("tls-key")));
            !problem.isEmpty()) {
            return commandFailure(problem);
        }
    }
    const QHostAddress address(parser.value(QStringLiteral("listen")));
    if (address.isNull()) {
        return commandFailure(QStringLiteral("not an address: %1").arg(parser.value(QStringLiteral("listen"))));
    }
    const quint16 port = server.listen(address, quint16(parser.value(QStringLiteral("port")).toUInt()));
    // With --port 0 the system picks the port, so the returned number is the one in use; a
    // returned 0 can only mean failure.
    if (port == 0) {
        return commandFailure(
            QStringLiteral("cannot listen on %1:%2").arg(address.toString(), parser.value(QStringLiteral("port"))));
    }
    std::printf("sarvento_hub listening on %s/api/mobile\n", qUtf8Printable(server.context().publicBase()));
    // Output to a pipe or file is buffered, and exec() below does not return while the hub serves.
    // Without the flush, a program waiting for this line might not see it.
    std::fflush(stdout);
    return app.exec();
}
