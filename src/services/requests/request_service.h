// The helpdesk requests' road to the hub: the activity tab, a request's detail and the decisions on
// it, as request records.
#pragma once

#include "requests/approval_form.h"
#include "requests/request_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class RequestService
{
public:
    RequestService() = delete;

    // The requests waiting for the user and the user's own with the status filter ("all", "active",
    // "done", "rejected"), asked for at once, and the academy panel; read off the UI thread. Fails
    // when either request does.
    static QCoro::Task<RequestRecords::Activity> activity(QString status);

    // A reply whose "data" is no object fails with "Data pengajuan tidak dapat dibaca.".
    static QCoro::Task<RequestRecords::RequestDetail> detail(qint64 id);

    // Sends the request's approve action and the answers to its approval fields (none when it asks
    // for nothing); the hub's message, or "Pengajuan berhasil di-approve.", and the request as it is now.
    static QCoro::Task<RequestRecords::Decision> approve(qint64 id, Approval::Form form,
                                                         std::optional<Approval::FormState> answers);

    // The hub's message, or "Pengajuan berhasil ditolak.", and the request as it is now.
    static QCoro::Task<RequestRecords::Decision> reject(qint64 id, QString note);
};
