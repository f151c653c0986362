// Starts and runs sarvento_hub for test programs under Wine, which can start a program of the build
// machine but neither wait for it nor read what it prints. One JSON request a connection, on loopback:
// {"op": "run", "arguments": [...]} runs the hub to its end and answers its exit code and output;
// {"op": "start", "arguments": [...]} starts it and answers its id and address once it listens;
// {"op": "stop", "id": N} ends it. The hubs it started end with it, however it ends.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/prctl.h>

namespace {

QStringList argumentsOf(const QJsonObject& request)
{
    QStringList arguments;
    for (const QJsonValue& value : request.value(QStringLiteral("arguments")).toArray()) {
        arguments.append(value.toString());
    }
    return arguments;
}

// A hub started here gets SIGTERM as soon as the launcher is gone, so that a launcher killed at the end
// of a run leaves none of its hubs behind and touches no one else's.
void startHub(QProcess& process, const QString& hub, const QStringList& arguments)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(hub, arguments);
}

class Launcher : public QObject
{
public:
    explicit Launcher(QString hub)
        : m_hub(std::move(hub))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    ~Launcher() override
    {
        for (const auto& process : std::as_const(m_running)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void read(QTcpSocket* socket)
    {
        if (!socket->canReadLine()) {
            return;
        }
        const QJsonObject request = QJsonDocument::fromJson(socket->readLine()).object();
        const QJsonObject answer = handle(request);
        socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
        socket->disconnectFromHost();
    }

    QJsonObject handle(const QJsonObject& request)
    {
        const QString op = request.value(QStringLiteral("op")).toString();
        if (op == QLatin1String("run")) {
            QProcess command;
            startHub(command, m_hub, argumentsOf(request));
            const bool finished = command.waitForFinished(30000);
            return {{QStringLiteral("code"),
                     finished && command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1},
                    {QStringLiteral("output"), QString::fromUtf8(command.readAllStandardOutput())}};
        }
        if (op == QLatin1String("start")) {
            auto process = std::make_unique<QProcess>();
            startHub(*process, m_hub, argumentsOf(request));
            if (!process->waitForStarted(10000)) {
                return {{QStringLiteral("error"), QStringLiteral("not started")}};
            }
            static const QRegularExpression listening(QStringLiteral(R"(listening on (\S+))"));
            QString output;
            while (process->waitForReadyRead(10000)) {
                output += QString::fromUtf8(process->readAllStandardOutput());
                const QRegularExpressionMatch match = listening.match(output);
                if (match.hasMatch()) {
                    const int id = ++m_lastId;
                    const qint64 pid = process->processId();
                    m_running.insert(id, std::shared_ptr<QProcess>(process.release()));
                    return {{QStringLiteral("id"), id},
                            {QStringLiteral("url"), match.captured(1)},
                            {QStringLiteral("pid"), pid}};
                }
            }
            process->kill();
            process->waitForFinished();
            return {{QStringLiteral("error"), output}};
        }
        if (op == QLatin1String("stop")) {
            if (const std::shared_ptr<QProcess> process = m_running.take(request.value(QStringLiteral("id")).toInt())) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
            return {};
        }
        return {{QStringLiteral("error"), QStringLiteral("unknown request")}};
    }

    QString m_hub;
    QTcpServer m_server;
    QMap<int, std::shared_ptr<QProcess>> m_running;
    int m_lastId = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: hub_launcher SARVENTO_HUB PORT_FILE\n");
        return 2;
    }
    Launcher launcher(arguments.at(1));
    if (!launcher.listen()) {
        std::fprintf(stderr, "hub_launcher: cannot listen on loopback\n");
        return 1;
    }
    QFile portFile(arguments.at(2));
    if (!portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(launcher.port())) < 0) {
        std::fprintf(stderr, "hub_launcher: cannot write %s\n", qUtf8Printable(arguments.at(2)));
        return 1;
    }
    portFile.close();
    return app.exec();
}
