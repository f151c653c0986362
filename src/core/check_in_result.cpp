#include "check_in_result.h"

#include "json_member.h"

CheckInResult CheckInResult::fromReply(const QJsonObject& reply, const QString& successTitle)
{
    CheckInResult dialog;
    dialog.alreadyCheckedIn =
        Json::isTrue(Json::object(Json::member(reply, "data")).value(QLatin1String("already_checked_in")));
    dialog.title = dialog.alreadyCheckedIn ? QStringLiteral("Sudah Absen") : successTitle;
    dialog.tone = dialog.alreadyCheckedIn ? Tone::info : Tone::success;
    // The check-in operation gives the message, the hub's or its own: it is shown as given.
    dialog.message = Json::memberText(reply, "message", QString());
    return dialog;
}
