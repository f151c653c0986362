/*
 * Turns the hub's JSON for a quiz into texts and tones ready to show, and keeps the rules for
 * answering, handing in and leaving. QuizDetail::fromData reads the header, the questions and the
 * result card, which builds its own answer reviews. attemptState then reduces that quiz and the
 * screen's flags to one state, from which watchesWindow and captureProtection follow. QuizAnswers
 * lives apart from the quiz and is tied to it only by question id, so reading a new quiz leaves
 * the old answers in place until clear() is called.
 */
#include "academy/quiz_records.h"

#include "academy/academy_text.h"
#include "json_member.h"

namespace QuizRecords {

namespace {

using Json::member;
using Json::memberText;

// A missing type counts as multiple choice, and so does any text other than exactly "essay".
bool isEssayType(const QJsonObject& item)
{
    return memberText(item, "type", QStringLiteral("multiple_choice")) == QLatin1String("essay");
}

// The first member when it is there and not null, else the second; "0" when neither is.
QString countOf(const QJsonObject& result, const char* first, const char* second = nullptr)
{
    const QJsonValue value = member(result, first);
    // Without a second name the first value is used even when missing, and the fallback text makes
    // it "0".
    if (!Json::isMissing(value) || !second) {
        return Json::text(value, QStringLiteral("0"));
    }
    return memberText(result, second, QStringLiteral("0"));
}

// An empty room or participant drops its line on the screen, while the title and status always get
// a visible fallback.
QuizHeader headerOf(const QJsonObject& data)
{
    const QJsonObject session = Json::object(member(data, "session"));
    // The values fill QuizHeader by position and all are strings, so a change of order there or
    // here would still compile and show texts in the wrong places.
    return {memberText(session, "training_title", QStringLiteral("Quiz Academy")),
            memberText(data, "status_label", QStringLiteral("-")),
            AcademyText::meetingLine(member(session, "meeting_no"), member(session, "topic")),
            AcademyText::classSchedule(member(session, "session_date"), member(session, "start_time")),
            memberText(session, "room", QString()),
            memberText(Json::object(member(data, "participant")), "name", QString())};
}

} // namespace

QString QuizQuestion::essayHint()
{
    return QStringLiteral("Tulis jawaban essay di sini...");
}

// Question 7 in generation 2 gives "quiz-essay-7-2". Raising the generation changes the key for
// every essay at once.
QString QuizQuestion::essayFieldKey(int generation) const
{
    return QStringLiteral("quiz-essay-%1-%2").arg(id).arg(generation);
}

QuizQuestion QuizQuestion::fromItem(const QJsonObject& item)
{
    QuizQuestion question;
    // QuizAnswers stores by this id, so ids must differ within a quiz for the progress and the
    // hand-in check to count correctly.
    question.id = Json::lenientInt(member(item, "id"), 0);
    question.isEssay = isEssayType(item);
    question.number = QStringLiteral("Soal ") + memberText(item, "number", QStringLiteral("-"));
    question.chip =
        AcademyText::joinPresent({question.isEssay ? QStringLiteral("Essay") : QStringLiteral("Pilihan Ganda"),
                                  memberText(item, "max_score", QStringLiteral("1")) + QStringLiteral(" poin")});
    question.chipTone = question.isEssay ? Tone::warning : Tone::info;
    question.text = memberText(item, "text", QStringLiteral("-"));
    // An essay keeps no options even when the item carries some. An option without a value is
    // still listed, but its empty value makes canBeChosen() false.
    if (!question.isEssay) {
        for (const QJsonObject& option : Json::mapList(member(item, "options"))) {
            question.options.append({memberText(option, "label", QStringLiteral("-")),
                                     memberText(option, "text", QStringLiteral("-")),
                                     memberText(option, "value", QString())});
        }
    }
    return question;
}

// The two kinds fill different fields: multiple choice gets the correct answer, essays get
// feedback and grader. What belongs to the other kind stays empty, which means no box or line.
AnswerReview AnswerReview::fromItem(const QJsonObject& item, int position)
{
    AnswerReview review;
    review.number = memberText(item, "number", QString::number(position));
    review.isEssay = isEssayType(item);
    review.kindLabel = review.isEssay ? QStringLiteral("SOAL ESSAY") : QStringLiteral("PILIHAN GANDA");
    review.question = memberText(item, "question_text", QStringLiteral("-"));
    // Trimming first makes an answer of only spaces show "-", just like a missing one.
    review.participantAnswer = memberText(item, "participant_answer", QString()).trimmed();
    if (review.participantAnswer.isEmpty()) {
        review.participantAnswer = QStringLiteral("-");
    }
    if (!review.isEssay) {
        review.correctAnswer = memberText(item, "correct_answer", QString()).trimmed();
    }
    const QString assessment = memberText(item, "assessment_label", QStringLiteral("Belum Dinilai"));
    review.assessmentLine = QStringLiteral("Penilaian: ") + assessment;
    review.pointsLine = AcademyText::reviewPointsText(member(item, "awarded_score")) + QStringLiteral(" / ") +
                        AcademyText::reviewPointsText(member(item, "max_score")) + QStringLiteral(" poin");
    // The tone comes from the label as shown, fallback included, so text and colour cannot
    // disagree about the assessment.
    review.assessmentTone = AcademyText::assessmentTone(assessment);
    if (review.isEssay) {
        review.feedback = memberText(item, "feedback", QString()).trimmed();
        if (review.feedback.isEmpty()) {
            review.feedback = QStringLiteral("Tidak ada catatan dari trainer.");
        }
        const QString grader = memberText(item, "graded_by_name", QString()).trimmed();
        if (!grader.isEmpty()) {
            review.gradedByLine = QStringLiteral("Dinilai oleh ") + grader;
        }
    }
    return review;
}

// Built for every quiz that is read, handed in or not. Whether the card is shown depends on the
// quiz's status, not on anything here.
QuizResult QuizResult::fromResult(const QJsonObject& result)
{
    QuizResult card;
    card.pendingReview = Json::isTrue(member(result, "pending_review"));
    if (card.pendingReview) {
        card.subtitle = QStringLiteral("Jawaban essay sedang menunggu penilaian trainer/admin.");
        card.score = QStringLiteral("-");
        card.scoreTone = Tone::warning;
        card.pendingNote =
            QStringLiteral("Nilai akhir dan catatan trainer akan muncul setelah semua jawaban essay dinilai.");
    } else {
        card.subtitle = QStringLiteral("Nilai quiz Anda");
        card.score = AcademyText::resultScoreText(member(result, "score"));
        card.scoreTone = Tone::info;
        // Two counts have a second member name to fall back on: with "answer_correct_count" null
        // and "correct_count" 7 the tile shows "7".
        card.metrics = {
            {countOf(result, "answer_correct_count", "correct_count"), QStringLiteral("Benar"), Tone::success},
            {countOf(result, "answer_partial_count"), QStringLiteral("Kurang Benar"), Tone::warning},
            {countOf(result, "answer_incorrect_count", "incorrect_count"), QStringLiteral("Salah"), Tone::danger},
            {countOf(result, "total_questions"), QStringLiteral("Soal"), Tone::info},
        };
    }
    if (!memberText(result, "submitted_at", QString()).isEmpty()) {
        card.submittedLine = QStringLiteral("Dikumpulkan ") + AcademyText::dateTime(member(result, "submitted_at"));
    }
    // The reviews are filled even while grading is pending; canReview() is what holds them back
    // then.
    const QList<QJsonObject> details = Json::mapList(member(result, "answer_details"));
    card.answers.reserve(details.size());
    for (qsizetype i = 0; i < details.size(); ++i) {
        // The list index starts at 0 and the position at 1, so a third item without a number is
        // shown as "3".
        card.answers.append(AnswerReview::fromItem(details[i], int(i + 1)));
    }
    return card;
}

QuizDetail QuizDetail::fromData(const QJsonObject& data)
{
    QuizDetail quiz;
    quiz.statusKey = memberText(data, "status_key", QString());
    quiz.header = headerOf(data);
    for (const QJsonObject& item : Json::mapList(member(data, "questions"))) {
        quiz.questions.append(QuizQuestion::fromItem(item));
    }
    quiz.result = QuizResult::fromResult(Json::object(member(data, "result")));
    quiz.violationCount =
        Json::lenientInt(Json::object(member(data, "attempt")).value(QLatin1String("app_leave_count")), 0);
    return quiz;
}

// Inserting replaces the question's earlier answer, so changing from one option to another leaves
// answeredCount() as it was.
bool QuizAnswers::choose(const QuizQuestion& question, const QuizOption& option)
{
    if (!option.canBeChosen() || isChosen(question, option)) {
        return false;
    }
    m_answers.insert(question.id, option.value);
    return true;
}

void QuizAnswers::setEssay(const QuizQuestion& question, const QString& text)
{
    // Trimming is only for this test; the text is stored as typed. Removing the entry matters
    // because answeredCount() is the size of the map, and a blank essay must not count.
    if (text.trimmed().isEmpty()) {
        m_answers.remove(question.id);
    } else {
        m_answers.insert(question.id, text);
    }
}

// Options are compared by value, not by label or position. One without a value never shows as
// chosen.
bool QuizAnswers::isChosen(const QuizQuestion& question, const QuizOption& option) const
{
    const auto found = m_answers.constFind(question.id);
    return option.canBeChosen() && found != m_answers.cend() && *found == option.value;
}

QString QuizAnswers::progressText(const QuizDetail& quiz) const
{
    return QString::number(answeredCount()) + u'/' + QString::number(quiz.questions.size());
}

double QuizAnswers::progress(const QuizDetail& quiz) const
{
    // The check avoids dividing by zero for a quiz without questions, and the casts keep the
    // fraction: 3 of 4 gives 0.75, where integers would give 0.
    return quiz.hasQuestions() ? double(answeredCount()) / double(quiz.questions.size()) : 0.0;
}

QString QuizAnswers::handInText(const QuizDetail& quiz) const
{
    return QStringLiteral("Kumpulkan Jawaban (") + progressText(quiz) + u')';
}

// Compares counts, not ids: 4 questions with 3 answers leave 1 missing. A quiz without questions
// or answers reports no problem here; canHandIn() is what rules it out.
std::optional<QString> QuizAnswers::handInProblem(const QuizDetail& quiz) const
{
    qsizetype answered = 0;
    for (const QString& answer : m_answers) {
        // Stricter than answeredCount(): an option whose value is only spaces can be chosen, but
        // does not count as an answer here.
        answered += answer.trimmed().isEmpty() ? 0 : 1;
    }
    const qsizetype missing = quiz.questions.size() - answered;
    if (missing == 0) {
        return std::nullopt;
    }
    if (missing >= 1) {
        return QStringLiteral("Masih ada %1 soal yang belum dijawab.").arg(missing);
    }
    // Reached only when there are more answers than questions, such as 5 answers for 4 questions,
    // where missing is -1.
    return QStringLiteral("Semua soal wajib dijawab.");
}

// The flags come before the quiz because its content may not be current while they are set; a
// default QuizDetail would otherwise pass for an empty quiz. Completion is tested before the
// questions, so a completed quiz without any is handedIn, not emptyQuiz.
AttemptState attemptState(const QuizDetail& quiz, AttemptFlags flags)
{
    using enum AttemptState;
    if (flags.loading) {
        return loading;
    }
    if (flags.loadFailed) {
        return loadFailed;
    }
    if (flags.handlingViolation) {
        return handlingViolation;
    }
    if (quiz.isCompleted()) {
        return handedIn;
    }
    return quiz.hasQuestions() ? inProgress : emptyQuiz;
}

// While a violation is being handled the state is not inProgress, so the window is not watched
// during that time.
bool watchesWindow(AttemptState state)
{
    return state == AttemptState::inProgress;
}

// No value differs from false: during loading, a failed load or violation handling the protection
// stays as it was, so a reload in mid-quiz does not switch it off. Without a default label,
// compilers that warn about unhandled enumerators will point here when a state is added.
std::optional<bool> captureProtection(AttemptState state)
{
    switch (state) {
    case AttemptState::inProgress:
    case AttemptState::emptyQuiz:
        return true;
    case AttemptState::handedIn:
        return false;
    case AttemptState::loading:
    case AttemptState::loadFailed:
    case AttemptState::handlingViolation:
        break;
    }
    return std::nullopt;
}

HandInResult HandInResult::fromData(const QJsonObject& data)
{
    return {QuizDetail::fromData(data), QStringLiteral("Quiz berhasil dikumpulkan.")};
}

namespace {

ViolationReport dialogBase()
{
    ViolationReport report;
    report.title = QStringLiteral("Quiz Diulang");
    report.buttonText = QStringLiteral("Mulai Kembali");
    return report;
}

} // namespace

ViolationReport ViolationReport::recordedWith(QuizDetail quiz)
{
    ViolationReport report = dialogBase();
    report.recorded = true;
    // Must be read before the quiz is moved into the report below.
    report.violationCount = quiz.violationCount;
    report.text = QStringLiteral("Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban sebelumnya telah "
                                 "direset dan pelanggaran ini tercatat di dashboard trainer.");
    // A count of 0 leaves the total out; a count of 3 adds "Total pelanggaran: 3 kali." as a
    // paragraph of its own.
    if (report.violationCount >= 1) {
        report.text += QStringLiteral("\n\nTotal pelanggaran: %1 kali.").arg(report.violationCount);
    }
    report.quiz = std::move(quiz);
    return report;
}

// recorded and violationCount keep their defaults, false and 0, even when the reloaded quiz
// carries a count of its own.
ViolationReport ViolationReport::notRecorded(const QString& reportError, std::optional<QuizDetail> reloaded)
{
    ViolationReport report = dialogBase();
    report.text = QStringLiteral("Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban sebelumnya telah "
                                 "direset. Pencatatan ke server belum berhasil: ") +
                  reportError;
    report.quiz = std::move(reloaded);
    return report;
}

} // namespace QuizRecords
