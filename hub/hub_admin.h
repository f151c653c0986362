// The commands run beside a serving hub over its data folder: a notification, queued faults and the
// current attendance QR values. Each prints what it did, or why it did nothing, and gives the exit code.
#pragma once

#include <QString>
#include <QStringList>

class HubContext;
class QCommandLineParser;

// Prints the reason on standard error; the exit code of a command that failed.
int commandFailure(const QString& message);

class HubAdmin
{
public:
    explicit HubAdmin(HubContext& context);

    // The options that name a command, in the order they are looked for.
    static QStringList commands();
    // Runs the command with its options from the parser.
    int run(const QString& command, const QCommandLineParser& parser);

private:
    int notify(const QCommandLineParser& parser);
    int injectFault(const QCommandLineParser& parser);
    int clearFaults();
    int printQr(const QString& command, const QString& id);

    HubContext& m_context;
};
