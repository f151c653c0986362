/*
 * Builds the meeting screens' data from the academy overview and from a check-in reply.
 * MeetingList::fromOverview passes each list item to Meeting::fromItem, which fills in defaults
 * once, so the other methods of Meeting only arrange stored fields and never go back to the JSON.
 * The values are plain copies: a refresh builds a new list, and find picks the same meeting out of
 * it by id.
 */
#include "meetings/meeting_records.h"

#include "academy/academy_text.h"
#include "json_member.h"

#include <QUrl>

namespace MeetingRecords {

namespace {

using Json::member;
using Json::memberText;

QString timeOf(const QJsonObject& item)
{
    // Each side falls back on its own, so a meeting with only a start of 08:00 reads "08:00 - -".
    return memberText(item, "start_time", QStringLiteral("-")) + QStringLiteral(" - ") +
           memberText(item, "end_time", QStringLiteral("-"));
}

} // namespace

Tone attendanceTone(const QString& label)
{
    const QString lower = label.toLower();
    if (lower == QLatin1String("hadir")) {
        return Tone::success;
    }
    if (lower == QLatin1String("tidak hadir")) {
        return Tone::danger;
    }
    return Tone::warning;
}

QString Meeting::scheduleLine() const
{
    return AcademyText::joinPresent({date, time});
}

QList<DetailRow> Meeting::detailRows() const
{
    // Inside the struct, attendanceTone names the stored field, not the free function. Only this
    // row has a tone; the others keep the body text colour.
    return {
        {Icon::calendar, QStringLiteral("Tanggal"), date, std::nullopt},
        {Icon::clock, QStringLiteral("Waktu"), time, std::nullopt},
        {Icon::place, QStringLiteral("Ruangan"), room, std::nullopt},
        {Icon::checkCircle, QStringLiteral("Kehadiran"), attendanceLabel, attendanceTone},
    };
}

QString Meeting::minutesLine() const
{
    return momAvailable ? momName.value_or(QStringLiteral("Dokumen MoM tersedia."))
                        : QStringLiteral("MoM belum diupload oleh admin.");
}

std::optional<MinutesLink> Meeting::minutesLink() const
{
    // Only the address decides whether there is a link; momAvailable affects minutesLine alone.
    if (momUrl.isEmpty()) {
        return std::nullopt;
    }
    // Read as a browser reads a typed address: a space or a "|" in it is encoded, not refused.
    const QUrl address(momUrl, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    // An address typed without a scheme parses as a relative one and is refused here, as are
    // schemes other than http and https and an address without a host.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        address.host().isEmpty()) {
        return std::nullopt;
    }
    // A name of blanks counts as none for the title, but a real name is passed on untrimmed.
    const bool named = momName && !momName->trimmed().isEmpty();
    // The encoded form is handed over, so a space in the hub's address arrives as "%20".
    return MinutesLink{named ? *momName : QStringLiteral("Minutes of Meeting"), address.toString(QUrl::FullyEncoded)};
}

QString Meeting::minutesMissingMessage()
{
    return QStringLiteral("MoM belum tersedia. Silakan refresh lalu coba lagi.");
}

Meeting Meeting::fromItem(const QJsonObject& item)
{
    Meeting meeting;
    // Going through the text form makes the number 7 and the text "7" the same id.
    meeting.id = Json::textForm(member(item, "id"));
    // The key is compared exactly, so a missing key or another spelling puts the meeting in the
    // history.
    meeting.upcoming = memberText(item, "status_key", QString()) == QLatin1String("upcoming");
    meeting.title = memberText(item, "title", QStringLiteral("Meeting"));
    meeting.statusLabel = memberText(item, "status_label", QStringLiteral("Meeting"));
    meeting.date = AcademyText::date(member(item, "date"));
    meeting.time = timeOf(item);
    meeting.room = memberText(item, "room", QStringLiteral("-"));
    meeting.attendanceLabel = memberText(item, "attendance_label", QStringLiteral("Belum Diisi"));
    // Needs attendanceLabel to be set already: a missing label has become "Belum Diisi" by now and
    // gives the warning tone. The namespace is spelled out because the field of the same name
    // hides the function.
    meeting.attendanceTone = MeetingRecords::attendanceTone(meeting.attendanceLabel);
    meeting.notes = memberText(item, "notes", QString()).trimmed();
    meeting.momAvailable = Json::isTrue(member(item, "mom_available"));
    meeting.momName = Json::textForm(member(item, "mom_name"));
    meeting.momUrl = memberText(item, "mom_url", QString()).trimmed();
    return meeting;
}

std::optional<Meeting> MeetingList::find(const std::optional<QString>& id) const
{
    for (const Meeting& meeting : all) {
        if (meeting.id == id) {
            return meeting;
        }
    }
    return std::nullopt;
}

MeetingList MeetingList::fromOverview(const QJsonObject& overview)
{
    MeetingList list;
    for (const QJsonObject& item : Json::mapList(member(overview, "meetings"))) {
        const Meeting meeting = Meeting::fromItem(item);
        list.all.append(meeting);
        (meeting.upcoming ? list.upcoming : list.history).append(meeting);
    }
    return list;
}

CheckInResult checkInResult(const QJsonObject& result)
{
    // Builds the dialog's rows from two objects: the check-in time is a member of `data`,
    // everything else of `meeting`. It captures nothing, so it does not depend on this function's
    // locals.
    const auto lines = [](const QJsonObject& data, const QJsonObject& meeting) {
        return QList<CheckInResult::Line>{
            {QStringLiteral("Meeting"), memberText(meeting, "title", QStringLiteral("-"))},
            {QStringLiteral("Tanggal"), AcademyText::date(member(meeting, "date"))},
            {QStringLiteral("Waktu"), timeOf(meeting)},
            {QStringLiteral("Ruangan"), memberText(meeting, "room", QStringLiteral("-"))},
            {QStringLiteral("Check-in"), MeetingText::formatMeetingCheckIn(member(data, "checked_in_at"))},
        };
    };
    return CheckInResult::fromReply(result, QStringLiteral("Absensi Meeting Berhasil"), "meeting", lines);
}

} // namespace MeetingRecords
