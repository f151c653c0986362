#include "hub_process.h"

#include <QRegularExpression>

HubProcess::HubProcess() = default;

HubProcess::~HubProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

bool HubProcess::start()
{
    const QString hub = QStringLiteral(SARVENTO_HUB_BINARY);
    QProcess accounts;
    accounts.start(hub, {QStringLiteral("--data"), m_data.path(), QStringLiteral("--accounts")});
    if (!accounts.waitForFinished(30000) || accounts.exitCode() != 0) {
        return false;
    }
    static const QRegularExpression line(QStringLiteral(R"((\S+@\S+) .*password: (\S+))"));
    for (const QString& row : QString::fromUtf8(accounts.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = line.match(row);
        if (match.hasMatch()) {
            m_passwords.insert(match.captured(1), match.captured(2));
        }
    }

    m_process.start(hub, {QStringLiteral("--data"), m_data.path(), QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    while (m_process.waitForReadyRead(10000)) {
        const QString output = QString::fromUtf8(m_process.readAllStandardOutput());
        static const QRegularExpression listening(QStringLiteral(R"(listening on (\S+))"));
        const QRegularExpressionMatch match = listening.match(output);
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            return true;
        }
    }
    return false;
}
