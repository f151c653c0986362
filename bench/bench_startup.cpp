// Start-up side by side: the program's first drawn frame of the splash against a bare Qt window that quits
// after its first paint, both started as fresh processes, several times each, one after the other.
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>

#include <algorithm>

using namespace Bench;

namespace {

constexpr int runs = 11;

struct Run
{
    double wallMs = -1;
    double cpuMs = -1;
};

// The processor time of the children that have ended so far, user and system, in milliseconds.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One start of the program to its exit: the wall time and the processor time it took, in milliseconds.
Run runOnce(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not finish cleanly\n", qPrintable(program));
        return {};
    }
    return {milliseconds(timer), childrenCpuMs() - cpuBefore};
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
    const QStringList programArguments{QStringLiteral("--hub-url"),
                                       QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(port),
                                       QStringLiteral("--quit-after-first-frame")};

    std::printf(
        "bench_startup: process start to first drawn frame (median of %d runs each, taken in turn, offscreen)\n", runs);
    // In turn, so that a computer busy for a while slows both alike.
    QList<double> bareWall, bareCpu, programWall, programCpu;
    for (int run = 0; run < runs; ++run) {
        const Run bare = runOnce(QStringLiteral(SARVENTO_BARE_WINDOW), {});
        const Run program = runOnce(QStringLiteral(SARVENTO_PROGRAM), programArguments);
        if (bare.wallMs <= 0 || program.wallMs <= 0) {
            return 1;
        }
        bareWall.append(bare.wallMs);
        bareCpu.append(bare.cpuMs);
        programWall.append(program.wallMs);
        programCpu.append(program.cpuMs);
    }
    std::printf("  bare Qt window                                       %10.2f ms (processor %.2f ms)\n",
                median(bareWall), median(bareCpu));
    std::printf("  Sarvento Access splash                               %10.2f ms (processor %.2f ms)\n",
                median(programWall), median(programCpu));
    report("splash against the bare window", median(programWall) / median(bareWall), "x", 2.0);
    // Processor time is what a busy computer blurs least.
    report("splash against the bare window, processor time", median(programCpu) / median(bareCpu), "x", 2.0);
    return 0;
}
