// Start-up side by side: the program's first drawn frame of the splash against a bare Qt window that quits
// after its first paint, both started as fresh processes, several times each.
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>

#include <algorithm>

using namespace Bench;

namespace {

constexpr int runs = 7;

// The median wall time from starting the process to its exit, in milliseconds; negative on failure.
double medianRun(const QString& program, const QStringList& arguments)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            std::fprintf(stderr, "%s did not finish cleanly\n", qPrintable(program));
            return -1;
        }
        times.append(milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[runs / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A port nobody answers: the session check comes after the first frame anyway.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();

    std::printf("bench_startup: process start to first drawn frame (median of %d runs, offscreen)\n", runs);
    const double bare = medianRun(QStringLiteral(SARVENTO_BARE_WINDOW), {});
    const double program =
        medianRun(QStringLiteral(SARVENTO_PROGRAM),
                  {QStringLiteral("--hub-url"), QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(port),
                   QStringLiteral("--quit-after-first-frame")});
    if (bare <= 0 || program <= 0) {
        return 1;
    }
    std::printf("  bare Qt window                                       %10.2f ms\n", bare);
    std::printf("  Sarvento Access splash                               %10.2f ms\n", program);
    report("splash against the bare window", program / bare, "x", 2.0);
    return 0;
}
