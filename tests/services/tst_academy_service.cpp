/*
 * Runs each academy operation against a real hub process and compares the typed records of
 * AcademyService with the raw JSON that ApiService gets for the same request. Expected values thus
 * come from the hub's own answers, and the texts checked literally are those the client builds or
 * the hub is known to send. One hub serves the whole suite and keeps its data, so check-ins and
 * handed-in quizzes outlast the test that made them, while network, credential store and service
 * configuration are renewed for each test. The last test swaps the hub for a scripted server to
 * produce answers that depend on missing or empty fields.
 */
#include "academy/academy_service.h"
#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"
#include "test_http_server.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

using namespace AcademyRecords;
using namespace QuizRecords;
using namespace TrainerSessionRecords;
using namespace TrainingDetailRecords;

// The academy's records as the real hub's answers give them, and the envelope of its failures.
class TestAcademyService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs these in the order declared, and the order matters where hub data changes.
    // violationNotRecorded() needs a quiz that is still open, so it stands before quizAttempt(),
    // which hands one in.
    void overviewFollowsTheRoles();
    void trainingDetailOfAParticipant();
    void trainingDetailOfSomeoneElse();
    void failuresCarryTheHubMessage();
    void trainerSessionAndCheckIn();
    void violationNotRecorded();
    void quizAttempt();
    void scriptedEnvelope();

private:
    void signIn(const QString& email);
    // The class session of a quiz task not yet handed in; 0 when there is none.
    qint64 openQuizSession();

    // Shared by the tests, as is the data it holds; only the members below it that init() creates
    // are fresh each time.
    HubProcess m_hub;
    QDateTime m_now;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestAcademyService::initTestCase()
{
    // Today's date at a fixed hour: the hub's clock then agrees with demo data laid out around
    // today, and the result does not depend on the hour at which the suite runs.
    m_now = QDateTime(QDate::currentDate(), QTime(10, 0));
    // A failure here makes Qt Test skip the tests, as none but the scripted one could do without
    // the hub.
    QVERIFY(m_hub.start({QStringLiteral("--fixed-time"), m_now.toString(Qt::ISODate)}));
}

// The new store is empty, so each test starts signed out and has to call signIn() before it asks
// the hub for an account's data.
void TestAcademyService::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
}

void TestAcademyService::cleanup()
{
    // The service was given a plain pointer to the network manager, so it has to let go before the
    // manager is destroyed.
    ApiService::configure({});
    m_network.reset();
}

// Clears the local session first, because several tests change accounts midway. The password comes
// from the hub helper, so an address it does not know cannot be used here.
void TestAcademyService::signIn(const QString& email)
{
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, m_hub.password(email)));
}

qint64 TestAcademyService::openQuizSession()
{
    // Takes the first match in the hub's order and reads it for the account now signed in. The
    // comparison with a JSON false is strict: a task whose is_completed is absent or null does not
    // count as open.
    for (const QJsonValue task : runSync(ApiService::academyTrainings()).value(u"tasks").toArray()) {
        if (task.toObject().value(u"type").toString() == u"quiz" &&
            task.toObject().value(u"is_completed") == QJsonValue(false)) {
            return task.toObject().value(u"session_id").toInteger();
        }
    }
    return 0;
}

// The same checks run for three accounts, so that the mapping is tried with differing
// capabilities. The raw answer and the overview come from two requests in a row; nothing is
// changed on the hub in between, so they can be compared item by item.
void TestAcademyService::overviewFollowsTheRoles()
{
    for (const QString& email :
         QStringList{"trainee@sarvento.co.id", "trainer@sarvento.co.id", "staff@sarvento.co.id"}) {
        signIn(email);
        const QJsonObject raw = runSync(ApiService::academyTrainings());
        const AcademyOverview overview = runSync(AcademyService::overview());
        const QJsonObject capabilities = raw.value(u"capabilities").toObject();
        // A capability that is absent or not a JSON true counts as not held, and the record must
        // read it the same way.
        QCOMPARE(overview.roles.participant, capabilities.value(u"participant") == QJsonValue(true));
        QCOMPARE(overview.roles.trainer, capabilities.value(u"trainer") == QJsonValue(true));
        QCOMPARE(overview.roles.evaluator, capabilities.value(u"evaluator") == QJsonValue(true));
        // The message for an account without roles is there exactly when no role is: one role is
        // enough to make it empty.
        QCOMPARE(overview.noRoleMessage().isEmpty(), overview.roles.any());

        const QJsonArray trainings = raw.value(u"trainings").toArray();
        // The sizes are compared before the loop, as it uses the raw array's index on the record's
        // list.
        QCOMPARE(overview.trainings.size(), trainings.size());
        for (qsizetype i = 0; i < trainings.size(); ++i) {
            const QJsonObject item = trainings[i].toObject();
            QCOMPARE(overview.trainings[i].title, item.value(u"title").toString());
            QCOMPARE(overview.trainings[i].link.screen, AcademyLink::Screen::trainingDetail);
            QCOMPARE(overview.trainings[i].link.id, item.value(u"batch_id").toInteger());
        }
        const QJsonArray tasks = raw.value(u"tasks").toArray();
        QCOMPARE(overview.tasks.size(), tasks.size());
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            const QJsonObject item = tasks[i].toObject();
            const bool quiz = item.value(u"type").toString() == u"quiz";
            QCOMPARE(overview.tasks[i].link.screen,
                     quiz ? AcademyLink::Screen::quiz : AcademyLink::Screen::trainingDetail);
            // The id changes its meaning with the screen: a quiz task links to its class session,
            // other tasks to the training's batch.
            QCOMPARE(overview.tasks[i].link.id, item.value(quiz ? u"session_id" : u"batch_id").toInteger());
        }
        const QJsonArray teaching = raw.value(u"trainer_sessions").toArray();
        QCOMPARE(overview.teaching.size(), teaching.size());
        for (qsizetype i = 0; i < teaching.size(); ++i) {
            QCOMPARE(overview.teaching[i].link.id, teaching[i].toObject().value(u"id").toInteger());
        }
    }
}

// A participant gets the progress block and no summary; trainingDetailOfSomeoneElse() checks the
// reverse.
void TestAcademyService::trainingDetailOfAParticipant()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    const AcademyOverview overview = runSync(AcademyService::overview());
    QVERIFY(!overview.trainings.isEmpty());
    const qint64 batch = overview.trainings.first().link.id;
    const QJsonObject raw = runSync(ApiService::academyTrainingDetail(batch));
    const TrainingDetail detail = runSync(AcademyService::trainingDetail(batch));

    QCOMPARE(detail.hero.title, raw.value(u"title").toString());
    QVERIFY(detail.progress);
    QVERIFY(!detail.summary);
    // The first metric is a completed/total pair: 3 sessions done of 8 must read "3/8".
    QCOMPARE(detail.progress->metrics.first().value,
             QString(QString::number(raw.value(u"sessions_completed").toInteger()) + u'/' +
                     QString::number(raw.value(u"sessions_total").toInteger())));
    const QJsonArray sessions = raw.value(u"sessions").toArray();
    QCOMPARE(detail.sessions.size(), sessions.size());
    bool scannable = false;
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        const QJsonObject session = sessions[i].toObject();
        const SessionCard& card = detail.sessions[i];
        QCOMPARE(card.title, QStringLiteral("Sesi %1 - %2")
                                 .arg(session.value(u"meeting_no").toInteger())
                                 .arg(session.value(u"topic").toString()));
        // For a participant each session card has an attendance block, even when there is nothing
        // to scan yet. The quiz and practical blocks, by contrast, exist only when the session
        // enables them.
        QVERIFY(card.attendance);
        QCOMPARE(card.attendance->canScan, session.value(u"attendance_can_scan") == QJsonValue(true));
        QCOMPARE(card.attendance->present, session.value(u"attendance_status").toString() == u"hadir");
        // Gathers whether at least one session can be scanned. Without that, the comparisons above
        // could all pass on false values alone.
        scannable = scannable || card.attendance->canScan;
        QCOMPARE(card.quiz.has_value(), session.value(u"quiz_enabled") == QJsonValue(true));
        if (card.quiz) {
            QCOMPARE(card.quiz->sessionId, std::optional<qint64>(session.value(u"id").toInteger()));
        }
        QCOMPARE(card.practical.has_value(), session.value(u"practical_exam_enabled") == QJsonValue(true));
    }
    // The demo holds a class session today, whose window is open at ten.
    QVERIFY(scannable);
}

void TestAcademyService::trainingDetailOfSomeoneElse()
{
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    const AcademyOverview overview = runSync(AcademyService::overview());
    QVERIFY(!overview.teaching.isEmpty());
    const qint64 session = overview.teaching.first().link.id;
    // A teaching card links to a session, not to a batch, so the batch id has to be fetched from
    // the session's detail first.
    const qint64 batch = runSync(ApiService::academyTrainerSessionDetail(session))
                             .value(u"session")
                             .toObject()
                             .value(u"batch_id")
                             .toInteger();
    const TrainingDetail detail = runSync(AcademyService::trainingDetail(batch));
    // The trainer takes no part in the batch: a summary stands in place of personal progress, and
    // the session cards carry no attendance of their own.
    QVERIFY(!detail.progress);
    QVERIFY(detail.summary);
    for (const SessionCard& card : detail.sessions) {
        QVERIFY(!card.attendance);
    }
}

// Each operation is asked twice for something that must fail, once raw and once through
// AcademyService. Taking the expected text from the raw failure keeps the test valid when the
// hub's wording changes.
void TestAcademyService::failuresCarryTheHubMessage()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const auto hub = failureOf(ApiService::academyTrainingDetail(999999));
    QVERIFY(hub);
    const auto road = failureOf(AcademyService::trainingDetail(999999));
    QVERIFY(road);
    QCOMPARE(road->message(), hub->message());
    QCOMPARE(road->statusCode(), hub->statusCode());
    // Two empty messages would also compare equal, so the text itself must be there.
    QVERIFY(!road->message().isEmpty());

    EXPECT_FAILURE(AcademyService::trainerSession(999999),
                   failureOf(ApiService::academyTrainerSessionDetail(999999))->message());
    EXPECT_FAILURE(AcademyService::quizDetail(999999), failureOf(ApiService::academyQuizDetail(999999))->message());
    EXPECT_FAILURE(AcademyService::checkIn(QStringLiteral("bukan kode")),
                   failureOf(ApiService::academyAttendanceCheckIn(QStringLiteral("bukan kode")))->message());
    // A scanned text is sent trimmed: blanks alone are no code at all.
    EXPECT_FAILURE(AcademyService::checkIn(QStringLiteral("   ")),
                   failureOf(ApiService::academyAttendanceCheckIn(QString()))->message());
}

// Follows one attendance through both sides: the trainer opens the session and its QR value, the
// trainee checks in with it twice, and the trainer then sees the count. The first check-in must be
// new to the hub, so no earlier test may check this trainee in to the session.
void TestAcademyService::trainerSessionAndCheckIn()
{
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    qint64 today = 0;
    // The loop binds to a member of the temporary overview, which keeps the whole overview alive
    // until the loop ends.
    for (const TeachingCard& card : runSync(AcademyService::overview()).teaching) {
        const QJsonObject raw = runSync(ApiService::academyTrainerSessionDetail(card.link.id));
        // Only a session whose window is open offers a usable code. If several are open, the last
        // one is taken.
        if (raw.value(u"attendance_window").toObject().value(u"status").toString() == u"open") {
            today = card.link.id;
        }
    }
    QVERIFY(today > 0);
    const QJsonObject raw = runSync(ApiService::academyTrainerSessionDetail(today));
    const TrainerSession session = runSync(AcademyService::trainerSession(today));
    QCOMPARE(session.hero.trainingTitle, raw.value(u"session").toObject().value(u"training_title").toString());
    QCOMPARE(session.window.message, raw.value(u"attendance_window").toObject().value(u"message").toString());
    QCOMPARE(session.window.tone, Tone::success);
    QCOMPARE(session.participants.size(), raw.value(u"participants").toArray().size());
    QCOMPARE(session.summary.first().value,
             QString::number(raw.value(u"summary").toObject().value(u"total").toInteger()));
    const std::optional<QrSheet> sheet = session.qrSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->qrValue, raw.value(u"qr_value").toString());
    QVERIFY(session.window.showsQrButton);

    signIn(QStringLiteral("trainee@sarvento.co.id"));
    // The blanks and the line break around the code stand for what a scanner may add; the check-in
    // succeeds only if they are trimmed off.
    const CheckInResult first = runSync(AcademyService::checkIn(QStringLiteral("  ") + sheet->qrValue + u'\n'));
    QVERIFY(!first.alreadyCheckedIn);
    QCOMPARE(first.title, QStringLiteral("Absensi Berhasil"));
    QCOMPARE(first.tone, Tone::success);
    QCOMPARE(first.message, QStringLiteral("Absensi berhasil."));
    QCOMPARE(first.lines.first().value, session.hero.trainingTitle);
    // The same code a second time is a success with another title and tone, not a failure.
    const CheckInResult again = runSync(AcademyService::checkIn(sheet->qrValue));
    QVERIFY(again.alreadyCheckedIn);
    QCOMPARE(again.title, QStringLiteral("Sudah Absen"));
    QCOMPARE(again.tone, Tone::info);
    // A third, raw check-in supplies the hub's wording for a repeat. It changes nothing, as the
    // attendance is already recorded.
    const QJsonObject repeated = runSync(ApiService::academyAttendanceCheckIn(sheet->qrValue));
    QCOMPARE(again.message, repeated.value(u"message").toString());

    // The participant's session card now tells the attendance as recorded.
    const qint64 batch = raw.value(u"session").toObject().value(u"batch_id").toInteger();
    for (const QJsonValue item : runSync(ApiService::academyTrainingDetail(batch)).value(u"sessions").toArray()) {
        if (item.toObject().value(u"id").toInteger() == today) {
            const AttendanceBlock block = AttendanceBlock::fromSession(item.toObject());
            QVERIFY(block.present);
            // Being present does not decide the state alone: while the hub still allows scanning
            // the block stays scanOpen, and only afterwards does it become recorded.
            QCOMPARE(block.state, item.toObject().value(u"attendance_can_scan") == QJsonValue(true)
                                      ? AttendanceBlock::State::scanOpen
                                      : AttendanceBlock::State::recorded);
        }
    }

    signIn(QStringLiteral("trainer@sarvento.co.id"));
    const TrainerSession after = runSync(AcademyService::trainerSession(today));
    // The second summary entry is the number present, compared with the hub's count as it stands
    // after the check-in; the first, checked above, is the total.
    QCOMPARE(after.summary[1].value, QString::number(runSync(ApiService::academyTrainerSessionDetail(today))
                                                         .value(u"summary")
                                                         .toObject()
                                                         .value(u"present")
                                                         .toInteger()));
}

// Takes one attempt from open to handed in, with a violation on the way. Each step relies on the
// one before, and the quiz stays completed on the hub afterwards.
void TestAcademyService::quizAttempt()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    const qint64 session = openQuizSession();
    QVERIFY(session > 0);
    const QJsonObject raw = runSync(ApiService::academyQuizDetail(session));
    QuizDetail quiz = runSync(AcademyService::quizDetail(session));
    QVERIFY(!quiz.isCompleted());
    QVERIFY(quiz.canHandIn());
    QCOMPARE(quiz.questions.size(), raw.value(u"questions").toArray().size());
    QCOMPARE(attemptState(quiz, {}), AttemptState::inProgress);
    // Kept because the hub may already hold violations for this attempt; the test relies on the
    // increase by one and not on a total.
    const qint64 leftBefore = quiz.violationCount;

    const ViolationReport report = runSync(AcademyService::reportViolation(session, 5));
    QVERIFY(report.recorded);
    QCOMPARE(report.violationCount, leftBefore + 1);
    QVERIFY(report.quiz);
    // The report carries both a count and the attempt loaded with it, and the two must agree.
    QCOMPARE(report.quiz->violationCount, report.violationCount);
    QVERIFY(report.text.endsWith(QStringLiteral("Total pelanggaran: %1 kali.").arg(report.violationCount)));

    QuizAnswers answers;
    // The questions come from the report's attempt rather than from the quiz loaded earlier, since
    // that is the state after the violation. Any answer will do: the test needs each question
    // answered, not answered correctly.
    for (const QuizQuestion& question : report.quiz->questions) {
        if (question.isEssay) {
            answers.setEssay(question, QStringLiteral("Tanyakan gaya yang diinginkan."));
        } else {
            answers.choose(question, question.options.first());
        }
    }
    // An empty result means that nothing stands in the way of handing in, which holds once the
    // loop has answered each question.
    QVERIFY(!answers.handInProblem(*report.quiz));
    const HandInResult handedIn = runSync(AcademyService::submitQuiz(session, answers.byQuestion()));
    QCOMPARE(handedIn.message, QStringLiteral("Quiz berhasil dikumpulkan."));
    QVERIFY(handedIn.quiz.isCompleted());
    QCOMPARE(attemptState(handedIn.quiz, {}), AttemptState::handedIn);
    // Loaded afresh to show that the result handed back with the submission matches what the hub
    // has stored.
    const QJsonObject result = runSync(ApiService::academyQuizDetail(session)).value(u"result").toObject();
    QCOMPARE(handedIn.quiz.result.pendingReview, result.value(u"pending_review") == QJsonValue(true));
    QCOMPARE(handedIn.quiz.result.answers.size(), result.value(u"answer_details").toArray().size());

    // The attempt is already handed in, so the hub refuses this raw submission, and its text is
    // what the service's own attempt must report.
    const QString hubRefusal = failureOf(ApiService::academyQuizSubmit(session, answers.byQuestion()))->message();
    EXPECT_FAILURE(AcademyService::submitQuiz(session, answers.byQuestion()), hubRefusal);

    // A report the hub refuses still brings the attempt from a fresh load.
    const ViolationReport late = runSync(AcademyService::reportViolation(session, 3));
    QVERIFY(!late.recorded);
    // The report's text ends with the hub's reason for refusing, again taken from a raw call that
    // fails in the same way.
    QVERIFY(late.text.endsWith(failureOf(ApiService::academyQuizViolation(session, 3))->message()));
    QVERIFY(late.quiz);
    QVERIFY(late.quiz->isCompleted());
}

void TestAcademyService::violationNotRecorded()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    // Looked up while the trainee is signed in, because the tasks listed are those of the current
    // account. The id is then used under another account.
    const qint64 session = openQuizSession();
    QVERIFY(session > 0);
    // Someone not enrolled may neither report nor load the quiz.
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const QString refusal = failureOf(ApiService::academyQuizViolation(session, 4))->message();
    const ViolationReport report = runSync(AcademyService::reportViolation(session, 4));
    QVERIFY(!report.recorded);
    // With neither the report nor the reload accepted there is no count to show, so it stays 0 and
    // no attempt is attached.
    QCOMPARE(report.violationCount, qint64(0));
    QVERIFY(!report.quiz);
    // The notice shown to the user is still complete: what happened, that the answers were reset,
    // and then the hub's reason at the end.
    QCOMPARE(report.text, QStringLiteral("Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban "
                                         "sebelumnya telah direset. Pencatatan ke server belum berhasil: ") +
                              refusal);
}

// Replaces the configuration made by init() with a local server whose answers are queued one per
// expected request. No sign-in is scripted, so the calls go out without a session. A request
// beyond the queue would get "{}", which an operation may treat as a failure.
void TestAcademyService::scriptedEnvelope()
{
    TestHttpServer server;
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    configureService(server.baseUrl(), &network, &store);

    // No object for "data": an account without academy roles.
    server.enqueue(ScriptedReply::json(200, R"({"data": []})"));
    const AcademyOverview overview = runSync(AcademyService::overview());
    QVERIFY(!overview.roles.any());
    QVERIFY(overview.sections().isEmpty());
    QVERIFY(!overview.noRoleMessage().isEmpty());

    // A check-in answer without a message gets the operation's own.
    server.enqueue(ScriptedReply::json(200, R"({"data": {"already_checked_in": false}})"));
    QCOMPARE(runSync(AcademyService::checkIn(QStringLiteral("kode"))).message, QStringLiteral("Absensi berhasil."));
    QCOMPARE(server.requests().last().body, QByteArray(R"({"qr_value":"kode"})"));
    // An empty one too: one fallback, whatever reads the answer.
    server.enqueue(ScriptedReply::json(200, R"({"message": "", "data": {"already_checked_in": false}})"));
    QCOMPARE(runSync(AcademyService::checkIn(QStringLiteral("kode"))).message, QStringLiteral("Absensi berhasil."));
    // A status of 200 does not make a success: without "data" the check-in fails, with the
    // answer's message if there is one and the operation's own text if not.
    server.enqueue(ScriptedReply::json(200, R"({"message": "Tercatat."})"));
    EXPECT_FAILURE(AcademyService::checkIn(QStringLiteral("kode")), "Tercatat.");
    server.enqueue(ScriptedReply::json(200, "{}"));
    EXPECT_FAILURE(AcademyService::checkIn(QStringLiteral("kode")), "Absensi gagal diproses.");

    // A violation report without an attempt, and a failed one whose reload fails as well.
    server.enqueue(ScriptedReply::json(200, R"({"data": {"status_key": "in_progress"}})"));
    const ViolationReport counted = runSync(AcademyService::reportViolation(3, 2));
    // Recorded, but the answer holds no count, so the sentence with the total is left out instead
    // of claiming a number.
    QVERIFY(counted.recorded);
    QVERIFY(!counted.text.contains(QStringLiteral("Total pelanggaran")));
    // Two replies for one call: the first fails the report because it has no "data", the second
    // fails the reload that follows.
    server.enqueue(ScriptedReply::json(200, "{}"));
    server.enqueue(ScriptedReply::json(404, R"({"message": "Quiz tidak ditemukan."})"));
    const ViolationReport lost = runSync(AcademyService::reportViolation(3, 2));
    QVERIFY(!lost.recorded);
    QVERIFY(!lost.quiz);
    // The text gives the reason the report failed, not the reload's "Quiz tidak ditemukan."; the
    // path checked next proves that the reload was sent.
    QVERIFY(lost.text.endsWith(QStringLiteral(": Pelanggaran quiz gagal dicatat.")));
    QCOMPARE(server.requests().last().path, QByteArray("/api/mobile/academy/quiz/sessions/3"));

    // The service points at objects on this function's stack, so it is released before they go;
    // cleanup() runs only after that.
    ApiService::configure({});
}

// Creates a QCoreApplication without any GUI, which is enough for the event loops that runSync()
// and the sockets need.
QTEST_GUILESS_MAIN(TestAcademyService)
#include "tst_academy_service.moc"
