#include "off_thread.h"

#include <QPointer>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace {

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

} // namespace

QThreadPool* OffThread::readPool()
{
    static QPointer<QThreadPool> pool;
    return poolOfApplication(pool, QThread::idealThreadCount(), QThread::InheritPriority);
}

QThreadPool* OffThread::releasePool()
{
    static QPointer<QThreadPool> pool;
#ifdef Q_OS_LINUX
    // Of the priorities a thread may lower itself to, only the idle class has an effect here.
    return poolOfApplication(pool, 1, QThread::IdlePriority);
#else
    return poolOfApplication(pool, 1, QThread::LowestPriority);
#endif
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
