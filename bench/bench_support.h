// What the benchmarks share: memory and CPU readings, an idle wait and the one-line report against a goal.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

// The value below which the share of the figures lies (0.5: the median, 1: the worst); 0 for none.
inline double percentile(QList<double> values, double share)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min<qsizetype>(values.size() - 1, qsizetype(share * double(values.size())))];
}

inline double median(const QList<double>& values)
{
    return percentile(values, 0.5);
}

inline double worst(const QList<double>& values)
{
    return percentile(values, 1.0);
}

inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// User and system CPU time of this process so far, in seconds.
inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop for the time given, asleep between events as the program's loop is. (QTest::qWait
// wakes up every 10 ms, which alone costs more processor time than an idle program.)
inline void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline void report(const char* what, double value, const char* unit, double goal)
{
    std::printf("  %-52s %10.2f %-3s (goal <= %.2f %s) %s\n", what, value, unit, goal, unit,
                value <= goal ? "met" : "MISSED");
}

} // namespace Bench
