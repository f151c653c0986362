#include "hub_database.h"
#include "hub_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sarvento_hub"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Substitute Sarvento hub with demo data."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("dir"),
                                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QCommandLineOption listenOption(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                          QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption resetOption(QStringLiteral("reset"), QStringLiteral("Delete the data and seed it anew."));
    const QCommandLineOption accountsOption(QStringLiteral("accounts"),
                                            QStringLiteral("Print the demo accounts and their passwords, then quit."));
    parser.addOptions({dataOption, listenOption, portOption, resetOption, accountsOption});
    parser.process(app);

    const QString dataDirectory = parser.value(dataOption);
    if (parser.isSet(resetOption)) {
        QDir(dataDirectory).removeRecursively();
    }
    HubDatabase database(dataDirectory);
    if (const QString problem = database.open(); !problem.isEmpty()) {
        std::fprintf(stderr, "sarvento_hub: %s\n", qUtf8Printable(problem));
        return 1;
    }
    if (parser.isSet(accountsOption)) {
        QFile listing(database.demoAccountsPath());
        if (!listing.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sarvento_hub: no demo account list in %s\n", qUtf8Printable(dataDirectory));
            return 1;
        }
        std::fputs(listing.readAll().constData(), stdout);
        return 0;
    }

    const QHostAddress address(parser.value(listenOption));
    if (address.isNull()) {
        std::fprintf(stderr, "sarvento_hub: not an address: %s\n", qUtf8Printable(parser.value(listenOption)));
        return 1;
    }
    HubServer server(database);
    const quint16 port = server.listen(address, quint16(parser.value(portOption).toUInt()));
    if (port == 0) {
        std::fprintf(stderr, "sarvento_hub: cannot listen on %s:%s\n", qUtf8Printable(address.toString()),
                     qUtf8Printable(parser.value(portOption)));
        return 1;
    }
    std::printf("sarvento_hub listening on http://%s:%u/api/mobile\n", qUtf8Printable(address.toString()), port);
    std::fflush(stdout);
    return app.exec();
}
