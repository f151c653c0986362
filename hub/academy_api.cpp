/*
 * Answers the hub's academy requests: training lists and details, a trainer's session page,
 * attendance by QR code and quizzes. It also writes the notifications about enrolment and
 * schedules. The route handlers authenticate the caller first, then load rows and turn them into
 * JSON through shared helpers; a helper that cannot find its session throws a HubRefusal holding
 * the reply. Session states, training progress and attendance windows are not read from a stored
 * status but worked out at each call from the schedule and the hub's clock. Quiz attempts, in
 * contrast, store their status, and the answers together with their grading as one JSON text.
 */
#include "academy_api.h"

#include "attendance_qr.h"
#include "hub_row.h"
#include "hub_text.h"
#include "meeting_api.h"
#include "notification_api.h"

#include <QJsonDocument>

#include <cmath>

namespace {

// Counted back from the start: a class at 09:00 takes check-ins from 08:30.
constexpr int checkInOpensMinutesBefore = 30;

// The base of the session queries; it ends in a space so that a WHERE can be appended, whose
// columns need the prefix "s.". The inner join ties a session to its training through batch_id.
// The left join keeps sessions that have no trainer, with a null trainer_name.
const QString sessionSelect =
    QStringLiteral("SELECT s.*, t.title AS training_title, t.room_branch, a.name AS trainer_name FROM class_sessions s "
                   "JOIN trainings t ON t.id = s.batch_id LEFT JOIN accounts a ON a.id = s.trainer_id ");

using HubRow::number;
using HubRow::text;

QString clock(const QDateTime& at)
{
    return at.toString(QStringLiteral("HH:mm"));
}

// True when a handed-in attempt still has essay answers that nobody graded.
bool awaitsReview(const QVariantMap& attempt)
{
    // The stored answers are one JSON object, keyed by question id, whose values carry an
    // "assessment". Empty or null text parses to an empty object, and the result is then false.
    const QJsonObject answers = QJsonDocument::fromJson(text(attempt, "answers").toUtf8()).object();
    return std::any_of(answers.begin(), answers.end(), [](const QJsonValue& answer) {
        return answer.toObject().value(QStringLiteral("assessment")).toString() == QLatin1String("pending");
    });
}

// A choice of a multiple-choice question as the review writes it, "B. Kutikula"; the value itself when
// no option has it.
QString optionText(const QVariantMap& question, const QString& value)
{
    for (const QJsonValue option : QJsonDocument::fromJson(text(question, "options").toUtf8()).array()) {
        // An empty value matches no option, so an unanswered question comes back empty even if an
        // option lacks its "value".
        if (!value.isEmpty() && option.toObject().value(QStringLiteral("value")).toString() == value) {
            return option.toObject().value(QStringLiteral("label")).toString() + QStringLiteral(". ") +
                   option.toObject().value(QStringLiteral("text")).toString();
        }
    }
    return value;
}

// How an answer was graded: right, partly right (an essay given some of its points), wrong, or not yet.
QString assessmentLabel(const QString& assessment)
{
    if (assessment == QLatin1String("correct")) {
        return QStringLiteral("Benar");
    }
    if (assessment == QLatin1String("partial")) {
        return QStringLiteral("Kurang Benar");
    }
    if (assessment == QLatin1String("incorrect")) {
        return QStringLiteral("Salah");
    }
    // Reached by "pending" and also by an empty assessment, which is what a question without a
    // stored answer has.
    return QStringLiteral("Belum Dinilai");
}

HubReply notFound(const QString& message)
{
    return HubReply::error(404, message);
}

} // namespace

AcademyApi::AcademyApi(HubContext& context, MeetingApi& meetings)
    : m_context(context)
    , m_meetings(meetings)
{}

// The handlers are bound to this object, so it has to live as long as the server may call them.
// The number at the "*" in a path is what a handler reads with request.id(0), also where more path
// follows, as in the submit route.
void AcademyApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Get, QStringLiteral("/api/mobile/academy/trainings"), handlerOf(this, &AcademyApi::trainings));
    server.route(Method::Get, QStringLiteral("/api/mobile/academy/trainings/*"),
                 handlerOf(this, &AcademyApi::trainingDetail));
    server.route(Method::Get, QStringLiteral("/api/mobile/academy/trainer/sessions/*"),
                 handlerOf(this, &AcademyApi::trainerSession));
    server.route(Method::Get, QStringLiteral("/api/mobile/academy/quiz/sessions/*"),
                 handlerOf(this, &AcademyApi::quizDetail));
    server.route(Method::Post, QStringLiteral("/api/mobile/academy/quiz/sessions/*/submit"),
                 handlerOf(this, &AcademyApi::quizSubmit));
    server.route(Method::Post, QStringLiteral("/api/mobile/academy/quiz/sessions/*/violation"),
                 handlerOf(this, &AcademyApi::quizViolation));
    server.route(Method::Post, QStringLiteral("/api/mobile/academy/attendance/check-in"),
                 handlerOf(this, &AcademyApi::checkIn));
}

bool AcademyApi::isEnrolled(qint64 batchId, qint64 accountId) const
{
    return m_context.db()
               .value(QStringLiteral("SELECT COUNT(*) FROM enrolments WHERE batch_id = ? AND account_id = ?"),
                      {batchId, accountId})
               .toInt() > 0;
}

// Gives back a row or throws the 404 reply, so callers use the result unchecked. The notification
// methods further down call it too, so an unknown id throws there as well.
QVariantMap AcademyApi::sessionRow(qint64 sessionId) const
{
    const std::optional<QVariantMap> row =
        m_context.db().row(sessionSelect + QStringLiteral("WHERE s.id = ?"), {sessionId});
    if (!row) {
        throw HubRefusal{notFound(QStringLiteral("Sesi tidak ditemukan."))};
    }
    return *row;
}

// The one place where a row's date and times become a start and an end. The attendance window and
// the session state both go through it and so agree on when a class ends.
HubText::Span AcademyApi::sessionSpan(const QVariantMap& session)
{
    return HubText::span(text(session, "session_date"), text(session, "start_time"), text(session, "end_time"));
}

// Works out whether check-in is possible now, with the sentence to show for it. The status is
// "unavailable", "not_open", "open" or "closed". For a class from 09:00 to 11:00: 08:29 is not
// open yet, 08:30 up to and including 11:00 is open, anything later is closed.
AcademyApi::Window AcademyApi::attendanceWindow(const QVariantMap& session) const
{
    const HubText::Span span = sessionSpan(session);
    // Without both ends there is no window, and the two times stay invalid. Such a session is
    // neither open nor closed: nobody can check in, and nobody is marked absent.
    if (!span.start.isValid() || !span.end.isValid()) {
        return {QStringLiteral("unavailable"), QStringLiteral("Jadwal sesi belum lengkap."), {}, {}};
    }
    // Starts out as open; the branches below change the status only outside the window, and the
    // last two just choose the sentence.
    Window window{QStringLiteral("open"), QString(), span.start.addSecs(-60 * checkInOpensMinutesBefore), span.end};
    const QDateTime now = m_context.clock().now();
    if (now < window.openAt) {
        window.status = QStringLiteral("not_open");
        window.message = QStringLiteral("Absensi dibuka %1 pukul %2.")
                             .arg(HubText::dateLabel(window.openAt.date()), clock(window.openAt));
    } else if (now > window.closeAt) {
        window.status = QStringLiteral("closed");
        window.message = QStringLiteral("Absensi sesi ini sudah ditutup.");
    } else if (window.closeAt.date() != now.date()) {
        // A window that closes on another day, such as a class from 22:00 to 01:00 seen before
        // midnight, names the date as well, since the hour alone would read as today's.
        window.message = QStringLiteral("Absensi dibuka sampai %1 pukul %2.")
                             .arg(HubText::dateLabel(window.closeAt.date()), clock(window.closeAt));
    } else {
        window.message = QStringLiteral("Absensi dibuka sampai pukul %1.").arg(clock(window.closeAt));
    }
    return window;
}

// Sorts a session into "done", "today" or "upcoming" by the clock. The other methods compare these
// exact strings, so a renamed one has to change in all of them.
QString AcademyApi::sessionState(const QVariantMap& session) const
{
    const HubText::Span span = sessionSpan(session);
    const QDateTime now = m_context.clock().now();
    // Strictly before now: at the very minute of the end a class is not done yet, just as its
    // attendance window is still open then. A session without a valid end does not become done.
    if (span.end.isValid() && span.end < now) {
        return QStringLiteral("done");
    }
    // A class that began yesterday evening and still runs is today's too.
    const bool running = span.start.isValid() && span.start <= now;
    // The condition groups as (running || date is today) ? "today" : "upcoming". With no valid
    // start, the date alone decides.
    return running || HubText::parseDate(text(session, "session_date")) == now.date() ? QStringLiteral("today")
                                                                                      : QStringLiteral("upcoming");
}

// The fields that the session views share. Needs a row from sessionSelect: training_title,
// room_branch and trainer_name come from its joins and are not columns of class_sessions.
QJsonObject AcademyApi::sessionHeader(const QVariantMap& session) const
{
    return QJsonObject{
        {QStringLiteral("id"), number(session, "id")},
        {QStringLiteral("batch_id"), number(session, "batch_id")},
        {QStringLiteral("training_title"), text(session, "training_title")},
        {QStringLiteral("meeting_no"), number(session, "meeting_no")},
        {QStringLiteral("topic"), text(session, "topic")},
        {QStringLiteral("session_date"), text(session, "session_date")},
        {QStringLiteral("start_time"), text(session, "start_time")},
        {QStringLiteral("end_time"), text(session, "end_time")},
        {QStringLiteral("room"), text(session, "room")},
        {QStringLiteral("room_branch"), text(session, "room_branch")},
        {QStringLiteral("trainer_name"), text(session, "trainer_name")},
    };
}

// Looks up the account's attempt at a session's quiz. With start set, a missing one is inserted as
// "in_progress", so this writes to the database although the method is const. Without it, a
// missing attempt gives an empty map, whose empty status callers take as not started.
QVariantMap AcademyApi::quizAttempt(qint64 sessionId, qint64 accountId, bool start) const
{
    std::optional<QVariantMap> attempt = m_context.db().row(
        QStringLiteral("SELECT * FROM quiz_attempts WHERE session_id = ? AND account_id = ?"), {sessionId, accountId});
    if (!attempt && start) {
        m_context.db().exec(QStringLiteral("INSERT INTO quiz_attempts (session_id, account_id, status, started_at) "
                                           "VALUES (?, ?, 'in_progress', ?)"),
                            {sessionId, accountId, m_context.nowText()});
        // Read again instead of built by hand, so that the columns the INSERT leaves out, such as
        // app_leave_count, come as the database filled them.
        attempt =
            m_context.db().row(QStringLiteral("SELECT * FROM quiz_attempts WHERE session_id = ? AND account_id = ?"),
                               {sessionId, accountId});
    }
    return attempt.value_or(QVariantMap());
}

// No value means that nobody has graded the account's practical exam yet; callers build their "not
// graded" labels on that.
std::optional<QVariantMap> AcademyApi::practicalGrade(qint64 sessionId, qint64 accountId) const
{
    return m_context.db().row(QStringLiteral("SELECT score, result, improvement_note FROM practical_results WHERE "
                                             "session_id = ? AND account_id = ?"),
                              {sessionId, accountId});
}

// One session as its participant sees it: the header plus the account's own attendance, quiz and
// practical exam. The quiz and practical fields are present only when the session has that part.
QJsonObject AcademyApi::participantSessionJson(const QVariantMap& session, qint64 accountId) const
{
    const qint64 id = number(session, "id");
    QJsonObject item = sessionHeader(session);
    const QString state = sessionState(session);
    item.insert(QStringLiteral("status_key"), state);
    item.insert(QStringLiteral("status_label"), state == QLatin1String("done")    ? QStringLiteral("Selesai")
                                                : state == QLatin1String("today") ? QStringLiteral("Hari Ini")
                                                                                  : QStringLiteral("Akan Datang"));
    const QVariant checkedIn = m_context.db().value(
        QStringLiteral("SELECT checked_in_at FROM attendance WHERE session_id = ? AND account_id = ?"),
        {id, accountId});
    const Window window = attendanceWindow(session);
    // A missing row and a null time both mean not checked in.
    const bool present = checkedIn.isValid() && !checkedIn.isNull();
    // Absence is not stored. It follows from a closed window without a check-in, so the same
    // session reads "pending" at 10:59 and "tidak_hadir" at 11:01 when it ends at 11:00.
    const bool missed = !present && window.status == QLatin1String("closed");
    item.insert(QStringLiteral("attendance_status"), present  ? QStringLiteral("hadir")
                                                     : missed ? QStringLiteral("tidak_hadir")
                                                              : QStringLiteral("pending"));
    item.insert(QStringLiteral("attendance_label"), present  ? QStringLiteral("Hadir")
                                                    : missed ? QStringLiteral("Tidak Hadir")
                                                             : QStringLiteral("Belum Absen"));
    item.insert(QStringLiteral("checkin_at"), present ? HubText::stamp(checkedIn.toString()) : QJsonValue());
    // The same two conditions under which checkIn records a new attendance: not present yet, and
    // the window open.
    item.insert(QStringLiteral("attendance_can_scan"), !present && window.status == QLatin1String("open"));
    item.insert(QStringLiteral("attendance_window_status"), window.status);
    // Once the account is present, the state of the window no longer matters to it, and its
    // sentence is replaced.
    item.insert(QStringLiteral("attendance_window_message"),
                present ? QStringLiteral("Anda sudah tercatat hadir.") : window.message);
    item.insert(QStringLiteral("attendance_open_at"), HubText::iso(window.openAt));
    item.insert(QStringLiteral("attendance_close_at"), HubText::iso(window.closeAt));

    const bool quiz = number(session, "quiz_enabled") != 0;
    item.insert(QStringLiteral("quiz_enabled"), quiz);
    if (quiz) {
        // Looked up without starting: listing a training must not begin the quiz.
        const QVariantMap attempt = quizAttempt(id, accountId, false);
        const QString status = text(attempt, "status");
        const bool completed = status == QLatin1String("completed");
        // Asked only of handed-in attempts. An essay without a grade turns the label from
        // "Selesai" into "Menunggu Penilaian", while the status key stays "completed".
        const bool pending = completed && awaitsReview(attempt);
        item.insert(QStringLiteral("quiz_status_key"), status.isEmpty() ? QStringLiteral("not_started") : status);
        item.insert(QStringLiteral("quiz_status_label"),
                    !completed
                        ? (status.isEmpty() ? QStringLiteral("Belum Dikerjakan") : QStringLiteral("Sedang Dikerjakan"))
                    : pending ? QStringLiteral("Menunggu Penilaian")
                              : QStringLiteral("Selesai"));
        // Null until the quiz is handed in. While essays wait for a grade, the number covers the
        // multiple-choice questions alone, as quizSubmit works it out.
        item.insert(QStringLiteral("quiz_score"), completed ? QJsonValue(number(attempt, "score")) : QJsonValue());
    }
    const bool practical = number(session, "practical_enabled") != 0;
    item.insert(QStringLiteral("practical_exam_enabled"), practical);
    if (practical) {
        const std::optional<QVariantMap> grade = practicalGrade(id, accountId);
        // Gives the named column of the grade, or JSON null when there is none, so the three keys
        // are present either way.
        const auto member = [&](const char* column) {
            return grade ? QJsonValue::fromVariant(grade->value(QLatin1String(column))) : QJsonValue();
        };
        item.insert(QStringLiteral("practical_status_label"),
                    grade ? QStringLiteral("Sudah Dinilai") : QStringLiteral("Belum Dinilai"));
        item.insert(QStringLiteral("practical_score"), member("score"));
        item.insert(QStringLiteral("practical_result"), member("result"));
        item.insert(QStringLiteral("practical_improvement_note"), member("improvement_note"));
    }
    return item;
}

// A training as a card: its progress over the sessions, the account's attendance and the next
// session. Progress counts classes that are over, whether or not the account attended them.
QJsonObject AcademyApi::trainingJson(const QVariantMap& batch, qint64 accountId) const
{
    const qint64 batchId = number(batch, "id");
    const QList<QVariantMap> sessions = m_context.db().rows(
        sessionSelect + QStringLiteral("WHERE s.batch_id = ? ORDER BY s.session_date, s.start_time"), {batchId});
    int completed = 0;
    int present = 0;
    QJsonObject next;
    for (const QVariantMap& session : sessions) {
        if (sessionState(session) == QLatin1String("done")) {
            // The rows come in order of date and time, so the first session that is not done is
            // the next one. A class that is running now counts as next, too.
            ++completed;
        } else if (next.isEmpty()) {
            next = QJsonObject{{QStringLiteral("id"), number(session, "id")},
                               {QStringLiteral("session_date"), text(session, "session_date")},
                               {QStringLiteral("start_time"), text(session, "start_time")}};
        }
        // Counts this account's check-ins only; for a trainer or evaluator who did not check in
        // anywhere it stays 0.
        present += m_context.db()
                       .value(QStringLiteral("SELECT COUNT(*) FROM attendance WHERE session_id = ? AND account_id = ?"),
                              {number(session, "id"), accountId})
                       .toInt();
    }
    const int total = int(sessions.size());
    // Rounded to the nearest whole number: 1 of 3 gives 33, 2 of 3 gives 67. A training without
    // sessions gives 0 and so avoids a division by zero.
    const int percent = total == 0 ? 0 : int(std::lround(100.0 * completed / total));
    // The total > 0 test matters: without it a training with no sessions, 0 of 0, would count as
    // completed. "upcoming" needs both no finished session and a start date after today, so a
    // training that starts today is already "ongoing".
    const QString statusKey =
        completed == total && total > 0 ? QStringLiteral("completed")
        : completed == 0 && HubText::parseDate(text(batch, "start_date")) > m_context.clock().now().date()
            ? QStringLiteral("upcoming")
            : QStringLiteral("ongoing");
    // id and batch_id carry the same number: a training's id is what the other tables call
    // batch_id.
    return QJsonObject{
        {QStringLiteral("id"), batchId},
        {QStringLiteral("batch_id"), batchId},
        {QStringLiteral("title"), text(batch, "title")},
        {QStringLiteral("start_date"), text(batch, "start_date")},
        {QStringLiteral("end_date"), text(batch, "end_date")},
        {QStringLiteral("room"), text(batch, "room")},
        {QStringLiteral("room_branch"), text(batch, "room_branch")},
        {QStringLiteral("progress_percent"), percent},
        {QStringLiteral("sessions_completed"), completed},
        {QStringLiteral("sessions_total"), total},
        {QStringLiteral("attendance_present"), present},
        {QStringLiteral("next_session"), next.isEmpty() ? QJsonValue() : QJsonValue(next)},
        {QStringLiteral("status_key"), statusKey},
        {QStringLiteral("status_label"), statusKey == QLatin1String("completed")  ? QStringLiteral("Selesai")
                                         : statusKey == QLatin1String("upcoming") ? QStringLiteral("Akan Datang")
                                                                                  : QStringLiteral("Berlangsung")},
    };
}

// Builds the whole academy start page for one account. Two of its capabilities follow from the
// data, participant from an enrolment and trainer from a session taught; evaluator comes from the
// account's roles. An account can have several at once, and the lists below treat the combinations
// differently.
QJsonObject AcademyApi::overview(const HubAccount& account) const
{
    const QList<QVariantMap> enrolled = m_context.db().rows(
        QStringLiteral(
            "SELECT t.* FROM trainings t JOIN enrolments e ON e.batch_id = t.id WHERE e.account_id = ? ORDER BY "
            "t.start_date"),
        {account.id});
    const QList<QVariantMap> taught = m_context.db().rows(
        sessionSelect + QStringLiteral("WHERE s.trainer_id = ? ORDER BY s.session_date, s.start_time"), {account.id});
    const bool participant = !enrolled.isEmpty();
    const bool trainer = !taught.isEmpty();
    const bool evaluator = account.roles.contains(QLatin1String("evaluator"));

    QJsonArray trainings;
    int activeTrainings = 0;
    // The condition groups as (participant || !evaluator). An evaluator without enrolments sees
    // every training; one who is enrolled sees just their own, like any participant.
    const QList<QVariantMap> visibleBatches =
        participant || !evaluator ? enrolled
                                  : m_context.db().rows(QStringLiteral("SELECT * FROM trainings ORDER BY start_date"));
    for (const QVariantMap& batch : visibleBatches) {
        const QJsonObject training = trainingJson(batch, account.id);
        // An evaluator looking at all trainings has none active, so the count stays 0 for them.
        if (participant && training.value(QStringLiteral("status_key")).toString() != QLatin1String("completed")) {
            ++activeTrainings;
        }
        trainings.append(training);
    }

    QJsonArray upcoming;
    QJsonArray tasks;
    int pendingQuiz = 0;
    int pendingPractical = 0;
    int today = 0;
    // Goes through the enrolled trainings, not the visible ones, so an evaluator's view of all
    // trainings brings no tasks or upcoming sessions with it.
    for (const QVariantMap& batch : enrolled) {
        // Sorted inside each training, and the trainings by start date. The upcoming list
        // therefore runs training by training, not by date across them.
        for (const QVariantMap& session : m_context.db().rows(
                 sessionSelect + QStringLiteral("WHERE s.batch_id = ? ORDER BY s.session_date, s.start_time"),
                 {number(batch, "id")})) {
            const QString state = sessionState(session);
            if (state != QLatin1String("done")) {
                QJsonObject item = sessionHeader(session);
                item.insert(QStringLiteral("source_role"), QStringLiteral("participant"));
                upcoming.append(item);
            }
            today += state == QLatin1String("today") ? 1 : 0;
            const QString title =
                QStringLiteral("P%1 - %2").arg(number(session, "meeting_no")).arg(text(session, "topic"));
            // A quiz becomes a task whatever the session's state, and it stays in the list after
            // it is handed in; is_completed tells the two apart.
            if (number(session, "quiz_enabled") != 0) {
                const QVariantMap attempt = quizAttempt(number(session, "id"), account.id, false);
                const bool completed = text(attempt, "status") == QLatin1String("completed");
                // Anything short of "completed" is pending, so a quiz that was opened but not
                // handed in counts here.
                pendingQuiz += completed ? 0 : 1;
                tasks.append(QJsonObject{
                    {QStringLiteral("type"), QStringLiteral("quiz")},
                    {QStringLiteral("session_id"), number(session, "id")},
                    {QStringLiteral("batch_id"), number(session, "batch_id")},
                    {QStringLiteral("title"), QString(QStringLiteral("Quiz ") + title)},
                    {QStringLiteral("training_title"), text(session, "training_title")},
                    {QStringLiteral("status_label"), !completed              ? QStringLiteral("Belum Dikerjakan")
                                                     : awaitsReview(attempt) ? QStringLiteral("Menunggu Penilaian")
                                                                             : QStringLiteral("Sudah Dikerjakan")},
                    {QStringLiteral("is_completed"), completed},
                });
            }
            if (number(session, "practical_enabled") != 0) {
                const bool graded = practicalGrade(number(session, "id"), account.id).has_value();
                // Pending until someone grades it: the participant has nothing to hand in, the
                // label just says that the grade is awaited.
                pendingPractical += graded ? 0 : 1;
                tasks.append(QJsonObject{
                    {QStringLiteral("type"), QStringLiteral("practical")},
                    {QStringLiteral("session_id"), number(session, "id")},
                    {QStringLiteral("batch_id"), number(session, "batch_id")},
                    {QStringLiteral("title"), QString(QStringLiteral("Ujian Praktik ") + title)},
                    {QStringLiteral("training_title"), text(session, "training_title")},
                    {QStringLiteral("status_label"),
                     graded ? QStringLiteral("Sudah Dinilai") : QStringLiteral("Menunggu Penilaian")},
                    {QStringLiteral("is_completed"), graded},
                });
            }
        }
    }

    QJsonArray trainerSessions;
    int trainerUpcoming = 0;
    for (const QVariantMap& session : taught) {
        QJsonObject item = sessionHeader(session);
        const QString state = sessionState(session);
        item.insert(QStringLiteral("status_key"), state);
        // Appended before source_role is added. The array holds its own copy, so the entries of
        // trainer_sessions do not carry that field, while those of upcoming_sessions do.
        trainerSessions.append(item);
        if (state != QLatin1String("done")) {
            ++trainerUpcoming;
            // Someone who both takes part and teaches gets only the participant's sessions under
            // upcoming, and today's count below follows the same rule. Their classes still show in
            // trainer_sessions and in the trainer's own count.
            if (!participant) {
                item.insert(QStringLiteral("source_role"), QStringLiteral("trainer"));
                upcoming.append(item);
            }
        }
        today += !participant && state == QLatin1String("today") ? 1 : 0;
    }

    return QJsonObject{
        {QStringLiteral("capabilities"),
         QJsonObject{{QStringLiteral("participant"), participant},
                     {QStringLiteral("trainer"), trainer},
                     {QStringLiteral("evaluator"), evaluator},
                     {QStringLiteral("has_academy"), participant || trainer || evaluator}}},
        {QStringLiteral("summary"), QJsonObject{{QStringLiteral("active_training_count"), activeTrainings},
                                                {QStringLiteral("pending_quiz_count"), pendingQuiz},
                                                {QStringLiteral("pending_practical_count"), pendingPractical},
                                                {QStringLiteral("pending_task_count"), pendingQuiz + pendingPractical},
                                                {QStringLiteral("today_session_count"), today},
                                                {QStringLiteral("trainer_upcoming_count"), trainerUpcoming}}},
        {QStringLiteral("trainings"), trainings},
        {QStringLiteral("trainer_sessions"), trainerSessions},
        {QStringLiteral("upcoming_sessions"), upcoming},
        {QStringLiteral("tasks"), tasks},
        {QStringLiteral("meetings"), m_meetings.meetingsFor(account)},
    };
}

HubReply AcademyApi::trainings(const HubRequest& request)
{
    return HubReply::data(overview(m_context.authenticate(request)));
}

// One training with its sessions, for its participants, for whoever teaches a session of it and
// for evaluators. Everyone else gets the same 404 as for an id that does not exist.
HubReply AcademyApi::trainingDetail(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const qint64 batchId = request.id(0);
    const std::optional<QVariantMap> batch =
        m_context.db().row(QStringLiteral("SELECT * FROM trainings WHERE id = ?"), {batchId});
    const bool participant = batch && isEnrolled(batchId, account.id);
    const bool trainer =
        batch &&
        m_context.db()
                .value(QStringLiteral("SELECT COUNT(*) FROM class_sessions WHERE batch_id = ? AND trainer_id = ?"),
                       {batchId, account.id})
                .toInt() > 0;
    // Each of the three ways past this test requires that the batch was found, so it can be
    // dereferenced below. A new way in has to keep that.
    if (!participant && !trainer && !(batch && account.roles.contains(QLatin1String("evaluator")))) {
        return notFound(QStringLiteral("Training tidak ditemukan."));
    }
    QJsonObject detail = trainingJson(*batch, account.id);
    detail.insert(QStringLiteral("access"),
                  QJsonObject{{QStringLiteral("participant"), participant}, {QStringLiteral("trainer"), trainer}});
    QJsonArray sessions;
    for (const QVariantMap& session : m_context.db().rows(
             sessionSelect + QStringLiteral("WHERE s.batch_id = ? ORDER BY s.session_date, s.start_time"), {batchId})) {
        // Being enrolled decides the form: a trainer who also takes part gets the participant's
        // view, with attendance and quiz. The others get the bare header and one of two labels, in
        // which today's class still reads "Akan Datang".
        if (participant) {
            sessions.append(participantSessionJson(session, account.id));
        } else {
            QJsonObject item = sessionHeader(session);
            item.insert(QStringLiteral("status_label"), sessionState(session) == QLatin1String("done")
                                                            ? QStringLiteral("Selesai")
                                                            : QStringLiteral("Akan Datang"));
            sessions.append(item);
        }
    }
    detail.insert(QStringLiteral("sessions"), sessions);
    return HubReply::data(detail);
}

// The page a trainer shows in class: who is present, the attendance window and the code to scan.
// Both the code and the marks of absence depend on the same window, read once at the top, so they
// cannot disagree within a reply.
HubReply AcademyApi::trainerSession(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QVariantMap session = sessionRow(request.id(0));
    // Belongs to the session's own trainer alone; the refusal reads exactly like the one for a
    // missing session.
    if (number(session, "trainer_id") != account.id) {
        return notFound(QStringLiteral("Sesi tidak ditemukan."));
    }
    const Window window = attendanceWindow(session);
    const bool open = window.status == QLatin1String("open");
    QJsonObject header = sessionHeader(session);
    header.insert(QStringLiteral("qr_enabled"), open);
    QJsonArray participants;
    int present = 0;
    const bool closed = window.status == QLatin1String("closed");
    // The session id sits in the join's ON, not in the WHERE, so enrolled accounts without a
    // check-in stay in the list with a null time. The values follow the order of the question
    // marks: first the session, then the batch.
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral(
                 "SELECT a.name, a.branch, a.position, at.checked_in_at FROM enrolments e JOIN accounts a ON "
                 "a.id = e.account_id LEFT JOIN attendance at ON at.account_id = a.id AND at.session_id = ? "
                 "WHERE e.batch_id = ? ORDER BY a.name"),
             {number(session, "id"), number(session, "batch_id")})) {
        const bool here = !row.value(QStringLiteral("checked_in_at")).isNull();
        present += here ? 1 : 0;
        // An absent participant's key is "alfa" here, while participantSessionJson sends
        // "tidak_hadir" for the same case; the label is the same in both. A client that shares
        // code between the two views has to know both keys.
        participants.append(QJsonObject{
            {QStringLiteral("name"), text(row, "name")},
            {QStringLiteral("branch"), text(row, "branch")},
            {QStringLiteral("position"), text(row, "position")},
            {QStringLiteral("attendance_status"), here     ? QStringLiteral("hadir")
                                                  : closed ? QStringLiteral("alfa")
                                                           : QStringLiteral("pending")},
            {QStringLiteral("attendance_label"), here     ? QStringLiteral("Hadir")
                                                 : closed ? QStringLiteral("Tidak Hadir")
                                                          : QStringLiteral("Belum Absen")},
            {QStringLiteral("checkin_at"), here ? HubText::stamp(text(row, "checked_in_at")) : QJsonValue()},
        });
    }
    // The code is issued anew for the current time on each request and is empty unless the window
    // is open. The page is meant to be asked again after qr_refresh_seconds, which is the code's
    // own period.
    return HubReply::data(QJsonObject{
        {QStringLiteral("session"), header},
        {QStringLiteral("summary"), QJsonObject{{QStringLiteral("total"), int(participants.size())},
                                                {QStringLiteral("present"), present},
                                                {QStringLiteral("not_present"), int(participants.size()) - present}}},
        {QStringLiteral("attendance_window"), QJsonObject{{QStringLiteral("status"), window.status},
                                                          {QStringLiteral("message"), window.message},
                                                          {QStringLiteral("open_at"), HubText::iso(window.openAt)},
                                                          {QStringLiteral("close_at"), HubText::iso(window.closeAt)}}},
        {QStringLiteral("participants"), participants},
        {QStringLiteral("qr_value"), open ? AttendanceQr::issue(m_context, QStringLiteral("session"),
                                                                number(session, "id"), m_context.clock().now())
                                          : QString()},
        {QStringLiteral("qr_refresh_seconds"), int(AttendanceQr::periodSeconds)},
    });
}

// Records an attendance from a scanned code. The order of the checks decides which message the
// user sees: an empty value, an invalid code, an expired one, a missing session, no enrolment,
// already present, and last a window that is not open.
HubReply AcademyApi::checkIn(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QString value = request.json().value(QLatin1String("qr_value")).toString();
    if (value.trimmed().isEmpty()) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("QR absensi wajib dipindai."));
    }
    const AttendanceQr::Reading reading = AttendanceQr::read(m_context, value, m_context.clock().now());
    // A genuine code of another kind, such as one for a meeting, is refused here too. Since this
    // comes before the expiry test, an old meeting code reads as invalid and not as expired.
    if (reading.check == AttendanceQr::Check::forged || reading.kind != QLatin1String("session")) {
        return HubReply::validation(QStringLiteral("qr_value"), QStringLiteral("QR absensi tidak valid."));
    }
    if (reading.check == AttendanceQr::Check::expired) {
        return HubReply::validation(QStringLiteral("qr_value"),
                                    QStringLiteral("QR absensi sudah kedaluwarsa. Pindai QR terbaru dari trainer."));
    }
    // The code alone does not prove that the session still exists; if it does not, this throws the
    // 404.
    const QVariantMap session = sessionRow(reading.id);
    if (!isEnrolled(number(session, "batch_id"), account.id)) {
        return HubReply::error(403, QStringLiteral("Anda tidak terdaftar di training ini."));
    }
    const QJsonObject sessionInfo{{QStringLiteral("batch_title"), text(session, "training_title")},
                                  {QStringLiteral("meeting_no"), number(session, "meeting_no")},
                                  {QStringLiteral("topic"), text(session, "topic")}};
    const QVariant already = m_context.db().value(
        QStringLiteral("SELECT checked_in_at FROM attendance WHERE session_id = ? AND account_id = ?"),
        {reading.id, account.id});
    // Asked before the window is looked at. Someone who scans a second time after closing gets a
    // friendly reply with their first time, not a refusal, and no second row is written.
    if (already.isValid() && !already.isNull()) {
        return HubReply::data(QJsonObject{{QStringLiteral("already_checked_in"), true},
                                          {QStringLiteral("checked_in_at"), HubText::stamp(already.toString())},
                                          {QStringLiteral("status_label"), QStringLiteral("Hadir")},
                                          {QStringLiteral("session"), sessionInfo}},
                              {{QStringLiteral("message"), QStringLiteral("Anda sudah tercatat hadir di sesi ini.")}});
    }
    const Window window = attendanceWindow(session);
    // The refusal reuses the window's sentence, so the scanner shows the same reason as the
    // session page, for example from what time check-in opens.
    if (window.status != QLatin1String("open")) {
        return HubReply::validation(QStringLiteral("qr_value"), window.message);
    }
    // Taken once, so that the stored time and the one in the reply are the same.
    const QString at = m_context.nowText();
    m_context.db().exec(
        QStringLiteral("INSERT INTO attendance (session_id, account_id, checked_in_at) VALUES (?, ?, ?)"),
        {reading.id, account.id, at});
    return HubReply::data(QJsonObject{{QStringLiteral("already_checked_in"), false},
                                      {QStringLiteral("checked_in_at"), at},
                                      {QStringLiteral("status_label"), QStringLiteral("Hadir")},
                                      {QStringLiteral("session"), sessionInfo}},
                          {{QStringLiteral("message"), QStringLiteral("Absensi berhasil.")}});
}

// The gate that the quiz handlers share: the session has to exist, have a quiz and belong to a
// training the account is enrolled in. It throws instead of returning a refusal, so what follows a
// call can rely on all three.
QVariantMap AcademyApi::quizSession(const HubRequest& request, const HubAccount& account) const
{
    const QVariantMap session = sessionRow(request.id(0));
    if (number(session, "quiz_enabled") == 0 || !isEnrolled(number(session, "batch_id"), account.id)) {
        throw HubRefusal{notFound(QStringLiteral("Quiz tidak ditemukan."))};
    }
    return session;
}

// Builds the review of a handed-in quiz by matching the current questions with the stored answers.
// The score is the stored one; the counts of right, partly right and wrong answers are made afresh
// from the assessments.
QJsonObject AcademyApi::resultJson(const QVariantMap& attempt, qint64 sessionId) const
{
    const QJsonObject graded = QJsonDocument::fromJson(text(attempt, "answers").toUtf8()).object();
    QJsonArray details;
    int correct = 0;
    int partial = 0;
    int incorrect = 0;
    bool pending = false;
    int position = 0;
    for (const QVariantMap& question : m_context.db().rows(
             QStringLiteral("SELECT * FROM quiz_questions WHERE session_id = ? ORDER BY number, id"), {sessionId})) {
        ++position;
        // Answers are found by the question's id as text. A question without an entry gives an
        // empty object: it counts in the total, but neither as right nor wrong nor as waiting for
        // review.
        const QJsonObject answer = graded.value(QString::number(number(question, "id"))).toObject();
        const QString assessment = answer.value(QStringLiteral("assessment")).toString();
        const bool essay = text(question, "type") == QLatin1String("essay");
        const QString given = answer.value(QStringLiteral("answer")).toString();
        correct += assessment == QLatin1String("correct") ? 1 : 0;
        partial += assessment == QLatin1String("partial") ? 1 : 0;
        incorrect += assessment == QLatin1String("incorrect") ? 1 : 0;
        pending = pending || assessment == QLatin1String("pending");
        // A multiple-choice answer is shown as label and text, with the right option beside it. An
        // essay is shown as written and has no correct answer to show.
        details.append(QJsonObject{
            {QStringLiteral("number"), number(question, "number")},
            {QStringLiteral("type"), text(question, "type")},
            {QStringLiteral("question_text"), text(question, "text")},
            {QStringLiteral("participant_answer"), essay ? given : optionText(question, given)},
            {QStringLiteral("correct_answer"),
             essay ? QString() : optionText(question, text(question, "correct_value"))},
            {QStringLiteral("assessment_label"), assessmentLabel(assessment)},
            {QStringLiteral("awarded_score"), answer.value(QStringLiteral("score"))},
            {QStringLiteral("max_score"), number(question, "max_score")},
            {QStringLiteral("feedback"), answer.value(QStringLiteral("feedback")).toString()},
            {QStringLiteral("graded_by_name"), answer.value(QStringLiteral("graded_by")).toString()},
        });
    }
    return QJsonObject{
        {QStringLiteral("pending_review"), pending},
        {QStringLiteral("score"), number(attempt, "score")},
        {QStringLiteral("answer_correct_count"), correct},
        {QStringLiteral("answer_partial_count"), partial},
        {QStringLiteral("answer_incorrect_count"), incorrect},
        {QStringLiteral("total_questions"), position},
        {QStringLiteral("submitted_at"), HubText::stamp(text(attempt, "submitted_at"))},
        {QStringLiteral("answer_details"), details},
    };
}

// The quiz as the participant's screen needs it: the questions while it is open, the review once
// it is handed in. Asking for it starts the attempt if there was none, so merely opening the quiz
// sets started_at.
QJsonObject AcademyApi::quizJson(const QVariantMap& session, const HubAccount& account) const
{
    const qint64 sessionId = number(session, "id");
    const QVariantMap attempt = quizAttempt(sessionId, account.id, true);
    const bool completed = text(attempt, "status") == QLatin1String("completed");
    QJsonObject quiz{
        {QStringLiteral("session"), sessionHeader(session)},
        {QStringLiteral("participant"), QJsonObject{{QStringLiteral("name"), account.name}}},
        {QStringLiteral("attempt"),
         QJsonObject{{QStringLiteral("app_leave_count"), number(attempt, "app_leave_count")},
                     {QStringLiteral("started_at"), HubText::stamp(text(attempt, "started_at"))}}},
    };
    // A completed quiz returns here with an empty question list and the result. The branch below
    // never adds a result, so the correct answers are not sent while the participant can still
    // answer.
    if (completed) {
        const QJsonObject result = resultJson(attempt, sessionId);
        quiz.insert(QStringLiteral("status_key"), QStringLiteral("completed"));
        quiz.insert(QStringLiteral("status_label"), result.value(QStringLiteral("pending_review")).toBool()
                                                        ? QStringLiteral("Menunggu Penilaian")
                                                        : QStringLiteral("Selesai"));
        quiz.insert(QStringLiteral("result"), result);
        quiz.insert(QStringLiteral("questions"), QJsonArray());
        return quiz;
    }
    QJsonArray questions;
    // The columns are named one by one to keep correct_value out of the reply. SELECT * would make
    // it easy to pass the solution on to someone still answering.
    for (const QVariantMap& question : m_context.db().rows(
             QStringLiteral(
                 "SELECT id, number, type, text, max_score, options FROM quiz_questions WHERE session_id = ? "
                 "ORDER BY number, id"),
             {sessionId})) {
        QJsonObject item{{QStringLiteral("id"), number(question, "id")},
                         {QStringLiteral("number"), number(question, "number")},
                         {QStringLiteral("type"), text(question, "type")},
                         {QStringLiteral("text"), text(question, "text")},
                         {QStringLiteral("max_score"), number(question, "max_score")}};
        // Essays get no "options" key at all, not an empty list.
        if (text(question, "type") != QLatin1String("essay")) {
            item.insert(QStringLiteral("options"), QJsonDocument::fromJson(text(question, "options").toUtf8()).array());
        }
        questions.append(item);
    }
    quiz.insert(QStringLiteral("status_key"), QStringLiteral("in_progress"));
    quiz.insert(QStringLiteral("status_label"), QStringLiteral("Sedang Dikerjakan"));
    quiz.insert(QStringLiteral("questions"), questions);
    return quiz;
}

HubReply AcademyApi::quizDetail(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    return HubReply::data(quizJson(quizSession(request, account), account));
}

// Grades and stores a quiz in one go. Multiple-choice answers are settled at once, essays are
// marked "pending", and the reply is built by quizJson from the row just written.
HubReply AcademyApi::quizSubmit(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QVariantMap session = quizSession(request, account);
    const qint64 sessionId = number(session, "id");
    const QJsonValue answersValue = request.json().value(QLatin1String("answers"));
    // Expects an object that maps question ids to answers, such as {"7": "B"}. An empty object is
    // accepted and leaves each question unanswered.
    if (!answersValue.isObject()) {
        return HubReply::validation(QStringLiteral("answers"), QStringLiteral("Jawaban quiz tidak valid."));
    }
    const QJsonObject answers = answersValue.toObject();
    // Also creates the attempt when the quiz was never opened; the UPDATE below needs a row to
    // change. A second hand-in is refused, so the first grading stands.
    if (text(quizAttempt(sessionId, account.id, true), "status") == QLatin1String("completed")) {
        return HubReply::validation(QStringLiteral("answers"), QStringLiteral("Quiz ini sudah dikumpulkan."));
    }
    QJsonObject graded;
    qint64 earned = 0;
    qint64 possible = 0;
    for (const QVariantMap& question :
         m_context.db().rows(QStringLiteral("SELECT * FROM quiz_questions WHERE session_id = ?"), {sessionId})) {
        const QString key = QString::number(number(question, "id"));
        // Goes through a variant so that a number sent as an answer is compared as text: 2 becomes
        // "2". A question left out gives an empty string.
        const QString answer = answers.value(key).toVariant().toString();
        const qint64 maxScore = number(question, "max_score");
        QJsonObject entry{{QStringLiteral("answer"), answer}};
        // An essay adds to neither sum. Its score is null, which sets "not graded" apart from a
        // graded 0.
        if (text(question, "type") == QLatin1String("essay")) {
            entry.insert(QStringLiteral("assessment"), QStringLiteral("pending"));
            entry.insert(QStringLiteral("score"), QJsonValue());
        } else {
            // The empty test keeps an unanswered question wrong even if its stored correct value
            // is empty.
            const bool right = !answer.isEmpty() && answer == text(question, "correct_value");
            entry.insert(QStringLiteral("assessment"), right ? QStringLiteral("correct") : QStringLiteral("incorrect"));
            entry.insert(QStringLiteral("score"), right ? maxScore : 0);
            earned += right ? maxScore : 0;
            possible += maxScore;
        }
        graded.insert(key, entry);
    }
    // The share of the multiple-choice points, from 0 to 100. With questions worth 10, 10 and 20
    // and the last two right: 30 of 40 gives 75. A quiz made only of essays has nothing to divide
    // by and gets 0.
    const qint64 score = possible == 0 ? 0 : qint64(std::lround(100.0 * double(earned) / double(possible)));
    m_context.db().exec(QStringLiteral("UPDATE quiz_attempts SET status = 'completed', submitted_at = ?, answers = ?, "
                                       "score = ? WHERE session_id = ? AND account_id = ?"),
                        {m_context.nowText(), QString::fromUtf8(QJsonDocument(graded).toJson(QJsonDocument::Compact)),
                         score, sessionId, account.id});
    // The session row is reused, but quizJson reads the attempt again and therefore finds it
    // completed and answers with the review.
    return HubReply::data(quizJson(session, account),
                          {{QStringLiteral("message"), QStringLiteral("Quiz berhasil dikumpulkan.")}});
}

// Notes that the participant left the app during the quiz and starts the attempt over. The reply
// is the fresh quiz, so the client can carry on from it.
HubReply AcademyApi::quizViolation(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QVariantMap session = quizSession(request, account);
    const qint64 sessionId = number(session, "id");
    // At most a day away: a larger number is no duration (and would not fit a whole number of seconds).
    constexpr double longestAway = 24 * 60 * 60;
    const QJsonValue away = request.json().value(QLatin1String("away_seconds"));
    // A missing value or a string is no number and is refused, as are -1 and 12.5; 0 and 86400 are
    // the accepted ends. After this the value turns into a whole number without loss for the
    // message.
    if (!away.isDouble() || away.toDouble() < 0 || away.toDouble() > longestAway ||
        away.toDouble() != std::floor(away.toDouble())) {
        return HubReply::validation(QStringLiteral("away_seconds"),
                                    QStringLiteral("Durasi keluar aplikasi tidak valid."));
    }
    // Starts an attempt if there is none, so that the UPDATE below has a row to count on. A quiz
    // already handed in is refused, or its graded answers would be wiped.
    if (text(quizAttempt(sessionId, account.id, true), "status") == QLatin1String("completed")) {
        return HubReply::validation(QStringLiteral("away_seconds"), QStringLiteral("Quiz ini sudah dikumpulkan."));
    }
    // Adds one inside the statement instead of writing back a number read earlier. The status
    // stays "in_progress", and started_at moves to now.
    m_context.db().exec(
        QStringLiteral("UPDATE quiz_attempts SET app_leave_count = app_leave_count + 1, started_at = ?, "
                       "answers = NULL WHERE session_id = ? AND account_id = ?"),
        {m_context.nowText(), sessionId, account.id});
    return HubReply::data(
        quizJson(session, account),
        {{QStringLiteral("message"), QStringLiteral("Anda keluar dari aplikasi selama %1 detik. Jawaban quiz direset.")
                                         .arg(qint64(away.toDouble()))}});
}

// The session's details in the form that goes with a notification. The row has to come from
// sessionSelect, for the training's title and the trainer's name. trainer_names is a list but
// holds exactly one entry.
QJsonObject AcademyApi::notificationPayload(const QVariantMap& session) const
{
    const QDateTime start = HubText::at(text(session, "session_date"), text(session, "start_time"));
    return QJsonObject{
        {QStringLiteral("batch_id"), number(session, "batch_id")},
        {QStringLiteral("training_title"), text(session, "training_title")},
        {QStringLiteral("training_location"), text(session, "room")},
        {QStringLiteral("training_topic"), text(session, "topic")},
        {QStringLiteral("trainer_names"), QJsonArray{text(session, "trainer_name")}},
        {QStringLiteral("session_date"), text(session, "session_date")},
        {QStringLiteral("starts_at"), HubText::iso(start)},
        {QStringLiteral("time_label"), QString(text(session, "start_time") + QStringLiteral(" WIB s/d selesai"))},
        {QStringLiteral("meeting_no"), number(session, "meeting_no")},
    };
}

// Enrols an account and tells it about the first session of the training. A pair that is already
// enrolled leaves the table as it is, but the notification below does not depend on that.
void AcademyApi::enrol(qint64 batchId, qint64 accountId) const
{
    m_context.db().exec(QStringLiteral("INSERT OR IGNORE INTO enrolments (batch_id, account_id) VALUES (?, ?)"),
                        {batchId, accountId});
    const std::optional<QVariantMap> first = m_context.db().row(
        sessionSelect + QStringLiteral("WHERE s.batch_id = ? ORDER BY s.session_date, s.start_time LIMIT 1"),
        {batchId});
    // Without a session there is no first date to name, so the account is enrolled without a
    // notification.
    if (!first) {
        return;
    }
    // Refers to the training by batchId, whereas the notifications about a session below carry the
    // session's id.
    addNotification(
        m_context, accountId,
        {QStringLiteral("Pendaftaran Training"),
         QStringLiteral("Anda telah terdaftar di %1. Jadwal pertama: %2, %3 WIB s/d selesai di %4 — %5.")
             .arg(text(*first, "training_title"), HubText::dateLabel(HubText::parseDate(text(*first, "session_date"))),
                  text(*first, "start_time"), text(*first, "room"), text(*first, "topic")),
         QStringLiteral("academy"), QStringLiteral("training_enrollment"), batchId, QStringLiteral("normal"), QString(),
         notificationPayload(*first)});
}

// Tells the enrolled accounts about a new or a changed session. The update flag switches heading,
// sentence and type together, so the three have to stay in step; the trainer is not among the
// receivers.
void AcademyApi::announceSession(qint64 sessionId, bool update) const
{
    const QVariantMap session = sessionRow(sessionId);
    const QString when = QStringLiteral("%1, %2 WIB s/d selesai di %3 — %4")
                             .arg(HubText::dateLabel(HubText::parseDate(text(session, "session_date"))),
                                  text(session, "start_time"), text(session, "room"), text(session, "topic"));
    // Schedule messages carry no payload: clients read them from the text.
    const QString message = update ? QStringLiteral("Jadwal %1, P%2 diperbarui. Menjadi %3.")
                                         .arg(text(session, "training_title"))
                                         .arg(number(session, "meeting_no"))
                                         .arg(when)
                                   : QStringLiteral("%1. P%2 dijadwalkan %3.")
                                         .arg(text(session, "training_title"))
                                         .arg(number(session, "meeting_no"))
                                         .arg(when);
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT account_id FROM enrolments WHERE batch_id = ?"), {number(session, "batch_id")})) {
        addNotification(
            m_context, number(row, "account_id"),
            {update ? QStringLiteral("Jadwal Sesi Diperbarui") : QStringLiteral("Jadwal Sesi Baru"), message,
             QStringLiteral("academy"),
             update ? QStringLiteral("session_schedule_updated") : QStringLiteral("session_schedule_created"),
             sessionId, QStringLiteral("normal"), QString(), QJsonObject()});
    }
}

// Reminds the people of one session. It keeps no note of having done so: each call adds a
// notification for each of them, so the caller decides how often it happens.
void AcademyApi::remindSession(qint64 sessionId) const
{
    const QVariantMap session = sessionRow(sessionId);
    const QDate date = HubText::parseDate(text(session, "session_date"));
    // Says "besok" only if the session is on the day after the hub clock's today; for any other
    // day, today included, it names the date.
    const QString day = date == m_context.clock().now().date().addDays(1)
                            ? QStringLiteral("besok")
                            : QStringLiteral("pada %1").arg(HubText::dateLabel(date));
    const QString message = QStringLiteral("%1. Sesi P%2 %3, %4 WIB s/d selesai di %5 — %6.")
                                .arg(text(session, "training_title"))
                                .arg(number(session, "meeting_no"))
                                .arg(day, text(session, "start_time"), text(session, "room"), text(session, "topic"));
    // The participants and the trainer.
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT account_id FROM enrolments WHERE batch_id = ? UNION SELECT trainer_id FROM "
                            "class_sessions WHERE id = ? AND trainer_id IS NOT NULL"),
             {number(session, "batch_id"), sessionId})) {
        addNotification(m_context, number(row, "account_id"),
                        {QStringLiteral("Pengingat Sesi"), message, QStringLiteral("academy"),
                         QStringLiteral("session_reminder_h1"), sessionId, QStringLiteral("normal"), QString(),
                         notificationPayload(session)});
    }
}
