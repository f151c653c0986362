#include "hub_process.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString hubBinary = QStringLiteral(SARVENTO_HUB_BINARY);

#ifdef Q_OS_WIN
// Under Wine the hub is the build machine's own program: its data folder lies on the drive that maps
// the build machine's root (Z:), so that both name the same folder.
QString temporaryTemplate()
{
    return QStringLiteral("Z:/tmp/sarvento-hub-XXXXXX");
}

QString hubPath(const QString& path)
{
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
    stop();
}

void HubProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

QString HubProcess::admin(const QStringList& arguments) const
{
    QProcess command;
    command.start(hubBinary, QStringList{QStringLiteral("--data"), hubPath(m_data.path())} + m_options + arguments);
    if (!command.waitForFinished(30000) || command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(command.readAllStandardOutput());
}

bool HubProcess::start(const QStringList& options)
{
    m_options = options;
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

bool HubProcess::restart()
{
    stop();
    m_process.start(hubBinary, QStringList{QStringLiteral("--data"), hubPath(m_data.path()), QStringLiteral("--port"),
                                           QStringLiteral("0")} +
                                   m_options);
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    QString output;
    while (m_process.waitForReadyRead(10000)) {
        output += QString::fromUtf8(m_process.readAllStandardOutput());
        static const QRegularExpression listening(QStringLiteral(R"(listening on (\S+))"));
        const QRegularExpressionMatch match = listening.match(output);
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            return true;
        }
    }
    return false;
}
