/*
 * Each call is a coroutine that sends through ApiService and has RequestReplies turn the answer
 * into records. Failures of the awaited calls pass to the caller as exceptions. Parameters are
 * taken by value because the coroutine's frame must own them while it is suspended.
 */
#include "requests/request_service.h"

#include "api_exception.h"
#include "api_service.h"
#include "async_task.h"
#include "off_thread.h"
#include "requests/request_replies.h"

#include <utility>

using RequestRecords::Decision;
using RequestRecords::RequestDetail;

QCoro::Task<RequestRecords::Activity> RequestService::activity(QString status)
{
    auto loading = AsyncTask::both(ApiService::dashboard(), ApiService::myHelpdeskRequests(std::move(status)));
    // Both replies are needed before anything is read, since the activity is built from the two
    // together.
    auto [dashboard, own] = co_await std::move(loading);
    // A long list is read into cards on a worker, which frees the replies as well.
    auto reading = OffThread::read(std::pair(std::move(dashboard), std::move(own)), [](const auto& replies) {
        return RequestReplies::activity(replies.first, replies.second);
    });
    co_return co_await std::move(reading);
}

QCoro::Task<RequestDetail> RequestService::detail(qint64 id)
{
    auto loading = ApiService::helpdeskRequestDetail(id);
    const std::optional<RequestDetail> detail = RequestReplies::detail(co_await std::move(loading));
    // RequestReplies reports an unreadable reply as an empty optional, which becomes an exception
    // here so that callers get either a detail or an error.
    if (!detail) {
        throw ApiException(QStringLiteral("Data pengajuan tidak dapat dibaca."));
    }
    co_return *detail;
}

QCoro::Task<Decision> RequestService::approve(qint64 id, Approval::Form form,
                                              std::optional<Approval::FormState> answers)
{
    // The payload is built from the form and the answers before the first suspension.
    auto sending = ApiService::approveHelpdeskRequest(id, form.payload(answers));
    co_return RequestReplies::approved(co_await std::move(sending));
}

QCoro::Task<Decision> RequestService::reject(qint64 id, QString note)
{
    auto sending = ApiService::rejectHelpdeskRequest(id, std::move(note));
    co_return RequestReplies::rejected(co_await std::move(sending));
}
