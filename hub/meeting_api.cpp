/*
 * Keeps meetings with their invitees, attendance and minutes, and serves the two routes that
 * belong to them. Creating, rescheduling and cancelling write the meeting first and then notify
 * the accounts found in meeting_invitees. Of the stored status only "cancelled" counts when a
 * meeting is shown; whether it is upcoming or done is worked out from its times and the hub's
 * clock. Check-in turns a scanned QR value into a time on the invitee's row, which meetingJson
 * then reports as attendance. Minutes are files under the "mom" folder, reached by a signed path.
 */
#include "meeting_api.h"

#include "attendance_qr.h"
#include "hub_text.h"
#include "notification_api.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Check-in opens this long before the start: for a meeting at 09:00, from 08:30.
constexpr int checkInOpensMinutesBefore = 30;

// The sentence shared by the invitation and the reschedule notice, such as "Jadwal 14 Des 2026,
// 09:00 - 10:30 di lokasi Ruang A." All values go into one arg() call, so a "%1" inside a room
// name is left as text.
QString schedule(const MeetingDraft& draft)
{
    return QStringLiteral("Jadwal %1, %2 - %3 di lokasi %4.")
        .arg(HubText::dateLabel(HubText::parseDate(draft.date)), draft.startTime, draft.endTime, draft.room);
}

// Times go through HubText::span so that a meeting past midnight ends on the next day: 22:00 to
// 01:00 on 2026-12-18 gets an ends_at on 2026-12-19.
QJsonObject payloadOf(const MeetingDraft& draft)
{
    const HubText::Span span = HubText::span(draft.date, draft.startTime, draft.endTime);
    return QJsonObject{
        {QStringLiteral("meeting_title"), draft.title},      {QStringLiteral("meeting_location"), draft.room},
        {QStringLiteral("meeting_notes"), draft.notes},      {QStringLiteral("starts_at"), HubText::iso(span.start)},
        {QStringLiteral("ends_at"), HubText::iso(span.end)},
    };
}

HubText::Span spanOf(const QVariantMap& row)
{
    return HubText::span(row.value(QStringLiteral("meeting_date")).toString(),
                         row.value(QStringLiteral("start_time")).toString(),
                         row.value(QStringLiteral("end_time")).toString());
}

} // namespace

MeetingApi::MeetingApi(HubContext& context)
    : m_context(context)
{}

// The handlers keep a pointer to this object, so it must stay alive and at the same address while
// the server takes requests.
void MeetingApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Post, QStringLiteral("/api/mobile/meeting/attendance/check-in"),
                 handlerOf(this, &MeetingApi::checkIn));
    // The first capture is the meeting's id, the second the signature that minutes() checks.
    server.route(Method::Get, QStringLiteral("/files/mom/*/*"), handlerOf(this, &MeetingApi::minutes));
}

// Expects a meetings row joined with the checked_in_at of one invitee, since the attendance shown
// is that person's. A row without that column reads as not checked in.
QJsonObject MeetingApi::meetingJson(const QVariantMap& row) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    QString status = row.value(QStringLiteral("status_key")).toString();
    const HubText::Span span = spanOf(row);
    const QDateTime now = m_context.clock().now();
    // A cancelled meeting stays cancelled whatever the time; otherwise the clock replaces the
    // stored status. For 09:00 to 10:00, it is "upcoming" at 08:00 and still at exactly 10:00,
    // then "done". An end that cannot be read counts as upcoming.
    if (status != QLatin1String("cancelled")) {
        status = span.end.isValid() && span.end < now ? QStringLiteral("done") : QStringLiteral("upcoming");
    }
    // A meeting under way is still to be attended, so it stays with those to come.
    const bool running = status == QLatin1String("upcoming") && span.start.isValid() && span.start <= now;
    // The label is finer than the key: at 09:30 the same meeting has the key "upcoming" but the
    // label "Sedang Berlangsung".
    const QString statusLabel = status == QLatin1String("cancelled") ? QStringLiteral("Dibatalkan")
                                : status == QLatin1String("done")    ? QStringLiteral("Selesai")
                                : running                            ? QStringLiteral("Sedang Berlangsung")
                                                                     : QStringLiteral("Akan Datang");
    const bool present = !row.value(QStringLiteral("checked_in_at")).isNull();
    // Absence is stated only once the meeting is done. An upcoming or cancelled one without a
    // check-in stays at "Belum Diisi".
    const QString attendance = present                           ? QStringLiteral("Hadir")
                               : status == QLatin1String("done") ? QStringLiteral("Tidak Hadir")
                                                                 : QStringLiteral("Belum Diisi");
    // The stored file name decides whether there are minutes; without one, both the name and the
    // link are null.
    const bool hasMinutes = !row.value(QStringLiteral("mom_stored")).toString().isEmpty();
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("meeting_no"), row.value(QStringLiteral("meeting_no")).toString()},
        {QStringLiteral("title"), row.value(QStringLiteral("title")).toString()},
        {QStringLiteral("status_key"), status},
        {QStringLiteral("status_label"), statusLabel},
        {QStringLiteral("date"), row.value(QStringLiteral("meeting_date")).toString()},
        {QStringLiteral("start_time"), row.value(QStringLiteral("start_time")).toString()},
        {QStringLiteral("end_time"), row.value(QStringLiteral("end_time")).toString()},
        {QStringLiteral("room"), row.value(QStringLiteral("room")).toString()},
        {QStringLiteral("notes"), row.value(QStringLiteral("notes")).toString()},
        {QStringLiteral("attendance_label"), attendance},
        {QStringLiteral("checked_in_at"),
         present ? HubText::stamp(row.value(QStringLiteral("checked_in_at")).toString()) : QJsonValue()},
        {QStringLiteral("mom_available"), hasMinutes},
        {QStringLiteral("mom_name"),
         hasMinutes ? QJsonValue(row.value(QStringLiteral("mom_name")).toString()) : QJsonValue()},
        {QStringLiteral("mom_url"),
         hasMinutes ? QJsonValue(m_context.fileUrl(QStringLiteral("mom"), id)) : QJsonValue()},
    };
}

QJsonArray MeetingApi::meetingsFor(const HubAccount& account) const
{
    // The meetings to come first, the next one leading; then the others, the latest first.
    const QList<QVariantMap> rows = m_context.db().rows(
        QStringLiteral("SELECT m.*, i.checked_in_at FROM meetings m JOIN meeting_invitees i ON i.meeting_id = m.id "
                       "WHERE i.account_id = ?"),
        {account.id});
    // The start is kept beside the JSON as a QDateTime so that sorting compares moments, not
    // texts. SQL cannot do this ordering, as the status depends on the clock.
    QList<std::pair<QJsonObject, QDateTime>> meetings;
    for (const QVariantMap& row : std::as_const(rows)) {
        meetings.append({meetingJson(row), spanOf(row).start});
    }
    const auto upcoming = [](const std::pair<QJsonObject, QDateTime>& meeting) {
        return meeting.first.value(QStringLiteral("status_key")).toString() == QLatin1String("upcoming");
    };
    // Cancelled meetings sort with the done ones, even when their date is still ahead. With
    // upcoming meetings on the 15th and 20th and done ones on the 10th and 12th, the order is 15,
    // 20, 12, 10.
    std::sort(meetings.begin(), meetings.end(), [&](const auto& a, const auto& b) {
        if (upcoming(a) != upcoming(b)) {
            return upcoming(a);
        }
        return upcoming(a) ? a.second < b.second : a.second > b.second;
    });
    QJsonArray list;
    for (const auto& meeting : std::as_const(meetings)) {
        list.append(meeting.first);
    }
    return list;
}

// Sends one notification to each account invited at the time of the call, so the invitee rows must
// be written beforehand. The braces below fill the notification's fields by position; keep their
// order.
void MeetingApi::notifyInvitees(qint64 meetingId, const QString& title, const QString& message,
                                const QString& sourceType, const QJsonObject& payload) const
{
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT account_id FROM meeting_invitees WHERE meeting_id = ?"), {meetingId})) {
        addNotification(m_context, row.value(QStringLiteral("account_id")).toLongLong(),
                        {title, message, QStringLiteral("academy"), sourceType, meetingId, QStringLiteral("normal"),
                         QString(), payload});
    }
}

qint64 MeetingApi::create(const MeetingDraft& draft, const QList<qint64>& invitees, bool withPayload) const
{
    const qint64 id = m_context.db().insert(
        QStringLiteral("INSERT INTO meetings (title, meeting_date, start_time, end_time, room, notes, status_key) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'upcoming')"),
        {draft.title, draft.date, draft.startTime, draft.endTime, draft.room, draft.notes});
    // The number is made from the id, which is known only after the insert, hence a second
    // statement. It is padded to four digits and grows beyond them: 7 gives MTG-0007, 12345 gives
    // MTG-12345.
    m_context.db().exec(QStringLiteral("UPDATE meetings SET meeting_no = ? WHERE id = ?"),
                        {QStringLiteral("MTG-%1").arg(id, 4, 10, QLatin1Char('0')), id});
    // OR IGNORE skips a row that would break a uniqueness rule of the table instead of failing the
    // statement.
    for (const qint64 account : invitees) {
        m_context.db().exec(
            QStringLiteral("INSERT OR IGNORE INTO meeting_invitees (meeting_id, account_id) VALUES (?, ?)"),
            {id, account});
    }
    QString message = QStringLiteral("Anda diundang ke meeting %1. %2").arg(draft.title, schedule(draft));
    if (!draft.notes.isEmpty()) {
        message += QStringLiteral(" Catatan: ") + draft.notes;
    }
    notifyInvitees(id, QStringLiteral("Undangan Meeting"), message, QStringLiteral("meeting_created"),
                   withPayload ? payloadOf(draft) : QJsonObject());
    return id;
}

// Overwrites every listed column, so the draft must be the whole meeting and not just its changes.
// The status goes back to "upcoming", which also revives a cancelled meeting; the meeting number
// and the invitees are kept.
void MeetingApi::reschedule(qint64 meetingId, const MeetingDraft& draft, bool withPayload) const
{
    m_context.db().exec(QStringLiteral("UPDATE meetings SET title = ?, meeting_date = ?, start_time = ?, end_time = ?, "
                                       "room = ?, notes = ?, status_key = 'upcoming' WHERE id = ?"),
                        {draft.title, draft.date, draft.startTime, draft.endTime, draft.room, draft.notes, meetingId});
    notifyInvitees(meetingId, QStringLiteral("Meeting Diperbarui"),
                   QStringLiteral("Jadwal meeting diperbarui: %1. %2").arg(draft.title, schedule(draft)),
                   QStringLiteral("meeting_updated"), withPayload ? payloadOf(draft) : QJsonObject());
}

// The row and its invitees stay, so the meeting is still listed, now as cancelled, and the
// invitees can be notified.
void MeetingApi::cancel(qint64 meetingId) const
{
    const QString title =
        m_context.db().value(QStringLiteral("SELECT title FROM meetings WHERE id = ?"), {meetingId}).toString();
    m_context.db().exec(QStringLiteral("UPDATE meetings SET status_key = 'cancelled' WHERE id = ?"), {meetingId});
    notifyInvitees(meetingId, QStringLiteral("Meeting Dibatalkan"), QStringLiteral("Meeting %1 dibatalkan.").arg(title),
                   QStringLiteral("meeting_cancelled"), QJsonObject());
}

void MeetingApi::attachMinutes(qint64 meetingId, const QString& name, const QByteArray& pdf) const
{
    const QString directory = QDir(m_context.filesDirectory()).filePath(QStringLiteral("mom"));
    QDir().mkpath(directory);
    // The file gets a random name and the given name goes only into the database, so what a caller
    // passes as name cannot affect the path.
    const QString stored = QString::number(QRandomGenerator::system()->generate64(), 16) + QStringLiteral(".pdf");
    QFile file(QDir(directory).filePath(stored));
    // NewOnly makes open() fail when the file already exists, so other minutes are not
    // overwritten. The row changes only after a successful open; until then it keeps pointing at
    // the earlier minutes.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.write(pdf);
        m_context.db().exec(QStringLiteral("UPDATE meetings SET mom_name = ?, mom_stored = ? WHERE id = ?"),
                            {name, stored, meetingId});
    }
}

HubReply MeetingApi::checkIn(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    // A missing member or one that is not a string reads as an empty text and gets the same 422 as
    // a blank value.
    const QString value = request.json().value(QLatin1String("qr_value")).toString();
    if (value.trimmed().isEmpty()) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("QR meeting wajib dipindai."));
    }
    // One reading of the clock serves both the QR check and the time window, so the two cannot
    // disagree.
    const QDateTime now = m_context.clock().now();
    const AttendanceQr::Reading reading = AttendanceQr::read(m_context, value, now);
    // The kind is tested before the expiry, so the QR of a class session is called invalid here,
    // not out of date.
    if (reading.check == AttendanceQr::Check::forged || reading.kind != QLatin1String("meeting")) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("QR meeting tidak valid."));
    }
    if (reading.check == AttendanceQr::Check::expired) {
        return HubReply::validation(QStringLiteral("qr_value"),
                                    QStringLiteral("QR meeting sudah kedaluwarsa. Pindai QR terbaru."));
    }
    const std::optional<QVariantMap> row = m_context.db().row(
        QStringLiteral("SELECT m.*, i.checked_in_at, i.account_id FROM meetings m JOIN meeting_invitees i ON "
                       "i.meeting_id = m.id WHERE m.id = ? AND i.account_id = ?"),
        {reading.id, account.id});
    // An unknown meeting and one the account is not invited to both give no row, and so the same
    // 403.
    if (!row) {
        return HubReply::error(403, QStringLiteral("Anda tidak terdaftar sebagai peserta meeting ini."));
    }
    if (row->value(QStringLiteral("status_key")).toString() == QLatin1String("cancelled")) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("Meeting ini sudah dibatalkan."));
    }
    // Tested before the time window, so a repeated scan succeeds even after the meeting has ended.
    // It returns the first check-in time and does not reach the update that would replace it.
    if (!row->value(QStringLiteral("checked_in_at")).isNull()) {
        return HubReply::data(
            QJsonObject{{QStringLiteral("already_checked_in"), true},
                        {QStringLiteral("checked_in_at"),
                         HubText::stamp(row->value(QStringLiteral("checked_in_at")).toString())},
                        {QStringLiteral("meeting"), meetingJson(*row)}},
            {{QStringLiteral("message"), QStringLiteral("Anda sudah tercatat hadir di meeting ini.")}});
    }
    const auto [start, end] = spanOf(*row);
    if (now < start.addSecs(-60 * checkInOpensMinutesBefore)) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("Absensi meeting belum dibuka."));
    }
    // Both ends of the window are included: for 09:00 to 10:30, a scan counts from 08:30:00 up to
    // 10:30:00 exactly.
    if (now > end) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("Absensi meeting sudah ditutup."));
    }
    const QString at = m_context.nowText();
    m_context.db().exec(
        QStringLiteral("UPDATE meeting_invitees SET checked_in_at = ? WHERE meeting_id = ? AND account_id = ?"),
        {at, reading.id, account.id});
    // The row was read before the update, so a copy gets the new time; meetingJson then reports
    // "Hadir" without a second query.
    QVariantMap updated = *row;
    updated.insert(QStringLiteral("checked_in_at"), at);
    return HubReply::data(QJsonObject{{QStringLiteral("already_checked_in"), false},
                                      {QStringLiteral("checked_in_at"), at},
                                      {QStringLiteral("meeting"), meetingJson(updated)}},
                          {{QStringLiteral("message"), QStringLiteral("Absensi meeting berhasil.")}});
}

// There is no sign-in here: access rests on the signature in the path. It covers "mom/" and the
// id, for example "mom/7", so a link for one meeting does not open the minutes of another.
HubReply MeetingApi::minutes(const HubRequest& request)
{
    const qint64 id = request.id(0);
    if (!m_context.verify("mom/" + QByteArray::number(id), request.capture(1).toLatin1())) {
        return HubReply::error(404, QStringLiteral("File tidak ditemukan."));
    }
    const QString stored =
        m_context.db().value(QStringLiteral("SELECT mom_stored FROM meetings WHERE id = ?"), {id}).toString();
    // fileName() keeps only the last part of the stored name, which holds the path inside the
    // "mom" folder.
    QFile file(
        QDir(QDir(m_context.filesDirectory()).filePath(QStringLiteral("mom"))).filePath(QFileInfo(stored).fileName()));
    // An unknown meeting or one without minutes gives an empty name, for which the path above
    // would be the folder itself, so that is tested before opening. A file gone from disk gets the
    // same 404.
    if (stored.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return HubReply::error(404, QStringLiteral("File tidak ditemukan."));
    }
    return HubReply::file(file.readAll(), "application/pdf");
}
