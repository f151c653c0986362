#include "clock.h"

#include <QCoro/QCoroTimer>

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}
