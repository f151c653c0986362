// Starts a coroutine from a signal or a constructor, where nobody waits for it.
#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>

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

// Waits for two tasks that already run side by side; fails when either does, after both ended.
template<typename A, typename B>
QCoro::Task<std::pair<A, B>> both(QCoro::Task<A> first, QCoro::Task<B> second)
{
    std::pair<A, B> results;
    std::exception_ptr failure;
    try {
        results.first = co_await std::move(first);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        results.second = co_await std::move(second);
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return results;
}

} // namespace AsyncTask
