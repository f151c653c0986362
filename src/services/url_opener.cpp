#include "url_opener.h"

#include "web_address.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

bool SystemUrlOpener::open(const QUrl& address)
{
    if (!WebAddress::isOpenable(address)) {
        return false;
    }
    return QDesktopServices::openUrl(address);
}

bool SystemUrlOpener::openWatched(const QUrl& address, std::function<void()> failedLater)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!WebAddress::isOpenable(address)) {
        return false;
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        return open(address);
    }
    // It lives until xdg-open ends, which may be when a browser it started in front closes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(xdgOpen);
    process->setArguments({address.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto watched = std::make_shared<std::function<void()>>(std::move(failedLater));
    QTimer::singleShot(watchMs, process, [watched] { *watched = nullptr; });
    QObject::connect(process, &QProcess::finished, process, [process, watched](int code, QProcess::ExitStatus status) {
        if ((code != 0 || status != QProcess::NormalExit) && *watched) {
            (*watched)();
        }
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, watched](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            if (*watched) {
                (*watched)();
            }
            process->deleteLater();
        }
    });
    process->start();
    return true;
#else
    Q_UNUSED(failedLater);
    return open(address);
#endif
}
