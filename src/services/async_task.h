// Starts a coroutine from a signal or a constructor, where nobody waits for it.
#pragma once

#include <QCoro/QCoroTask>

namespace AsyncTask {

// Runs the task to its end on its own; a failure that escapes it is written to the debug output
// instead of being lost.
void start(QCoro::Task<> task);

namespace Detail {
template<typename T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}
} // namespace Detail

// The same for a task with a value nobody needs.
template<typename T>
void start(QCoro::Task<T> task)
{
    start(Detail::discard(std::move(task)));
}

} // namespace AsyncTask
