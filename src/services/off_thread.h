// Work handed to a worker thread so that the UI thread never waits for it: reading a large reply,
// and letting go of large values, whose freeing alone can take the UI thread tens of milliseconds.
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace OffThread {

// Frees the value on a worker thread; only while no application runs (as the program ends), here.
// The caller moves its last reference in, or the worker has nothing to free.
template<typename T>
void release(T value)
{
    if (!QCoreApplication::instance()) {
        return;
    }
    QFuture<void> releasing = QtConcurrent::run([held = std::move(value)]() mutable { T dropped = std::move(held); });
    Q_UNUSED(releasing);
}

// Reads the input into a result on a worker thread, where the input is freed too. The reader must
// not throw and reads nothing but its input.
template<typename Input, typename Reader>
QCoro::Task<std::invoke_result_t<Reader&, const Input&>> read(Input input, Reader reader)
{
    using Result = std::invoke_result_t<Reader&, const Input&>;
    // The result is moved out of the worker's hands, not left in the future's store, where the last
    // reference of the future would free it on whichever thread let go of it.
    auto result = std::make_shared<std::optional<Result>>();
    QFuture<void> reading = QtConcurrent::run([input = std::move(input), reader = std::move(reader), result]() mutable {
        result->emplace(reader(std::as_const(input)));
        Input dropped = std::move(input);
    });
    co_await reading;
    co_return std::move(**result);
}

} // namespace OffThread
