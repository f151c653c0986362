// Reads the hub's replies of the helpdesk requests into the records the request screens show.
#pragma once

#include "requests/request_records.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace RequestReplies {

// The activity tab from the dashboard reply ("data": "need_action_requests" and "academy") and the
// items of the user's own requests.
RequestRecords::Activity activity(const QJsonObject& dashboardReply, const QList<QJsonObject>& ownItems);

// The request of a detail reply's "data"; a reply without it is a request of "-" values. Nothing when
// "data" is something other than an object.
std::optional<RequestRecords::RequestDetail> detail(const QJsonObject& reply);

// An approval's or a rejection's reply: the hub's "message", else the fallback, and the request as its
// "data" says (a request of "-" values without one).
RequestRecords::Decision decision(const QJsonObject& reply, const QString& fallback);
RequestRecords::Decision approved(const QJsonObject& reply);
RequestRecords::Decision rejected(const QJsonObject& reply);

} // namespace RequestReplies
