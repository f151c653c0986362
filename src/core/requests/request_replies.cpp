/*
 * Unwraps the "data" of the hub's replies and hands it to the record builders, which do the
 * reading of the members. The functions keep no state.
 */
#include "requests/request_replies.h"

#include "json_reader.h"

namespace RequestReplies {

using RequestRecords::AcademyActivity;
using RequestRecords::RequestCard;
using RequestRecords::RequestDetail;

RequestRecords::Activity activity(const QJsonObject& dashboardReply, const QList<QJsonObject>& ownItems)
{
    const QJsonObject dashboard = Json::object(dashboardReply.value(QLatin1String("data")));
    RequestRecords::Activity activity;
    for (const QJsonObject& item : Json::mapList(dashboard.value(QLatin1String("need_action_requests")))) {
        // The flag makes these cards amber whatever their status; the user's own cards below are
        // coloured by status.
        activity.waiting.append(RequestCard::fromItem(item, true));
    }
    activity.own.reserve(ownItems.size());
    for (const QJsonObject& item : ownItems) {
        activity.own.append(RequestCard::fromItem(item, false));
    }
    activity.academy = AcademyActivity::fromAcademy(Json::object(dashboard.value(QLatin1String("academy"))));
    return activity;
}

std::optional<RequestDetail> detail(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    // A missing or null "data" passes and becomes an empty object below; only a value of another
    // type, such as a list, is refused.
    if (!Json::isMissing(data) && !data.isObject()) {
        return std::nullopt;
    }
    return RequestDetail::fromData(data.toObject());
}

// Has no failure result, unlike detail: the decision already went through, so its message is
// returned even when "data" holds no request.
RequestRecords::Decision decision(const QJsonObject& reply, const QString& fallback)
{
    return {Json::text(reply.value(QLatin1String("message")), fallback),
            RequestDetail::fromData(Json::object(reply.value(QLatin1String("data"))))};
}

RequestRecords::Decision approved(const QJsonObject& reply)
{
    return decision(reply, QStringLiteral("Pengajuan berhasil di-approve."));
}

RequestRecords::Decision rejected(const QJsonObject& reply)
{
    return decision(reply, QStringLiteral("Pengajuan berhasil ditolak."));
}

} // namespace RequestReplies
