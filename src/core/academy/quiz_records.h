// What the quiz screen shows of a class session's quiz: the header, the questions and the participant's answers,
// where the attempt stands, the result card with its answer review, and what a hand-in or a violation report brings.
#pragma once

#include "tone.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QJsonObject;

namespace QuizRecords {

struct QuizHeader
{
    QString trainingTitle;
    QString statusLabel;
    QString meetingLine; // "Pertemuan 2 • Teknik Layering"
    QString schedule;
    QString room;        // empty: no line
    QString participant; // empty: no line
};

struct QuizOption
{
    QString label; // the round marker
    QString text;
    QString value; // the answer stored when chosen

    bool canBeChosen() const { return !value.isEmpty(); }
    bool operator==(const QuizOption&) const = default;
};

struct QuizQuestion
{
    static constexpr int essayMaxLength = 10000;
    static constexpr int essayMinLines = 4;
    static constexpr int essayMaxLines = 10;

    qint64 id = 0; // the key of the question's answer
    bool isEssay = false;
    QString number; // "Soal 1"
    QString chip;   // "Essay • 20 poin", "Pilihan Ganda • 10 poin"
    Tone chipTone = Tone::info;
    QString text;
    QList<QuizOption> options; // multiple choice only

    // "Tulis jawaban essay di sini..."
    static QString essayHint();
    // The essay field's identity: a new answer generation makes a fresh, empty field.
    QString essayFieldKey(int generation) const;

    static QuizQuestion fromItem(const QJsonObject& item);
    bool operator==(const QuizQuestion&) const = default;
};

// One tile of the result card: "Benar", "Kurang Benar", "Salah", "Soal".
struct ResultMetric
{
    QString count;
    QString label;
    Tone tone = Tone::info;
    bool operator==(const ResultMetric&) const = default;
};

// One card of the answer review.
struct AnswerReview
{
    QString number;
    bool isEssay = false;
    QString kindLabel; // "SOAL ESSAY" or "PILIHAN GANDA"
    QString question;
    QString participantAnswer;
    QString correctAnswer;  // multiple choice with a right answer only; empty: no box
    QString assessmentLine; // "Penilaian: Benar"
    QString pointsLine;     // "10 / 10 poin"
    Tone assessmentTone = Tone::neutral;
    // Essays only: the trainer's note, or "Tidak ada catatan dari trainer.", and who graded it (empty: no line).
    QString feedback;
    QString gradedByLine;

    // The position counts from 1 and stands in for a missing number.
    static AnswerReview fromItem(const QJsonObject& item, int position);
};

// The result card of a handed-in quiz.
struct QuizResult
{
    bool pendingReview = false; // essays wait for grading: no score, no counts, no review
    QString subtitle;
    QString score;
    Tone scoreTone = Tone::info;
    QList<ResultMetric> metrics; // empty while pending
    QString pendingNote;         // empty unless pending
    QString submittedLine;       // "Dikumpulkan ..."; empty: no line
    QList<AnswerReview> answers;

    // "Lihat Detail Jawaban" is offered.
    bool canReview() const { return !pendingReview && !answers.isEmpty(); }
    static QuizResult fromResult(const QJsonObject& result);
};

struct QuizDetail
{
    QString statusKey;
    QuizHeader header;
    QList<QuizQuestion> questions;
    QuizResult result; // shown once handed in
    // The attempt's count of times the participant left the window, as the hub keeps it.
    qint64 violationCount = 0;

    bool isCompleted() const { return statusKey == QLatin1String("completed"); }
    bool hasQuestions() const { return !questions.isEmpty(); }
    // Not handed in and at least one question: the hand-in bar is there and leaving the window counts.
    bool canHandIn() const { return !isCompleted() && hasQuestions(); }

    static QuizDetail fromData(const QJsonObject& data);
};

// The participant's answers: at most one per question id; an essay's entry exists while its trimmed text is not
// empty and keeps the text as typed.
class QuizAnswers
{
public:
    // False when nothing changed: an option without a value, or the one already chosen.
    bool choose(const QuizQuestion& question, const QuizOption& option);
    void setEssay(const QuizQuestion& question, const QString& text);
    void clear() { m_answers.clear(); }

    QString answerOf(const QuizQuestion& question) const { return m_answers.value(question.id); }
    bool isChosen(const QuizQuestion& question, const QuizOption& option) const;
    int answeredCount() const { return int(m_answers.size()); }
    const QMap<qint64, QString>& byQuestion() const { return m_answers; }

    // "3/4", the fill of the progress bar, and the hand-in button's "Kumpulkan Jawaban (3/4)".
    QString progressText(const QuizDetail& quiz) const;
    double progress(const QuizDetail& quiz) const;
    QString handInText(const QuizDetail& quiz) const;
    // The message that keeps an incomplete quiz from being handed in; none when every question has an answer.
    std::optional<QString> handInProblem(const QuizDetail& quiz) const;

private:
    QMap<qint64, QString> m_answers;
};

// Where an attempt stands, by the quiz and the screen's own flags, first match wins.
enum class AttemptState
{
    loading,
    loadFailed,
    handlingViolation,
    handedIn,
    inProgress,
    emptyQuiz,
};

struct AttemptFlags
{
    bool loading = false;
    bool loadFailed = false;
    bool handlingViolation = false;
};

AttemptState attemptState(const QuizDetail& quiz, AttemptFlags flags);
// Only an attempt in progress watches the window.
bool watchesWindow(AttemptState state);
// The capture protection the state asks for; none leaves it as it is.
std::optional<bool> captureProtection(AttemptState state);

// What a successful hand-in brings: the quiz as handed in and the message to show.
struct HandInResult
{
    QuizDetail quiz;
    QString message;

    static HandInResult fromData(const QJsonObject& data);
};

// What the "Quiz Diulang" dialog says after the participant left the window, and the attempt to show behind it.
struct ViolationReport
{
    bool recorded = false;
    qint64 violationCount = 0;
    // The attempt as the hub now has it; none when neither the report nor the reload after its failure answered.
    std::optional<QuizDetail> quiz;
    QString title;
    QString text;
    QString buttonText;

    static ViolationReport recordedWith(QuizDetail quiz);
    static ViolationReport notRecorded(const QString& reportError, std::optional<QuizDetail> reloaded);
};

} // namespace QuizRecords
