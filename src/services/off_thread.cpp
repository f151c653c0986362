#include "off_thread.h"

#include <QPointer>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace {

#ifdef Q_CC_MINGW
// MinGW's GCC 12 runtime lets a thread's thread_local storage go before it runs their destructors. Qt
// keeps a thread's stack for compiled (JIT) regular expressions in one, so a worker thread that matched a
// pattern frees a stale pointer as it ends. Without the JIT Qt never touches that storage. Qt reads the
// switch once, as the first pattern compiles: here, before main().
struct RegularExpressionJitOff
{
    RegularExpressionJitOff() { qputenv("QT_ENABLE_REGEXP_JIT", "0"); }
} regularExpressionJitOff;
#endif

QThreadPool* poolOfApplication(QPointer<QThreadPool>& pool, int threads, QThread::Priority priority)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!pool && application) {
        pool = new QThreadPool(application);
        pool->setMaxThreadCount(threads);
        pool->setThreadPriority(priority);
    }
    return pool;
}

// Released values on their way to the release thread.
struct WaitingReleases
{
    QList<std::shared_ptr<void>> values;
    int holds = 0;
    bool handOverPosted = false;
};

// Beyond this many waiting values a hold no longer keeps them: a request that hangs for long must
// not let memory pile up.
constexpr qsizetype mostWaiting = 8;

WaitingReleases& waiting()
{
    static WaitingReleases releases;
    return releases;
}

void handOver()
{
    WaitingReleases& releases = waiting();
    releases.handOverPosted = false;
    QThreadPool* pool = OffThread::releasePool();
    if (!pool || releases.values.isEmpty() || (releases.holds > 0 && releases.values.size() <= mostWaiting)) {
        return;
    }
    QFuture<void> releasing =
        QtConcurrent::run(pool, [values = std::exchange(releases.values, {})]() mutable { values.clear(); });
    Q_UNUSED(releasing);
}

// After the current task, so that a request it starts holds the values back first.
void postHandOver()
{
    WaitingReleases& releases = waiting();
    QThreadPool* pool = OffThread::releasePool();
    if (releases.handOverPosted || !pool) {
        return;
    }
    releases.handOverPosted = true;
    QMetaObject::invokeMethod(pool, &handOver, Qt::QueuedConnection);
}

} // namespace

OffThread::ReleaseHold::ReleaseHold()
{
    ++waiting().holds;
}

OffThread::ReleaseHold::~ReleaseHold()
{
    if (--waiting().holds == 0 && !waiting().values.isEmpty()) {
        postHandOver();
    }
}

void OffThread::Detail::queueRelease(std::shared_ptr<void> value)
{
    waiting().values.append(std::move(value));
    postHandOver();
}

QThreadPool* OffThread::readPool()
{
    static QPointer<QThreadPool> pool;
    return poolOfApplication(pool, QThread::idealThreadCount(), QThread::InheritPriority);
}

QThreadPool* OffThread::releasePool()
{
    static QPointer<QThreadPool> pool;
    if (pool) {
        return pool;
    }
#ifdef Q_OS_LINUX
    // Of the priorities a thread may lower itself to, only the idle class has an effect here.
    poolOfApplication(pool, 1, QThread::IdlePriority);
#else
    poolOfApplication(pool, 1, QThread::LowestPriority);
#endif
    if (pool) {
        // As the application goes, whatever still waits is freed here.
        QObject::connect(pool, &QObject::destroyed, [] {
            waiting().handOverPosted = false;
            const QList<std::shared_ptr<void>> values = std::exchange(waiting().values, {});
        });
    }
    return pool;
}

void OffThread::joinReaders()
{
#ifdef Q_OS_LINUX
    // The batch class keeps the reader's full share of the processor, but a reader that wakes up
    // never preempts the thread running.
    thread_local bool joined = false;
    if (!joined) {
        sched_param parameters{};
        joined = pthread_setschedparam(pthread_self(), SCHED_BATCH, &parameters) == 0;
    }
#endif
}
