/*
 * Runs the hub program for tests, on a data folder of its own, and learns the account passwords
 * and base address from what it prints. start() reads the accounts with a separate short run and
 * then calls restart(), which brings up the server on the same folder. On Windows the runs go
 * through a launcher reached over a loopback socket, elsewhere through QProcess.
 */
#include "hub_process.h"

#include <QDir>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <optional>
#include <QRegularExpression>

namespace {

const QString hubBinary = QStringLiteral(SARVENTO_HUB_BINARY);

#ifdef Q_OS_WIN
// Under Wine the hub is the build machine's own program, which a Windows program can start but not
// follow: tests/windows/hub_launcher (SARVENTO_HUB_LAUNCHER, its loopback port) runs it on our behalf.
std::optional<QJsonObject> askLauncher(const QJsonObject& request)
{
    // One JSON line goes out and one comes back. An unset variable gives port 0, so connecting
    // fails and the caller gets nullopt.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(qEnvironmentVariableIntValue("SARVENTO_HUB_LAUNCHER")));
    if (!socket.waitForConnected(5000)) {
        return std::nullopt;
    }
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    QByteArray answer;
    // An answer may come in pieces, so reading goes on to the newline. After 40 seconds of silence
    // or a closed socket, an incomplete answer fails to parse and also gives nullopt.
    while (!answer.endsWith('\n') && socket.waitForReadyRead(40000)) {
        answer += socket.readAll();
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

// Its data folder lies on the drive that maps the build machine's root (Z:), so that both name it.
QString temporaryTemplate()
{
    return QStringLiteral("Z:/tmp/hub_process-XXXXXX");
}

QString hubPath(const QString& path)
{
    // Drops the drive, as in "Z:/tmp/x" to "/tmp/x"; a path on another drive is passed on
    // unchanged.
    return path.startsWith(QLatin1String("Z:"), Qt::CaseInsensitive) ? QDir::fromNativeSeparators(path.mid(2)) : path;
}
#else
QString temporaryTemplate()
{
    return QDir::tempPath() + QStringLiteral("/hub_process-XXXXXX");
}

QString hubPath(const QString& path)
{
    return path;
}
#endif

} // namespace

HubProcess::HubProcess()
    : m_data(temporaryTemplate())
{}

HubProcess::~HubProcess()
{
    // The hub ends here, before the members, its data folder among them, are destroyed.
    stop();
}

// Does nothing when no hub is running, so restart() and the destructor can call it in any state.
void HubProcess::stop()
{
#ifdef Q_OS_WIN
    if (m_launched) {
        askLauncher({{QStringLiteral("op"), QStringLiteral("stop")}, {QStringLiteral("id"), *m_launched}});
        m_launched.reset();
    }
#endif
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Gives the hub 5 seconds to end by itself before it is killed.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

// Runs the hub program once with the same folder and options as the server and returns its output.
// A failed run gives an empty string, which looks the same as no output.
QString HubProcess::admin(const QStringList& arguments) const
{
    const QStringList command = QStringList{QStringLiteral("--data"), hubPath(m_data.path())} + m_options + arguments;
#ifdef Q_OS_WIN
    const std::optional<QJsonObject> ran =
        askLauncher({{QStringLiteral("op"), QStringLiteral("run")},
                     {QStringLiteral("arguments"), QJsonArray::fromStringList(command)}});
    // An answer without a code counts as a failure, because the default is -1.
    if (!ran || ran->value(QStringLiteral("code")).toInt(-1) != 0) {
        return {};
    }
    return ran->value(QStringLiteral("output")).toString();
#else
    QProcess process;
    process.start(hubBinary, command);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
#endif
}

bool HubProcess::start(const QStringList& options)
{
    // Stored first, because both admin() and restart() add them to their command lines.
    m_options = options;
    // Takes the address and the password from a row: "a@b Name password: x1" gives a@b and x1.
    // Other rows are skipped.
    static const QRegularExpression line(QStringLiteral(R"((\S+@\S+) .*password: (\S+))"));
    for (const QString& row : admin({QStringLiteral("--accounts")}).split(u'\n')) {
        const QRegularExpressionMatch match = line.match(row);
        if (match.hasMatch()) {
            m_passwords.insert(match.captured(1), match.captured(2));
        }
    }
    if (m_passwords.isEmpty()) {
        return false;
    }
    return restart();
}

// Keeps the data folder and options but asks for port 0, so the system picks a free port. The base
// address can change, and callers must read it again.
bool HubProcess::restart()
{
    stop();
    const QStringList arguments =
        QStringList{QStringLiteral("--data"), hubPath(m_data.path()), QStringLiteral("--port"), QStringLiteral("0")} +
        m_options;
#ifdef Q_OS_WIN
    const std::optional<QJsonObject> started =
        askLauncher({{QStringLiteral("op"), QStringLiteral("start")},
                     {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}});
    if (!started || !started->contains(QStringLiteral("id"))) {
        return false;
    }
    m_launched = started->value(QStringLiteral("id")).toInt();
    m_baseUrl = started->value(QStringLiteral("url")).toString();
    return true;
#else
    m_process.start(hubBinary, arguments);
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    QString output;
    while (m_process.waitForReadyRead(10000)) {
        // Output is gathered across reads, since other lines may come before the address. The loop
        // gives up when the hub ends or prints nothing for 10 seconds.
        output += QString::fromUtf8(m_process.readAllStandardOutput());
        static const QRegularExpression listening(QStringLiteral(R"(listening on (\S+))"));
        const QRegularExpressionMatch match = listening.match(output);
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            return true;
        }
    }
    return false;
#endif
}
