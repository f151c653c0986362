// Work handed to a worker thread so that the UI thread never waits for it: reading a large reply,
// and letting go of large values, whose freeing alone can take the UI thread tens of milliseconds.
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace OffThread {

// The threads that read for the UI thread. A reader works for many milliseconds at a stretch; the
// UI thread that wakes one keeps its processor, and the reader takes its turn after it. Null while
// no application runs.
QThreadPool* readPool();

// The one thread that frees released values. Nobody waits for a value to be freed, so it runs at
// idle priority: the UI thread and the network always go first when the processors are all busy.
// Null while no application runs.
QThreadPool* releasePool();

// Puts the calling worker thread in the readers' scheduling class; called by each read, and by
// other workers that keep a processor busy for long at a stretch (decoding a picture).
void joinReaders();

// release(), read() and holds are used on the UI thread, which creates the two pools on first use as
// children of the application.

// While a hold is kept, released values wait and are freed after the last hold went. Freeing a large
// value keeps a processor busy, and the UI thread wants one most while a reply arrives.
class ReleaseHold
{
public:
    ReleaseHold();
    ~ReleaseHold();
    ReleaseHold(const ReleaseHold&) = delete;
    ReleaseHold& operator=(const ReleaseHold&) = delete;
};

namespace Detail {
void queueRelease(std::shared_ptr<void> value);
}

// Frees the value on the release thread, after the current task and once no hold is kept; only while
// no application runs (as the program ends), here. The caller moves its last reference in, or the
// worker has nothing to free.
template<typename T>
void release(T value)
{
    if (!releasePool()) {
        return;
    }
    Detail::queueRelease(std::make_shared<T>(std::move(value)));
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
    QThreadPool* pool = readPool();
    if (!pool) {
        co_return reader(std::as_const(input));
    }
    QFuture<void> reading =
        QtConcurrent::run(pool, [input = std::move(input), reader = std::move(reader), result]() mutable {
            joinReaders();
            result->emplace(reader(std::as_const(input)));
            Input dropped = std::move(input);
        });
    co_await reading;
    co_return std::move(**result);
}

} // namespace OffThread
