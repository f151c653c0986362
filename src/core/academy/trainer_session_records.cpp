/*
 * Reads the hub's JSON for one class session into the texts, tones and flags of the trainer's
 * view. TrainerSession::fromData splits the data into its session and summary objects and hands
 * them to the helpers for the hero, the check-in window and each participant. The QR text is read
 * before the window card, because the card's button depends on it, and qrSheet() later relies on
 * that one flag.
 */
#include "academy/trainer_session_records.h"

#include "academy/academy_text.h"
#include "json_member.h"

namespace TrainerSessionRecords {

namespace {

using Json::member;
using Json::memberText;

TrainerSessionHero heroOf(const QJsonObject& session)
{
    // Filled by position, so the order must match the fields of TrainerSessionHero.
    return {memberText(session, "training_title", QStringLiteral("Academy Training")),
            AcademyText::meetingLine(member(session, "meeting_no"), member(session, "topic")),
            AcademyText::classSchedule(member(session, "session_date"), member(session, "start_time")),
            memberText(session, "room", QStringLiteral("-"))};
}

AttendanceWindowCard windowOf(const QJsonObject& data, const QJsonObject& session, const QString& qrValue)
{
    const QJsonObject window = Json::object(member(data, "attendance_window"));
    AttendanceWindowCard card;
    card.message = memberText(window, "message", QStringLiteral("Status absensi tidak tersedia."));
    // Only the status "open" gives the success tone; a missing or other status stays neutral.
    card.tone = memberText(window, "status", QString()) == QLatin1String("open") ? Tone::success : Tone::neutral;
    if (!memberText(window, "close_at", QString()).isEmpty()) {
        card.deadline = QStringLiteral("Batas absensi: ") + AcademyText::attendanceDateTime(member(window, "close_at"));
    }
    // Both conditions are needed: an enabled QR without text would open a sheet with nothing to
    // draw.
    card.showsQrButton = Json::isTrue(member(session, "qr_enabled")) && !qrValue.isEmpty();
    return card;
}

// Excused ("izin") and sick ("sakit") share the warning tone. A status not listed, including the
// "pending" fallback, is neutral.
Tone participantTone(const QString& status)
{
    if (status == QLatin1String("hadir")) {
        return Tone::success;
    }
    if (status == QLatin1String("alfa")) {
        return Tone::danger;
    }
    if (status == QLatin1String("izin") || status == QLatin1String("sakit")) {
        return Tone::warning;
    }
    return Tone::neutral;
}

} // namespace

ParticipantCard ParticipantCard::fromItem(const QJsonObject& item)
{
    ParticipantCard card;
    card.name = memberText(item, "name", QStringLiteral("-"));
    card.details =
        AcademyText::joinPresent({memberText(item, "branch", QString()), memberText(item, "position", QString())});
    const QString status = memberText(item, "attendance_status", QStringLiteral("pending"));
    card.present = status == QLatin1String("hadir");
    card.tone = participantTone(status);
    // The check-in time is shown only for someone present. A participant who is present without a
    // time, or who has a time but another status, gets the hub's label instead.
    if (card.present && !memberText(item, "checkin_at", QString()).isEmpty()) {
        card.statusLine = QStringLiteral("Hadir pukul ") + AcademyText::attendanceTime(member(item, "checkin_at"));
    } else {
        card.statusLine = memberText(item, "attendance_label", QStringLiteral("Belum Hadir"));
    }
    return card;
}

// Returns a copy, so an open sheet keeps its code and lines even if the session is read again
// meanwhile.
std::optional<QrSheet> TrainerSession::qrSheet() const
{
    if (!window.showsQrButton) {
        return std::nullopt;
    }
    return qr;
}

QString TrainerSession::qrUnavailableMessage()
{
    return QStringLiteral("QR absensi belum tersedia.");
}

TrainerSession TrainerSession::fromData(const QJsonObject& data)
{
    const QJsonObject session = Json::object(member(data, "session"));
    const QJsonObject summary = Json::object(member(data, "summary"));
    TrainerSession detail;
    detail.hero = heroOf(session);
    detail.summary = {
        {memberText(summary, "total", QStringLiteral("0")), QStringLiteral("Peserta")},
        {memberText(summary, "present", QStringLiteral("0")), QStringLiteral("Hadir")},
        {memberText(summary, "not_present", QStringLiteral("0")), QStringLiteral("Belum Hadir")},
    };
    detail.qr.qrValue = memberText(data, "qr_value", QString());
    // The meeting number gets the prefix "P", so meeting 2 becomes "P2" and a missing number "P-".
    detail.qr.sessionLine = AcademyText::joinPresent({memberText(session, "training_title", QStringLiteral("-")),
                                                      u'P' + memberText(session, "meeting_no", QStringLiteral("-"))});
    detail.qr.timeLine = AcademyText::joinPresent(
        {AcademyText::classTimeLabel(member(session, "start_time")), memberText(session, "room", QStringLiteral("-"))});
    // Must follow the reading of qrValue above; with an empty value the button would never show.
    detail.window = windowOf(data, session, detail.qr.qrValue);
    for (const QJsonObject& item : Json::mapList(member(data, "participants"))) {
        detail.participants.append(ParticipantCard::fromItem(item));
    }
    return detail;
}

} // namespace TrainerSessionRecords
