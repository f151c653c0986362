#include "async_task.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAsyncTask, "sarvento.task")

namespace AsyncTask {

namespace {

QCoro::Task<> watch(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcAsyncTask) << "A task ended with a failure nobody handled:" << error.what();
    } catch (...) {
        qCWarning(lcAsyncTask) << "A task ended with an unknown failure nobody handled";
    }
}

} // namespace

void start(QCoro::Task<> task)
{
    // The watcher finishes on its own once its task does; nothing has to keep it.
    auto watcher = watch(std::move(task));
    Q_UNUSED(watcher);
}

} // namespace AsyncTask
