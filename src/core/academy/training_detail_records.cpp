/*
 * Reads the hub's JSON for one training into the cards of its detail view, and the reply to a QR
 * check-in into its result lines. TrainingDetail::fromData builds the hero, then either the
 * participant's progress or the class summary, then one card per session. A session card adds its
 * attendance, quiz and practical blocks only when the session's own members call for them. The
 * attendance block carries the most rules, as the first matching case settles its state, note and
 * button.
 */
#include "academy/training_detail_records.h"

#include "academy/academy_text.h"
#include "json_member.h"

#include <algorithm>

namespace TrainingDetailRecords {

namespace {

using Json::member;

// The member's text; empty when it is missing.
QString textOf(const QJsonObject& object, const char* name)
{
    return Json::memberText(object, name, QString());
}

QString countOf(const QJsonObject& object, const char* name)
{
    return Json::text(member(object, name), QStringLiteral("0"));
}

TrainingHero heroOf(const QJsonObject& data)
{
    // Room and branch are joined from those that are there; "-" appears only when both are
    // missing.
    const QString location = AcademyText::joinPresent({textOf(data, "room"), textOf(data, "room_branch")});
    return {Json::memberText(data, "title", QStringLiteral("Academy Training")),
            Json::memberText(data, "status_label", QStringLiteral("Aktif")),
            AcademyText::dateRange(member(data, "start_date"), member(data, "end_date")),
            location.isEmpty() ? QStringLiteral("-") : location};
}

// The whole number is limited to 0 to 100, while the "Progress" text shows the hub's figure
// unchanged: 120 gives 100 and "120%". Clamping before the cast to int also keeps a very large
// number from overflowing.
ProgressCard progressOf(const QJsonObject& data)
{
    const qint64 percent = Json::lenientInt(member(data, "progress_percent"), 0);
    return {int(std::clamp<qint64>(percent, 0, 100)),
            {
                {countOf(data, "sessions_completed") + u'/' + countOf(data, "sessions_total"),
                 QStringLiteral("Sesi Selesai")},
                {countOf(data, "attendance_present"), QStringLiteral("Kehadiran")},
                {QString::number(percent) + u'%', QStringLiteral("Progress")},
            }};
}

ClassSummary summaryOf(const QJsonObject& data)
{
    ClassSummary summary{{
                             {countOf(data, "sessions_total"), QStringLiteral("Total Sesi")},
                             {countOf(data, "sessions_completed"), QStringLiteral("Sesi Selesai")},
                         },
                         QString()};
    const QJsonObject next = Json::object(member(data, "next_session"));
    // Without a next session the field stays empty, instead of a schedule made up of fallback
    // texts.
    if (!next.isEmpty()) {
        summary.nextSession = AcademyText::classSchedule(member(next, "session_date"), member(next, "start_time"));
    }
    return summary;
}

QuizBlock quizOf(const QJsonObject& session)
{
    QuizBlock block;
    block.statusLine = QStringLiteral("Quiz: ") + Json::memberText(session, "quiz_status_label", QStringLiteral("-"));
    // The button text depends on the status key, not on the label shown beside it, so the hub can
    // reword the label freely.
    block.buttonText = textOf(session, "quiz_status_key") == QLatin1String("completed") ? QStringLiteral("Lihat Hasil")
                                                                                        : QStringLiteral("Buka Quiz");
    block.sessionId = AcademyRecords::itemId(member(session, "id"));
    const QJsonValue score = member(session, "quiz_score");
    // Tests for a missing score, not for zero, so a score of 0 still gets its line.
    if (!Json::isMissing(score)) {
        block.scoreLine = QStringLiteral("Nilai: ") + Json::text(score);
    }
    return block;
}

// Score and improvement note are independent: either line can appear without the other, and an
// absent one stays empty.
PracticalBlock practicalOf(const QJsonObject& session)
{
    PracticalBlock block;
    block.statusLine =
        QStringLiteral("Praktik: ") + Json::memberText(session, "practical_status_label", QStringLiteral("-"));
    const QJsonValue score = member(session, "practical_score");
    if (!Json::isMissing(score)) {
        // The result follows the score on the same line and is not shown without one.
        block.scoreLine = QStringLiteral("Nilai: ") + Json::text(score) + u' ' + textOf(session, "practical_result");
    }
    const QString note = textOf(session, "practical_improvement_note");
    if (!note.isEmpty()) {
        block.improvementLine = QStringLiteral("Perbaikan: ") + note;
    }
    return block;
}

} // namespace

// The cases are tried in order: scanning allowed, then already present, then the state of the
// window. A participant marked present can therefore still be offered the scan while the hub
// allows it.
AttendanceBlock AttendanceBlock::fromSession(const QJsonObject& session)
{
    using enum State;
    AttendanceBlock block;
    block.present = Json::memberText(session, "attendance_status", QStringLiteral("pending")) == QLatin1String("hadir");
    block.attendanceLine =
        QStringLiteral("Kehadiran: ") + Json::memberText(session, "attendance_label", QStringLiteral("-"));
    const QJsonValue checkIn = member(session, "checkin_at");
    const bool checkedIn = !textOf(session, "checkin_at").isEmpty();
    // The check-in line is set before the cases below, so it appears in whichever state the block
    // ends up.
    if (block.present && checkedIn) {
        block.checkInLine = QStringLiteral("Jam absen: ") + AcademyText::attendanceDateTime(checkIn);
    }
    const QJsonValue closeAt = member(session, "attendance_close_at");
    // The hub's flag alone decides whether scanning is possible; the opening and closing times are
    // only shown, never compared with the clock. This is the one case that sets canScan.
    if (Json::isTrue(member(session, "attendance_can_scan"))) {
        block.state = scanOpen;
        block.note = QStringLiteral("Absensi aktif sampai ") + AcademyText::dateTime(closeAt);
        block.noteTone = Tone::success;
        block.buttonText = QStringLiteral("Scan QR Absensi");
        block.canScan = true;
        return block;
    }
    // Being present wins over a closed window, so someone who attended sees the recorded note and
    // not "Absensi Ditutup". No button text is set here.
    if (block.present) {
        block.state = recorded;
        block.note = checkedIn ? QStringLiteral("Absensi tercatat pukul ") + AcademyText::attendanceTime(checkIn)
                               : QStringLiteral("Absensi sudah tercatat");
        block.noteTone = Tone::success;
        return block;
    }
    const QString window = Json::memberText(session, "attendance_window_status", QStringLiteral("unavailable"));
    // Any window status other than "closed" or "not_open" falls to unavailable, which also covers
    // a missing one.
    block.state = window == QLatin1String("closed")     ? closed
                  : window == QLatin1String("not_open") ? notOpen
                                                        : unavailable;
    block.note = Json::memberText(session, "attendance_window_message", QStringLiteral("Absensi belum tersedia."));
    block.noteTone = block.state == closed ? Tone::danger : Tone::info;
    // The opening time is listed only while it still lies ahead, in the notOpen state; the closing
    // time below is listed in all three remaining states when the hub gives it.
    if (block.state == notOpen && !textOf(session, "attendance_open_at").isEmpty()) {
        block.windowLines.append(QStringLiteral("Dibuka: ") +
                                 AcademyText::dateTime(member(session, "attendance_open_at")));
    }
    if (!textOf(session, "attendance_close_at").isEmpty()) {
        block.windowLines.append(QStringLiteral("Ditutup: ") + AcademyText::dateTime(closeAt));
    }
    // These texts name why scanning is not possible; canScan is not set on this path.
    block.buttonText = block.state == closed    ? QStringLiteral("Absensi Ditutup")
                       : block.state == notOpen ? QStringLiteral("Absensi Belum Dibuka")
                                                : QStringLiteral("Scan Tidak Tersedia");
    return block;
}

SessionCard SessionCard::fromSession(const QJsonObject& session)
{
    SessionCard card;
    card.title = AcademyText::sessionTitle(member(session, "meeting_no"), member(session, "topic"));
    card.schedule = AcademyText::classSchedule(member(session, "session_date"), member(session, "start_time"));
    card.statusLabel = Json::memberText(session, "status_label", QStringLiteral("-"));
    card.room = textOf(session, "room");
    card.trainer = textOf(session, "trainer_name");
    // Tests that the member exists, not its value: a null status still gets a block and is read as
    // "pending", while a session without the member gets none.
    if (session.contains(QLatin1String("attendance_status"))) {
        card.attendance = AttendanceBlock::fromSession(session);
    }
    if (Json::isTrue(member(session, "quiz_enabled"))) {
        card.quiz = quizOf(session);
    }
    if (Json::isTrue(member(session, "practical_exam_enabled"))) {
        card.practical = practicalOf(session);
    }
    return card;
}

TrainingDetail TrainingDetail::fromData(const QJsonObject& data)
{
    TrainingDetail detail;
    detail.hero = heroOf(data);
    // The two cards exclude each other: participants get their own progress, everyone else the
    // class summary. A missing "access" object leads to the summary.
    if (Json::isTrue(Json::object(member(data, "access")).value(QLatin1String("participant")))) {
        detail.progress = progressOf(data);
    } else {
        detail.summary = summaryOf(data);
    }
    for (const QJsonObject& session : Json::mapList(member(data, "sessions"))) {
        detail.sessions.append(SessionCard::fromSession(session));
    }
    return detail;
}

// Supplies the title, the name of the session member and the function that makes the lines;
// CheckInResult::fromReply puts the result together from them.
CheckInResult checkInResult(const QJsonObject& result)
{
    const auto lines = [](const QJsonObject& data, const QJsonObject& session) {
        // Meeting 2 with the topic "Layering" gives "P2 • Layering"; without a topic only "P2"
        // remains, as empty parts are left out.
        const QString sessionLine = AcademyText::joinPresent(
            {u'P' + Json::memberText(session, "meeting_no", QStringLiteral("-")), textOf(session, "topic")});
        return QList<CheckInResult::Line>{
            {QStringLiteral("Training"), Json::memberText(session, "batch_title", QStringLiteral("-"))},
            {QStringLiteral("Sesi"), sessionLine},
            {QStringLiteral("Jam Absen"), AcademyText::attendanceDateTime(member(data, "checked_in_at"))},
            {QStringLiteral("Status"), Json::memberText(data, "status_label", QStringLiteral("Hadir"))},
        };
    };
    return CheckInResult::fromReply(result, QStringLiteral("Absensi Berhasil"), "session", lines);
}

} // namespace TrainingDetailRecords
