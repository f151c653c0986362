/*
 * Keeps the dated rows of the demo current by rewriting them in the database. begin stores the
 * seeding date and two row ids as meta values; followToday uses the date to shift the whole
 * calendar by the days gone by, and followNow uses the ids to place one class session and one
 * meeting around the present time. followToday has to run before followNow, or its shift would
 * push those two rows past today. nowSlot does the time arithmetic and touches no data.
 */
#include "demo_calendar.h"

#include "hub_context.h"
#include "hub_text.h"

#include <algorithm>

namespace DemoCalendar {

namespace {

const QString seededOn = QStringLiteral("demo_seeded_on");
const QString nowSession = QStringLiteral("demo_now_session");
const QString nowMeeting = QStringLiteral("demo_now_meeting");
constexpr int checkInOpensMinutesBefore = 30;

// Demo check-ins of classmates in the "now" session: the first a few minutes after the check-in opened.
constexpr int firstClassmateMinutes = 5;
constexpr int classmateGapMinutes = 7;

// Moves a stored time stamp ("2026-12-18T08:55:00+07:00") by a number of days, keeping its offset.
QString shiftedStamp(const QString& column)
{
    // The first 19 characters are date and time, the rest is the offset, which strftime would
    // otherwise apply and so turn the time into UTC. Each column takes one bound shift, and a NULL
    // stays NULL through the concatenation.
    return QStringLiteral("%1 = strftime('%Y-%m-%dT%H:%M:%S', substr(%1, 1, 19), ?) || substr(%1, 20)").arg(column);
}

} // namespace

Slot nowSlot(const QDateTime& now, int minutes)
{
    const QDateTime local = now.toOffsetFromUtc(HubClock::utcOffsetSeconds);
    const QTime time = local.time();
    const QDateTime halfHour = HubClock::at(local.date(), QTime(time.hour(), time.minute() < 30 ? 0 : 30));
    // Goes back one more half hour from the rounded time: at 10:47 the start is 10:00 and the
    // check-in opens at 09:30. At 00:10 it would be 23:30 yesterday, so midnight is the floor and
    // the date stays today's.
    const QDateTime start = std::max(halfHour.addSecs(-60 * 30), HubClock::at(local.date(), QTime(0, 0)));
    const QDateTime end = start.addSecs(60 * minutes);
    const QString format = QStringLiteral("HH:mm");
    return {local.date().toString(Qt::ISODate), start.toString(format), end.toString(format),
            start.addSecs(-60 * checkInOpensMinutesBefore)};
}

bool isSeeded(const HubContext& context)
{
    return !context.db().meta(seededOn).isEmpty();
}

void begin(const HubContext& context, qint64 sessionId, qint64 meetingId)
{
    context.db().setMeta(nowSession, QString::number(sessionId));
    context.db().setMeta(nowMeeting, QString::number(meetingId));
    // Written last, since isSeeded looks at this value alone.
    context.db().setMeta(seededOn, context.clock().now().date().toString(Qt::ISODate));
}

void followToday(const HubContext& context)
{
    HubDatabase& db = context.db();
    const QDate seeded = QDate::fromString(db.meta(seededOn), Qt::ISODate);
    // Seeded on the 18th and started on the 21st gives 3, and the modifier "+3 days". A date that
    // cannot be parsed gives 0 and a clock set back gives a negative number; both leave the
    // calendar alone.
    const qint64 days = seeded.isValid() ? seeded.daysTo(context.clock().now().date()) : 0;
    if (days <= 0) {
        return;
    }
    const QString shift = QStringLiteral("+%1 days").arg(days);
    HubDatabase::Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE trainings SET start_date = date(start_date, ?), end_date = date(end_date, ?)"),
            {shift, shift});
    db.exec(QStringLiteral("UPDATE class_sessions SET session_date = date(session_date, ?)"), {shift});
    db.exec(QStringLiteral("UPDATE meetings SET meeting_date = date(meeting_date, ?)"), {shift});
    db.exec(QStringLiteral("UPDATE management_infos SET starts_at = strftime('%Y-%m-%dT%H:%M:%S', starts_at, ?), "
                           "ends_at = strftime('%Y-%m-%dT%H:%M:%S', ends_at, ?)"),
            {shift, shift});
    // Who came to a class or meeting, and when a quiz was taken, move with it.
    db.exec(QStringLiteral("UPDATE attendance SET ") + shiftedStamp(QStringLiteral("checked_in_at")), {shift});
    db.exec(QStringLiteral("UPDATE meeting_invitees SET ") + shiftedStamp(QStringLiteral("checked_in_at")), {shift});
    db.exec(QStringLiteral("UPDATE quiz_attempts SET ") + shiftedStamp(QStringLiteral("started_at")) +
                QStringLiteral(", ") + shiftedStamp(QStringLiteral("submitted_at")),
            {shift, shift});
    // Moves the starting point along in the same transaction as the shift; without it the next
    // start would add the same days again.
    db.setMeta(seededOn, context.clock().now().date().toString(Qt::ISODate));
    transaction.commit();
}

void followNow(const HubContext& context)
{
    HubDatabase& db = context.db();
    const qint64 session = db.meta(nowSession).toLongLong();
    const qint64 meeting = db.meta(nowMeeting).toLongLong();
    const QDateTime now = context.clock().now();
    const Slot classSlot = nowSlot(now, classMinutes);
    const Slot meetingSlot = nowSlot(now, meetingMinutes);
    HubDatabase::Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE class_sessions SET session_date = ?, start_time = ?, end_time = ? WHERE id = ?"),
            {classSlot.date, classSlot.startTime, classSlot.endTime, session});
    db.exec(QStringLiteral("UPDATE meetings SET meeting_date = ?, start_time = ?, end_time = ? WHERE id = ? AND "
                           "status_key <> 'cancelled'"),
            {meetingSlot.date, meetingSlot.startTime, meetingSlot.endTime, meeting});
    // The classmates are the participants nobody signs in as: accounts without a password.
    const QList<QVariantMap> classmates =
        db.rows(QStringLiteral("SELECT t.account_id FROM attendance t JOIN accounts a ON a.id = t.account_id WHERE "
                               "t.session_id = ? AND a.password_hash = '' ORDER BY t.account_id"),
                {session});
    int position = 0;
    for (const QVariantMap& classmate : classmates) {
        // With the check-in open from 09:30 they came at 09:35, 09:42, 09:49 and so on, in the
        // order of their account ids. The std::min below keeps a long list from running past the
        // present.
        const QDateTime at =
            classSlot.checkInOpens.addSecs(60 * (firstClassmateMinutes + classmateGapMinutes * position++));
        db.exec(QStringLiteral("UPDATE attendance SET checked_in_at = ? WHERE session_id = ? AND account_id = ?"),
                {HubText::iso(std::min(at, now)), session, classmate.value(QStringLiteral("account_id"))});
    }
    transaction.commit();
}

} // namespace DemoCalendar
