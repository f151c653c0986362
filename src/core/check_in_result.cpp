#include "check_in_result.h"

#include "json_member.h"

CheckInResult CheckInResult::fromReply(const QJsonObject& reply, const QString& successTitle, const char* subject,
                                       const LineReader& lines)
{
    const QJsonObject data = Json::object(Json::member(reply, "data"));
    CheckInResult dialog;
    dialog.alreadyCheckedIn = Json::isTrue(Json::member(data, "already_checked_in"));
    dialog.title = dialog.alreadyCheckedIn ? QStringLiteral("Sudah Absen") : successTitle;
    dialog.tone = dialog.alreadyCheckedIn ? Tone::info : Tone::success;
    // The check-in operation gives the message, the hub's or its own: it is shown as given.
    dialog.message = Json::memberText(reply, "message", QString());
    dialog.lines = lines(data, Json::object(Json::member(data, subject)));
    return dialog;
}
