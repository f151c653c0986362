#include "clock.h"

#include <QCoro/QCoroTimer>

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    // QCoro::sleepFor uses a coarse timer, which may fire 5 % early.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}
