/*
 * Checks how quiz JSON turns into display texts, tones and attempt states, and how answers and
 * absences from the window are tracked. Tests with a _data function run once per row, and the
 * row's columns reach them by name through QFETCH and QTEST. JSON literals go through the json
 * helper into the record types, whose fields are then flattened into string lists, so the order of
 * texts in a row must match the order in its test. Rows for answers and for the leave monitor hold
 * small scripts of steps, replayed in sequence on one object because each result depends on the
 * steps before it.
 */
#include "academy/quiz_leave_monitor.h"
#include "academy/quiz_records.h"
#include "tone_name.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "json_fixture.h"

using namespace QuizRecords;

namespace {

// Expected texts are built with this separator, including its spaces, so changing how the records
// join their parts means changing it here once.
const QString dot = QStringLiteral(" \u2022 ");

using JsonFixture::json;

// Two multiple-choice questions around an essay; the first has an option that cannot be chosen.
const QByteArray threeQuestions = R"({"status_key":"in_progress","questions":[
    {"id":11,"type":"multiple_choice","options":[{"label":"A","text":"Korteks","value":"A"},
        {"label":"B","text":"Kutikula","value":"B"},{"label":"C","text":"Kosong"}]},
    {"id":12,"type":"essay"},
    {"id":13,"options":[{"label":"A","value":"A"},{"label":"B","value":" "}]}]})";

// Gives states a readable name for the expected column and for failure output. The switch has no
// default, so a compiler can warn when an enumerator is added; a value outside the list yields an
// empty string, which matches no row.
QString stateName(AttemptState state)
{
    switch (state) {
    case AttemptState::loading:
        return QStringLiteral("loading");
    case AttemptState::loadFailed:
        return QStringLiteral("load failed");
    case AttemptState::handlingViolation:
        return QStringLiteral("handling violation");
    case AttemptState::handedIn:
        return QStringLiteral("handed in");
    case AttemptState::inProgress:
        return QStringLiteral("in progress");
    case AttemptState::emptyQuiz:
        return QStringLiteral("empty quiz");
    }
    return {};
}

// Translates the first word of a monitor step. Any word other than the four compared here counts
// as resumed, so the spelling in the rows matters.
QuizLeaveMonitor::WindowState windowState(const QString& name)
{
    using enum QuizLeaveMonitor::WindowState;
    if (name == QLatin1String("inactive")) {
        return inactive;
    }
    if (name == QLatin1String("hidden")) {
        return hidden;
    }
    if (name == QLatin1String("paused")) {
        return paused;
    }
    if (name == QLatin1String("detached")) {
        return detached;
    }
    return resumed;
}

} // namespace

class TestQuizRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
    void question_data();
    void question();
    void options();
    void essayField();
    void answers_data();
    void answers();
    void answersOfQuizWithoutQuestions();
    void attemptStates_data();
    void attemptStates();
    void resultCard_data();
    void resultCard();
    void answerReview_data();
    void answerReview();
    void quizDetail();
    void handIn();
    void violationDialog_data();
    void violationDialog();
    void leaveMonitor_data();
    void leaveMonitor();
};

void TestQuizRecords::header_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("texts"); // training, status, meeting line, schedule, room, participant

    // The session has a start time but no end time, so the schedule closes with "selesai", and
    // 08:00:00 loses its seconds. The month name in "05 Mei 2025" is Indonesian.
    QTest::newRow("complete") << QByteArray(R"({"status_label":"Sedang Dikerjakan","participant":{"name":"Sari"},
        "session":{"training_title":"Basic","meeting_no":2,"topic":"Layering","session_date":"2025-05-05",
        "start_time":"08:00:00","room":"Studio"}})")
                              << QStringList{"Basic",
                                             "Sedang Dikerjakan",
                                             "Pertemuan 2" + dot + "Layering",
                                             "05 Mei 2025" + dot + "08:00 s/d selesai",
                                             "Studio",
                                             "Sari"};
    // Date and time fall back separately, which gives a dash on both sides of the separator. Room
    // and participant stay empty instead of showing a dash, and the title falls back to a fixed
    // name.
    QTest::newRow("nothing") << QByteArray("{}")
                             << QStringList{"Quiz Academy", "-", "Pertemuan -", "-" + dot + "-", "", ""};
}

void TestQuizRecords::header()
{
    QFETCH(QByteArray, data);
    const QuizHeader header = QuizDetail::fromData(json(data)).header;
    // The extra parentheses keep the commas of the braced list from being read by the preprocessor
    // as separate macro arguments.
    QTEST((QStringList{header.trainingTitle, header.statusLabel, header.meetingLine, header.schedule, header.room,
                       header.participant}),
          "texts");
}

void TestQuizRecords::question_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("essay");
    QTest::addColumn<QStringList>("texts"); // number, chip, text
    QTest::addColumn<QString>("chipTone");

    QTest::newRow("essay") << QByteArray(R"({"id":12,"type":"essay","number":4,"text":"Jelaskan.","max_score":20})")
                           << qint64(12) << true << QStringList{"Soal 4", "Essay" + dot + "20 poin", "Jelaskan."}
                           << "warning";
    // An id sent as text is accepted, so "11" becomes 11. The missing question text becomes a
    // dash.
    QTest::newRow("multiple choice") << QByteArray(R"({"id":"11","type":"multiple_choice","number":1,"max_score":10})")
                                     << qint64(11) << false
                                     << QStringList{"Soal 1", "Pilihan Ganda" + dot + "10 poin", "-"} << "info";
    // An empty item still gives a usable question: id 0, multiple choice, and 1 point when
    // max_score is absent.
    QTest::newRow("nothing") << QByteArray("{}") << qint64(0) << false
                             << QStringList{"Soal -", "Pilihan Ganda" + dot + "1 poin", "-"} << "info";
    // The id 2.5 is not a whole number and becomes 0 rather than being rounded. The type is
    // compared with case, so "ESSAY" is treated as multiple choice.
    QTest::newRow("other type") << QByteArray(R"({"id":2.5,"type":"ESSAY"})") << qint64(0) << false
                                << QStringList{"Soal -", "Pilihan Ganda" + dot + "1 poin", "-"} << "info";
}

void TestQuizRecords::question()
{
    QFETCH(QByteArray, item);
    const QuizQuestion question = QuizQuestion::fromItem(json(item));
    QTEST(question.id, "id");
    QTEST(question.isEssay, "essay");
    QTEST((QStringList{question.number, question.chip, question.text}), "texts");
    QTEST(toneName(question.chipTone), "chipTone");
}

void TestQuizRecords::options()
{
    // The array mixes a full option, a bare string and an object without label or value. The bare
    // string is skipped, which is why two options remain and the third entry ends up at index 1.
    const QuizQuestion question = QuizQuestion::fromItem(json(R"({"options":[{"label":"A","text":"Korteks",
        "value":"A"}, "B", {"text":"Tanpa nilai"}]})"));
    QCOMPARE(question.options.size(), 2);
    QCOMPARE((QStringList{question.options[0].label, question.options[0].text, question.options[0].value}),
             (QStringList{"A", "Korteks", "A"}));
    QVERIFY(question.options[0].canBeChosen());
    QCOMPARE((QStringList{question.options[1].label, question.options[1].text, question.options[1].value}),
             (QStringList{"-", "Tanpa nilai", ""}));
    // An option without a value is kept for display but cannot be chosen, because there would be
    // nothing to store as the answer.
    QVERIFY(!question.options[1].canBeChosen());
    // Options sent along with an essay are dropped, so code that walks the options finds none
    // there.
    QVERIFY(QuizQuestion::fromItem(json(R"({"type":"essay","options":[{"value":"A"}]})")).options.isEmpty());
}

void TestQuizRecords::essayField()
{
    const QuizQuestion essay = QuizQuestion::fromItem(json(R"({"id":12,"type":"essay"})"));
    // The key joins the question id and the number passed in, so the same question gets a
    // different key when that number changes from 0 to 3.
    QCOMPARE(essay.essayFieldKey(0), QStringLiteral("quiz-essay-12-0"));
    QCOMPARE(essay.essayFieldKey(3), QStringLiteral("quiz-essay-12-3"));
    QCOMPARE(QuizQuestion::essayHint(), QStringLiteral("Tulis jawaban essay di sini..."));
    QCOMPARE(QuizQuestion::essayMaxLength, 10000);
    QCOMPARE(QuizQuestion::essayMinLines, 4);
    QCOMPARE(QuizQuestion::essayMaxLines, 10);
}

void TestQuizRecords::answers_data()
{
    // Steps: "choose <question index> <option index>" or "essay <question index> <text>".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stored"); // id=answer, by id
    QTest::addColumn<QString>("handIn");
    QTest::addColumn<QString>("problem");

    QTest::newRow("nothing yet") << QStringList{} << ""
                                 << "Kumpulkan Jawaban (0/3)"
                                 << "Masih ada 3 soal yang belum dijawab.";
    // Ids 11, 12 and 13 sit at indexes 0, 1 and 2. "choose 0 1" therefore stores B under 11, and
    // the essay keeps its trailing space, as the text is stored unchanged.
    QTest::newRow("all answered") << QStringList{"choose 0 1", "essay 1 Konsultasi dulu. ", "choose 2 0"}
                                  << "11=B|12=Konsultasi dulu. |13=A"
                                  << "Kumpulkan Jawaban (3/3)"
                                  << "";
    QTest::newRow("choosing again replaces") << QStringList{"choose 0 0", "choose 0 1"} << "11=B"
                                             << "Kumpulkan Jawaban (1/3)"
                                             << "Masih ada 2 soal yang belum dijawab.";
    // Option index 2 of the first question has no value, so the choice is refused and the counter
    // stays at 0.
    QTest::newRow("an option without value cannot be chosen") << QStringList{"choose 0 2"} << ""
                                                              << "Kumpulkan Jawaban (0/3)"
                                                              << "Masih ada 3 soal yang belum dijawab.";
    // After the second separator three spaces remain as the essay text. Blank text creates no
    // entry, so question 12 is still counted as missing.
    QTest::newRow("essay of blanks has no entry")
        << QStringList{"choose 0 0", "essay 1    ", "choose 2 0"} << "11=A|13=A"
        << "Kumpulkan Jawaban (2/3)"
        << "Masih ada 1 soal yang belum dijawab.";
    // The second step ends right after its separator and so passes an empty text, which removes
    // the entry for 12 instead of storing an empty answer.
    QTest::newRow("essay emptied again") << QStringList{"essay 1 Ada", "essay 1 "} << ""
                                         << "Kumpulkan Jawaban (0/3)"
                                         << "Masih ada 3 soal yang belum dijawab.";
    // Option B of question 13 has a single space as its value. It can be chosen and is stored,
    // which brings the counter to 3/3, yet the hand-in check treats a blank answer as missing and
    // reports one question.
    QTest::newRow("a blank value counts on the bar, not for the hand-in")
        << QStringList{"choose 0 0", "essay 1 Ya", "choose 2 1"} << "11=A|12=Ya|13= "
        << "Kumpulkan Jawaban (3/3)"
        << "Masih ada 1 soal yang belum dijawab.";
}

// Replays a row's steps on a fresh QuizAnswers, then compares the stored map, the button text and
// the hand-in problem, and finally checks progress and isChosen against the same map.
void TestQuizRecords::answers()
{
    QFETCH(QStringList, steps);
    const QuizDetail quiz = QuizDetail::fromData(json(threeQuestions));
    QuizAnswers answers;
    for (const QString& step : steps) {
        const QStringList parts = step.split(u' ');
        const QuizQuestion& question = quiz.questions.at(parts[1].toInt());
        if (parts[0] == QLatin1String("choose")) {
            answers.choose(question, question.options.at(parts[2].toInt()));
        } else {
            // Takes everything after the second space from the step itself. Using parts[2] would
            // cut an essay at its first inner space.
            answers.setEssay(question, step.section(u' ', 2));
        }
    }
    QStringList stored;
    // The expected text lists ids in ascending order, so the test relies on the container
    // iterating by key.
    for (auto it = answers.byQuestion().cbegin(); it != answers.byQuestion().cend(); ++it) {
        stored.append(QString::number(it.key()) + u'=' + it.value());
    }
    QTEST(stored.join(u'|'), "stored");
    QTEST(answers.handInText(quiz), "handIn");
    // No problem is expressed as an empty optional; it is turned into an empty string so that a
    // row can expect it with "".
    QTEST(answers.handInProblem(quiz).value_or(QString()), "problem");
    // Dividing by 3.0 matches the three questions of the fixture and avoids integer division,
    // which would give 0 for one or two answers.
    QCOMPARE(answers.progress(quiz), answers.answeredCount() / 3.0);
    for (const QuizQuestion& question : quiz.questions) {
        for (const QuizOption& option : question.options) {
            // An option is chosen exactly when it can be chosen and its value is the stored one.
            // The newline stands for a missing answer because no option in the fixture has that
            // value.
            QCOMPARE(answers.isChosen(question, option),
                     option.canBeChosen() &&
                         answers.byQuestion().value(question.id, QStringLiteral("\n")) == option.value);
        }
    }
}

void TestQuizRecords::answersOfQuizWithoutQuestions()
{
    const QuizDetail quiz = QuizDetail::fromData(json(R"({"status_key":"in_progress"})"));
    QuizAnswers answers;
    // With no questions, progress must be 0 and not the result of dividing by zero.
    QCOMPARE(answers.progress(quiz), 0.0);
    QCOMPARE(answers.progressText(quiz), QStringLiteral("0/0"));
    // Nothing is unanswered in an empty quiz, so no problem is reported here; whether it can be
    // handed in at all is a separate question, answered by canHandIn.
    QVERIFY(!answers.handInProblem(quiz));

    // Two questions that share an id share one answer.
    const QuizDetail shared = QuizDetail::fromData(json(R"({"questions":[{"id":5,"options":[{"value":"A"}]},
        {"id":5,"options":[{"value":"B"}]}]})"));
    // The return value tells whether the stored answer changed: true for the first choice, false
    // for the same choice again, and true once more when the second question replaces A with B
    // under id 5.
    QVERIFY(answers.choose(shared.questions[0], shared.questions[0].options[0]));
    QVERIFY(!answers.choose(shared.questions[0], shared.questions[0].options[0]));
    QVERIFY(answers.choose(shared.questions[1], shared.questions[1].options[0]));
    // Both questions find an entry under id 5, but the two of them hold just one answer, so one of
    // the 2 questions is still reported as missing.
    QCOMPARE(answers.handInProblem(shared), QStringLiteral("Masih ada 1 soal yang belum dijawab."));
    answers.clear();
    QCOMPARE(answers.answeredCount(), 0);
}

void TestQuizRecords::attemptStates_data()
{
    QTest::addColumn<QByteArray>("quiz");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("loadFailed");
    QTest::addColumn<bool>("violation");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("watches");
    QTest::addColumn<QString>("protection");

    // The rows for loading, failed loading and a violation use this same open quiz, which shows
    // that those flags take precedence over what the quiz itself says.
    const QByteArray open = R"({"status_key":"in_progress","questions":[{"id":1}]})";
    const QByteArray done = R"({"status_key":"completed","questions":[{"id":1}]})";
    QTest::newRow("loading") << open << true << false << false << "loading" << false << "unchanged";
    QTest::newRow("load failed") << open << false << true << false << "load failed" << false << "unchanged";
    QTest::newRow("in progress") << open << false << false << false << "in progress" << true << "on";
    // An empty quiz keeps capture protection on, although the window is not watched because there
    // are no answers to lose.
    QTest::newRow("empty quiz") << QByteArray(R"({"status_key":"in_progress","questions":[]})") << false << false
                                << false << "empty quiz" << false << "on";
    QTest::newRow("handling violation") << open << false << false << true << "handling violation" << false
                                        << "unchanged";
    QTest::newRow("handed in") << done << false << false << false << "handed in" << false << "off";
    // The status key is compared with case: "Completed" does not close the attempt, so it stays in
    // progress and watched.
    QTest::newRow("handed in only when exactly completed")
        << QByteArray(R"({"status_key":"Completed","questions":[{"id":1}]})") << false << false << false
        << "in progress" << true << "on";
}

void TestQuizRecords::attemptStates()
{
    QFETCH(QByteArray, quiz);
    QFETCH(bool, loading);
    QFETCH(bool, loadFailed);
    QFETCH(bool, violation);
    const QuizDetail detail = QuizDetail::fromData(json(quiz));
    // The flags are passed by position as loading, load failed and violation. All three are bool,
    // so a swapped order would still compile and show up just as a wrong state.
    const AttemptState state = attemptState(detail, {loading, loadFailed, violation});
    QTEST(stateName(state), "state");
    QTEST(watchesWindow(state), "watches");
    const std::optional<bool> protection = captureProtection(state);
    // Presence is tested before the value, because an empty optional means leave the protection as
    // it is, while a contained false means switch it off.
    QTEST(protection ? (*protection ? QStringLiteral("on") : QStringLiteral("off")) : QStringLiteral("unchanged"),
          "protection");
}

void TestQuizRecords::resultCard_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QStringList>("texts"); // subtitle, score, score tone, pending note, submitted line
    QTest::addColumn<QStringList>("metrics");
    QTest::addColumn<bool>("canReview");

    const QStringList noMetrics;
    // The score 80.126 is rounded to two decimals, 80.13. The submission time is given in UTC and
    // shown seven hours later, so 02:00 becomes 09:00. A review is possible because there is at
    // least one answer detail.
    QTest::newRow("graded") << QByteArray(R"({"score":80.126,"answer_correct_count":2,"answer_partial_count":1,
        "answer_incorrect_count":1,"total_questions":4,"submitted_at":"2025-05-05T02:00:00Z",
        "answer_details":[{"number":1}]})")
                            << QStringList{"Nilai quiz Anda", "80.13", "info", "",
                                           "Dikumpulkan 05 Mei 2025" + dot + "09:00"}
                            << QStringList{"Benar=2 success", "Kurang Benar=1 warning", "Salah=1 danger", "Soal=4 info"}
                            << true;
    // A whole score is shown without decimals. Missing counts become 0, and an empty list of
    // details rules out a review.
    QTest::newRow("whole score, no details: no review")
        << QByteArray(R"({"score":80,"answer_details":[]})") << QStringList{"Nilai quiz Anda", "80", "info", "", ""}
        << QStringList{"Benar=0 success", "Kurang Benar=0 warning", "Salah=0 danger", "Soal=0 info"} << false;
    // A null answer_correct_count counts as absent, so the 7 from correct_count is used. The
    // incorrect count is sent as text and still read as 3.
    QTest::newRow("older count members") << QByteArray(R"({"answer_correct_count":null,"correct_count":7,
        "incorrect_count":"3"})") << QStringList{"Nilai quiz Anda", "0", "info", "", ""}
                                         << QStringList{"Benar=7 success", "Kurang Benar=0 warning", "Salah=3 danger",
                                                        "Soal=0 info"}
                                         << false;
    // Here the newer member is present with 0, which is a real count. It wins over correct_count,
    // so the 7 must not appear.
    QTest::newRow("newer member first") << QByteArray(R"({"answer_correct_count":0,"correct_count":7})")
                                        << QStringList{"Nilai quiz Anda", "0", "info", "", ""}
                                        << QStringList{"Benar=0 success", "Kurang Benar=0 warning", "Salah=0 danger",
                                                       "Soal=0 info"}
                                        << false;
    // While essays await grading, the score of 67 is hidden behind a dash, the metrics are left
    // out, and no review is offered even though details were sent.
    QTest::newRow("pending with score") << QByteArray(R"({"pending_review":true,"score":67,"answer_correct_count":2,
        "answer_details":[{"number":1}]})")
                                        << QStringList{"Jawaban essay sedang menunggu penilaian trainer/admin.", "-",
                                                       "warning",
                                                       "Nilai akhir dan catatan trainer akan muncul setelah semua "
                                                       "jawaban essay dinilai.",
                                                       ""}
                                        << noMetrics << false;
    // The pending flag has to be a JSON boolean; the text "true" is ignored. Numbers are read more
    // loosely, so the score "90" sent as text is shown.
    QTest::newRow("pending as text is not pending")
        << QByteArray(R"({"pending_review":"true","score":"90"})")
        << QStringList{"Nilai quiz Anda", "90", "info", "", ""}
        << QStringList{"Benar=0 success", "Kurang Benar=0 warning", "Salah=0 danger", "Soal=0 info"} << false;
}

void TestQuizRecords::resultCard()
{
    QFETCH(QByteArray, result);
    const QuizResult card = QuizResult::fromResult(json(result));
    QTEST((QStringList{card.subtitle, card.score, toneName(card.scoreTone), card.pendingNote, card.submittedLine}),
          "texts");
    QStringList metrics;
    for (const ResultMetric& metric : card.metrics) {
        // Packs label, count and tone into one string such as "Benar=2 success", so one list
        // comparison covers all three as well as the order of the metrics.
        metrics.append(metric.label + u'=' + metric.count + u' ' + toneName(metric.tone));
    }
    QTEST(metrics, "metrics");
    QTEST(card.canReview(), "canReview");
}

void TestQuizRecords::answerReview_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("texts"); // number, kind, question, answer, right answer, assessment, points
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QStringList>("essayTexts"); // feedback, graded by

    // Blanks around both answers are trimmed. Feedback belongs to essays, so the note sent with
    // this multiple-choice item is dropped.
    QTest::newRow("right choice") << QByteArray(R"({"number":1,"type":"multiple_choice","question_text":"Lapisan?",
        "participant_answer":" B ","correct_answer":" B. Kutikula ","assessment_label":"Benar","awarded_score":10,
        "max_score":10,"feedback":"ignored"})")
                                  << 1 << QStringList{"1",           "PILIHAN GANDA",    "Lapisan?",    "B",
                                                      "B. Kutikula", "Penilaian: Benar", "10 / 10 poin"}
                                  << "success" << QStringList{"", ""};
    // Without a number the position 3 is used. An answer of blanks counts as no answer, and
    // missing scores show as dashes rather than zeros.
    QTest::newRow("no number: the position")
        << QByteArray(R"({"participant_answer":"  "})") << 3
        << QStringList{"3", "PILIHAN GANDA", "-", "-", "", "Penilaian: Belum Dinilai", "- / - poin"} << "neutral"
        << QStringList{"", ""};
    // The right answer is withheld for essays even when it is sent. The tone ignores the case of
    // the label, which is itself shown as received, and 2.27 points are rounded to one decimal,
    // 2.3.
    QTest::newRow("graded essay")
        << QByteArray(R"({"number":4,"type":"essay","participant_answer":"Tanya dulu.",
        "correct_answer":"hidden","assessment_label":"KURANG BENAR","awarded_score":2.27,"max_score":"20",
        "feedback":" Lengkapi. ","graded_by_name":" Rina "})")
        << 4 << QStringList{"4", "SOAL ESSAY", "-", "Tanya dulu.", "", "Penilaian: KURANG BENAR", "2.3 / 20 poin"}
        << "warning" << QStringList{"Lengkapi.", "Dinilai oleh Rina"};
    // An awarded score of 0 is shown as 0, unlike a missing one. Empty feedback gets a standard
    // sentence, whereas a blank grader name leaves its line empty.
    QTest::newRow("essay without note or grader")
        << QByteArray(R"({"type":"essay","feedback":"","graded_by_name":"  ","assessment_label":"Salah",
            "awarded_score":0,"max_score":20})")
        << 2 << QStringList{"2", "SOAL ESSAY", "-", "-", "", "Penilaian: Salah", "0 / 20 poin"} << "danger"
        << QStringList{"Tidak ada catatan dari trainer.", ""};
}

void TestQuizRecords::answerReview()
{
    QFETCH(QByteArray, item);
    QFETCH(int, position);
    // The position is a fallback for the number. The rows with position 3 and 2 prove this, as
    // their items carry no number of their own.
    const AnswerReview review = AnswerReview::fromItem(json(item), position);
    QTEST((QStringList{review.number, review.kindLabel, review.question, review.participantAnswer, review.correctAnswer,
                       review.assessmentLine, review.pointsLine}),
          "texts");
    QTEST(toneName(review.assessmentTone), "tone");
    QTEST((QStringList{review.feedback, review.gradedByLine}), "essayTexts");
}

void TestQuizRecords::quizDetail()
{
    // A completed quiz may arrive without questions. The leave count sits inside the attempt
    // object and is accepted as text.
    const QuizDetail quiz = QuizDetail::fromData(json(R"({"status_key":"completed","questions":[],
        "attempt":{"app_leave_count":"2"},"result":{"score":100,"answer_details":[{"number":1},{"number":2}]}})"));
    QVERIFY(quiz.isCompleted());
    QVERIFY(!quiz.canHandIn());
    QCOMPARE(quiz.violationCount, qint64(2));
    QCOMPARE(quiz.result.score, QStringLiteral("100"));
    QCOMPARE(quiz.result.answers.size(), 2);

    // Both members have the wrong JSON type here: an object in place of the question list and a
    // list in place of the result. They are read as if absent, so there are no questions and the
    // score is "0".
    const QuizDetail bare = QuizDetail::fromData(json(R"({"questions":{"id":1},"result":[1]})"));
    QVERIFY(!bare.isCompleted());
    QVERIFY(!bare.hasQuestions());
    QCOMPARE(bare.violationCount, qint64(0));
    QCOMPARE(bare.result.score, QStringLiteral("0"));
}

void TestQuizRecords::handIn()
{
    const HandInResult result = HandInResult::fromData(json(R"({"status_key":"completed","result":{"score":67}})"));
    // The data has no message, so the confirmation comes from the record itself. The rest of the
    // data is read as a quiz, which then counts as completed.
    QCOMPARE(result.message, QStringLiteral("Quiz berhasil dikumpulkan."));
    QVERIFY(result.quiz.isCompleted());
    QCOMPARE(result.quiz.result.score, QStringLiteral("67"));
}

void TestQuizRecords::violationDialog_data()
{
    QTest::addColumn<QByteArray>("answer"); // none: the report failed
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    const QString recorded = QStringLiteral("Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban "
                                            "sebelumnya telah direset dan pelanggaran ini tercatat di dashboard "
                                            "trainer.");
    QTest::newRow("recorded, counted") << QByteArray(R"({"attempt":{"app_leave_count":3}})") << QString() << true
                                       << qint64(3) << recorded + "\n\nTotal pelanggaran: 3 kali.";
    // A count of 0 leaves out the line with the total, so the text ends after the first part. The
    // next row expects the same when there is no attempt object at all.
    QTest::newRow("recorded, count 0") << QByteArray(R"({"attempt":{"app_leave_count":0}})") << QString() << true
                                       << qint64(0) << recorded;
    QTest::newRow("recorded, no attempt") << QByteArray("{}") << QString() << true << qint64(0) << recorded;
    // When the report fails, the server error is placed into the text so the participant still
    // learns that the answers were reset. No total is shown, since no count came back.
    QTest::newRow("not recorded") << QByteArray() << "Tidak dapat terhubung ke server." << false << qint64(0)
                                  << "Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban sebelumnya "
                                     "telah direset. Pencatatan ke server belum berhasil: Tidak dapat terhubung ke "
                                     "server.";
}

void TestQuizRecords::violationDialog()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    // Empty bytes choose the failed report. "{}" is not empty, so that row takes the recorded path
    // with a quiz full of defaults.
    const ViolationReport report = answer.isEmpty() ? ViolationReport::notRecorded(error, std::nullopt)
                                                    : ViolationReport::recordedWith(QuizDetail::fromData(json(answer)));
    QTEST(report.recorded, "recorded");
    QTEST(report.violationCount, "count");
    QTEST(report.text, "text");
    // A quiz comes with the report just when it was recorded; callers must check for it before
    // use.
    QCOMPARE(report.quiz.has_value(), !answer.isEmpty());
    QCOMPARE(report.title, QStringLiteral("Quiz Diulang"));
    QCOMPARE(report.buttonText, QStringLiteral("Mulai Kembali"));
}

void TestQuizRecords::leaveMonitor_data()
{
    // Steps: "<state> <milliseconds since start>", with "unwatched" after it while the monitor must not count.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<qint64>>("violations");

    // Together with the next row this pins the limit: 1999 ms is ignored, and 2000 ms is the
    // shortest absence that counts.
    QTest::newRow("away 1999 ms: nothing") << QStringList{"inactive 0", "resumed 1999"} << QList<qint64>{};
    QTest::newRow("away exactly 2 s") << QStringList{"inactive 0", "resumed 2000"} << QList<qint64>{2};
    QTest::newRow("whole seconds, truncated") << QStringList{"paused 0", "resumed 7999"} << QList<qint64>{7};
    // The absence runs from 0 to 2500, so 2 whole seconds are reported. Measured from the hidden
    // step it would be 1000 ms and nothing would be reported, so later away states must not
    // restart the count.
    QTest::newRow("counted from the first leave")
        << QStringList{"inactive 0", "hidden 1500", "paused 1800", "resumed 2500"} << QList<qint64>{2};
    QTest::newRow("resume without leave") << QStringList{"resumed 5000"} << QList<qint64>{};
    // Detached does not open an absence, so the later resume has nothing to measure.
    QTest::newRow("detached does nothing") << QStringList{"detached 0", "resumed 5000"} << QList<qint64>{};
    // The first resume closes the absence and reports 3 seconds. The second one finds none open
    // and must not report it again.
    QTest::newRow("each leave once") << QStringList{"hidden 0", "resumed 3000", "resumed 9000"} << QList<qint64>{3};
    QTest::newRow("leave while unwatched is not counted")
        << QStringList{"inactive 0 unwatched", "resumed 5000"} << QList<qint64>{};
    // A return is handled even while unwatched: it reports nothing but clears the open absence.
    // Otherwise the resume at 9000 would report 9 seconds.
    QTest::newRow("a return while unwatched forgets the leave")
        << QStringList{"inactive 0", "resumed 5000 unwatched", "resumed 9000"} << QList<qint64>{};
    // The time away comes out as minus 5000 ms, which is below the limit and must not be reported
    // as an absence.
    QTest::newRow("a clock turned back is no violation")
        << QStringList{"inactive 5000", "resumed 0"} << QList<qint64>{};
    QTest::newRow("two leaves") << QStringList{"inactive 0", "resumed 2000", "hidden 10000", "resumed 15000"}
                                << QList<qint64>{2, 5};
}

void TestQuizRecords::leaveMonitor()
{
    QFETCH(QStringList, steps);
    // Any fixed moment would do, because the monitor is given the time and the expected values
    // depend on differences alone.
    const QDateTime start(QDate(2025, 5, 5), QTime(9, 0));
    // One monitor serves all steps of a row, as it has to remember an open absence between calls
    // to notify.
    QuizLeaveMonitor monitor;
    QList<qint64> violations;
    for (const QString& step : steps) {
        const QStringList parts = step.split(u' ');
        // A step normally has two words; a third one marks it as unwatched.
        const bool watching = parts.size() < 3;
        if (const auto away = monitor.notify(windowState(parts[0]), start.addMSecs(parts[1].toLongLong()), watching)) {
            violations.append(*away);
        }
    }
    QTEST(violations, "violations");
}

// Runs the tests with a QCoreApplication and no GUI. The moc file is included afterwards because
// the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestQuizRecords)
#include "tst_quiz_records.moc"
