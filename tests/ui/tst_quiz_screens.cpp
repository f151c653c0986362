/*
 * Drives the quiz screens with real key, mouse, accessibility and window events while a hub
 * process started for the test answers the requests. A test opens a quiz with openQuiz, acts on
 * its widgets, then compares what the widgets show with the POST bodies the recording network kept
 * and, in places, with what the hub reports when asked again. Time away from the window comes from
 * a manual clock, so an absence of seconds takes no real waiting. Each call to the capture
 * protection handler is appended to one list, so the comparisons with it check order and repeats
 * as well as the last value.
 */
#include "academy/academy_service.h"
#include "academy/quiz_records.h"
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "clock.h"
#include "hub_process.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/notice_box.h"
#include "kit/screen.h"
#include "kit/text_label.h"
#include "manual_clock.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screen_security_service.h"
#include "screens/academy/academy_quiz_screen.h"
#include "screens/academy/quiz_answer_detail_screen.h"
#include "screens/academy/quiz_option_row.h"
#include "screens/academy/quiz_question_card.h"
#include "screens/academy/quiz_result_card.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace QuizRecords;

namespace {

// Keeps the body of every request that sends one, by path.
class RecordingNetwork : public QNetworkAccessManager
{
public:
    // Matches by the end of the path, so a caller can leave out the session id. Bodies come back
    // in sending order, and one that is not a JSON object still counts, as an empty object.
    QList<QJsonObject> bodiesTo(const QString& pathEnd) const
    {
        QList<QJsonObject> bodies;
        for (const auto& [path, body] : m_bodies) {
            if (path.endsWith(pathEnd)) {
                bodies.append(QJsonDocument::fromJson(body).object());
            }
        }
        return bodies;
    }

    // The network outlives a single test, as QTest runs all test functions on one object, so
    // bodies of an earlier test would otherwise be counted in the next.
    void clear() { m_bodies.clear(); }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        // A POST without a body comes with null data and is not recorded. The body is peeked, not
        // read: reading would use up the device and the base class would then send nothing.
        if (data && operation == PostOperation) {
            m_bodies.append({request.url().path(), data->peek(data->bytesAvailable())});
        }
        return QNetworkAccessManager::createRequest(operation, request, data);
    }

private:
    QList<std::pair<QString, QByteArray>> m_bodies;
};

// The open dialog of the name over the widget's window, once it opened; null when none opened in time.
Dialog* openDialog(const QWidget* in, const QString& name, int timeoutMs = 5000)
{
    Dialog* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // Dialogs of the same name that are not open are skipped; with several open ones the
            // last found wins.
            for (Dialog* dialog : in->window()->findChildren<Dialog*>(name)) {
                if (dialog->isOpen()) {
                    found = dialog;
                }
            }
            return found != nullptr;
        },
        timeoutMs);
    // Null comes back only after the whole timeout, so a check that no dialog is open costs the
    // full five seconds by default.
    return found;
}

// A dialog without the message label gives an empty text, so a check for an expected beginning or
// end fails instead of crashing.
QString dialogText(const Dialog* dialog)
{
    const auto* text = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    return text ? text->text() : QString();
}

} // namespace

// The quiz through its widgets against the real hub: answering, handing in, leaving the window, the capture
// protection and the result.
class TestQuizScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void wholeAttemptThroughTheWidgets();
    void incompleteHandInIsRefused();
    void screenReaderChoosesAnOption();
    void failedHandInKeepsTheAnswers();
    void leavingTheWindow_data();
    void leavingTheWindow();
    void failedViolationReportStillResets();
    void handedInQuizShowsItsResultAndReview();

private:
    // The state of the quiz to look for: one that can still be handed in, or one that is completed
    // and no longer waits for a review.
    enum class Kind
    {
        inProgress,
        graded,
    };
    // Opens the trainee's quiz of the kind on the test's own hub.
    AcademyQuizScreen* openQuiz(Kind kind);
    // Answers every question: the first option by its key, or a text typed into the essay.
    void answerAll(AcademyQuizScreen* quiz);
    bool queueFault(const QString& pathEnd);
    MainWindow* window() const { return m_harness->window(); }

    std::unique_ptr<HubProcess> m_hub;
    std::unique_ptr<ScreenHarness> m_harness;
    RecordingNetwork m_network;
    // Not reset between tests. They only move it forward, so the difference between leaving and
    // coming back is what counts, not the absolute time.
    ManualClock m_clock;
    // The values the protection handler was called with, oldest first. Repeats are kept: a second
    // release shows up as a second false.
    QList<bool> m_protection;
    // Set by openQuiz and 0 while no quiz was found. queueFault builds its path from it, so a quiz
    // must be opened before a fault is queued.
    qint64 m_sessionId = 0;
};

void TestQuizScreens::init()
{
    m_hub = std::make_unique<HubProcess>();
    QVERIFY(m_hub->start());
    m_harness = std::make_unique<ScreenHarness>();
    // Needs both the running hub, for its address, and the harness, for its credentials, so it
    // comes after the two are created.
    configureService(m_hub->baseUrl(), &m_network, &m_harness->credentials(), nullptr,
                     ScreenHarness::defaultTimeouts());
    m_protection.clear();
    m_network.clear();
    // Has to be in place before a quiz is opened, because opening one already asks for protection
    // and the tests expect that first true in the list.
    ScreenSecurityService::setHandler([this](bool protect) -> std::optional<QString> {
        m_protection.append(protect);
        return std::nullopt;
    });
}

void TestQuizScreens::cleanup()
{
    // The harness goes first, while the handler and the hub are still there for anything its
    // screens do on the way out. The handler captures this test object, so it is taken out
    // afterwards.
    m_harness.reset();
    ScreenSecurityService::setHandler({});
    m_hub.reset();
}

// Logs in as the trainee, searches the tasks of the overview for a fitting quiz and pushes its
// screen. Returns null when no quiz fits, the window does not become active or the page is not
// ready in time, so every caller checks the result first.
AcademyQuizScreen* TestQuizScreens::openQuiz(Kind kind)
{
    const QString email = ScreenHarness::email(ScreenHarness::Role::Trainee);
    runSync(ApiService::login(email, m_hub->password(email)));
    m_sessionId = 0;
    for (const AcademyRecords::TaskCard& task : runSync(AcademyService::overview()).tasks) {
        if (task.link.screen != AcademyRecords::AcademyLink::Screen::quiz) {
            continue;
        }
        const QuizDetail detail = runSync(AcademyService::quizDetail(task.link.id));
        // The conditional binds weaker than &&, so both conditions after the colon belong to the
        // graded kind. The loop does not stop at a match: the last fitting quiz is taken.
        if (kind == Kind::inProgress ? detail.canHandIn() : detail.isCompleted() && !detail.result.pendingReview) {
            m_sessionId = task.link.id;
        }
    }
    if (m_sessionId == 0) {
        qWarning("the trainee has no such quiz");
        return nullptr;
    }
    // A plain screen lies below the quiz, so that going back from the quiz has somewhere to go.
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    window()->activateWindow();
    // Leaving the window is noticed by its loss of activation, so it has to be active before a
    // test starts.
    if (!QTest::qWaitForWindowActive(window())) {
        return nullptr;
    }
    auto* quiz = m_harness->push(new AcademyQuizScreen(m_sessionId, &m_clock));
    return ScreenHarness::waitFor(quiz->page(), LoadablePage::State::Ready) ? quiz : nullptr;
}

void TestQuizScreens::answerAll(AcademyQuizScreen* quiz)
{
    for (QuizQuestionCard* card : quiz->questionCards()) {
        // A card without an essay field is a choice question; the A key sent to it picks its first
        // option.
        if (QPlainTextEdit* essay = card->essayField()) {
            essay->setFocus();
            QTest::keyClicks(essay, QStringLiteral("Tanya hasil yang diinginkan, lalu cek tekstur rambut."));
        } else {
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_A);
        }
    }
}

// Makes the hub answer 503 on one path of the open quiz. With session 7 and "submit" the path is
// /api/mobile/academy/quiz/sessions/7/submit. True means the hub confirmed that the fault is
// queued.
bool TestQuizScreens::queueFault(const QString& pathEnd)
{
    return m_hub
        ->admin({QStringLiteral("--inject-fault"), QStringLiteral("503"), QStringLiteral("--fault-path"),
                 QStringLiteral("/api/mobile/academy/quiz/sessions/%1/%2").arg(m_sessionId).arg(pathEnd)})
        .startsWith(QLatin1String("fault queued"));
}

void TestQuizScreens::wholeAttemptThroughTheWidgets()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    QCOMPARE(quiz->title(), QStringLiteral("Quiz Academy"));
    QCOMPARE(quiz->attemptState(), AttemptState::inProgress);
    QVERIFY(quiz->shouldMonitorIntegrity());
    QCOMPARE(m_protection, QList<bool>{true});
    const int total = int(quiz->quiz().questions.size());
    QVERIFY(total >= 2);
    QCOMPARE(quiz->handInButton()->text(), QStringLiteral("Kumpulkan Jawaban (0/%1)").arg(total));
    // Before the first question the participant reads what leaving the window does.
    auto* notice = quiz->findChild<NoticeBox*>(QStringLiteral("quizLeaveNotice"));
    QVERIFY(notice && notice->isVisibleTo(quiz));
    QCOMPARE(notice->text(), AcademyQuizScreen::leaveNotice());
    QVERIFY(notice->text().contains(QStringLiteral("2 detik")));
    // Both positions are mapped into the quiz's coordinates, as the two widgets may have different
    // parents. The lower edge of the notice must not reach below the top of the first card.
    QVERIFY(notice->mapTo(quiz, QPoint()).y() + notice->height() <=
            quiz->questionCards().first()->mapTo(quiz, QPoint()).y());

    answerAll(quiz);
    QCOMPARE(quiz->answers().answeredCount(), total);
    // One arg call fills both places of %1: with three questions the text ends in (3/3).
    QCOMPARE(quiz->handInButton()->text(), QStringLiteral("Kumpulkan Jawaban (%1/%1)").arg(total));
    QCOMPARE(quiz->progressText()->text(), QStringLiteral("%1/%1").arg(total));
    for (QuizQuestionCard* card : quiz->questionCards()) {
        // Essay cards are left out because first() and last() need a list that is not empty.
        if (!card->question().isEssay) {
            QVERIFY(card->optionRows().first()->isChosen());
            QVERIFY(!card->optionRows().last()->isChosen());
        }
    }

    QTest::mouseClick(quiz->handInButton(), Qt::LeftButton);
    Dialog* confirm = openDialog(quiz, QStringLiteral("handInDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Kumpulkan Quiz?"));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmHandInButton")), Qt::LeftButton);
    // The hub's answer arrives through the event loop, so the result card is waited for. The
    // checks after it rely on the quiz having switched to its completed state.
    QTRY_VERIFY(quiz->resultCard());
    QVERIFY(quiz->isCompleted());
    QVERIFY(!quiz->findChild<NoticeBox*>(QStringLiteral("quizLeaveNotice")));
    QVERIFY(!quiz->bottomBar()->isVisibleTo(quiz));
    QVERIFY(!quiz->shouldMonitorIntegrity());
    QTRY_COMPARE(MessageBar::of(quiz)->text(), QStringLiteral("Quiz berhasil dikumpulkan."));
    QCOMPARE(MessageBar::of(quiz)->kind(), MessageBar::Kind::Success);

    // The score on the card is the one the hub keeps.
    const QuizDetail handedIn = runSync(AcademyService::quizDetail(m_sessionId));
    QVERIFY(handedIn.isCompleted());
    const auto* score = quiz->resultCard()->findChild<QLabel*>(QStringLiteral("resultScore"));
    QCOMPARE(score->text(), handedIn.result.score);
    // Handing in releases the protection while the screen is still open.
    QCOMPARE(m_protection, (QList<bool>{true, false}));
    // The hub got every answer under its question's id.
    const QList<QJsonObject> sent = m_network.bodiesTo(QStringLiteral("/submit"));
    QCOMPARE(sent.size(), 1);
    // A missing or wrongly typed "answers" value turns into an empty object, whose size 0 cannot
    // equal the total of at least two.
    QCOMPARE(sent.first().value(u"answers").toObject().size(), total);

    QVERIFY(window()->navigation()->back());
    // Leaving the screen releases the protection once more, although it was already released,
    // hence the second false.
    QCOMPARE(m_protection, (QList<bool>{true, false, false}));
}

void TestQuizScreens::incompleteHandInIsRefused()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    const int total = int(quiz->quiz().questions.size());
    QuizQuestionCard* choice = nullptr;
    QuizQuestionCard* essay = nullptr;
    // The conditional chooses which pointer is assigned, so each ends up at the last card of its
    // kind, or stays null if there is none.
    for (QuizQuestionCard* card : quiz->questionCards()) {
        (card->essayField() ? essay : choice) = card;
    }
    QVERIFY(choice && essay);
    // The second option by its number, then the third by its letter; an essay of blanks is no answer.
    choice->setFocus(Qt::TabFocusReason);
    QTest::keyClick(choice, Qt::Key_2);
    QVERIFY(choice->optionRows().at(1)->isChosen());
    // This key goes to the option row instead of the card, and the letter must still move the
    // choice.
    QTest::keyClick(choice->optionRows().at(1), Qt::Key_C);
    QVERIFY(choice->optionRows().at(2)->isChosen());
    QVERIFY(!choice->optionRows().at(1)->isChosen());
    essay->essayField()->setFocus();
    QTest::keyClicks(essay->essayField(), QStringLiteral("   "));
    // The two key presses on the choice card leave one answer, as the later choice replaces the
    // earlier, and the three blanks add none. With five questions the warning below therefore
    // names four.
    QCOMPARE(quiz->answers().answeredCount(), 1);

    QTest::keyClick(essay->essayField(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(MessageBar::of(quiz)->text(), QStringLiteral("Masih ada %1 soal yang belum dijawab.").arg(total - 1));
    QCOMPARE(MessageBar::of(quiz)->kind(), MessageBar::Kind::Warning);
    // Gives a dialog or request that was wrongly started a moment to appear before its absence is
    // checked.
    QTest::qWait(50);
    QVERIFY(!openDialog(quiz, QStringLiteral("handInDialog")));
    QVERIFY(m_network.bodiesTo(QStringLiteral("/submit")).isEmpty());
}

void TestQuizScreens::screenReaderChoosesAnOption()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    QuizQuestionCard* choice = nullptr;
    for (QuizQuestionCard* card : quiz->questionCards()) {
        if (!card->essayField() && !choice) {
            choice = card;
        }
    }
    QVERIFY(choice && choice->optionRows().size() >= 2);
    // Each option is a radio button named by its letter and text; a press chooses it as a click does.
    QList<QAccessibleInterface*> options;
    for (QuizOptionRow* row : choice->optionRows()) {
        // Qt keeps the interface in its own cache, so the test must not delete it and may use it
        // while the row exists.
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QCOMPARE(option->text(QAccessible::Name), row->option().label + QStringLiteral(". ") + row->option().text);
        QVERIFY(option->state().checkable);
        QVERIFY(!option->state().checked);
        options.append(option);
    }
    QVERIFY(ScreenReader::press(options.at(1)));
    QVERIFY(choice->optionRows().at(1)->isChosen());
    QVERIFY(options.at(1)->state().checked);
    QCOMPARE(quiz->answers().answeredCount(), 1);
    // Pressing another option must move the check mark, and the count stays at one because the
    // question keeps a single answer.
    QVERIFY(ScreenReader::press(options.at(0)));
    QVERIFY(options.at(0)->state().checked);
    QVERIFY(!options.at(1)->state().checked);
    QCOMPARE(quiz->answers().answeredCount(), 1);
}

void TestQuizScreens::failedHandInKeepsTheAnswers()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    answerAll(quiz);
    // A copy taken before the attempt, to compare with what the screen holds after the failure.
    const QMap<qint64, QString> answers = quiz->answers().byQuestion();
    // Queued after the quiz was opened, since the path needs its session id, and before the
    // hand-in that is meant to meet it.
    QVERIFY(queueFault(QStringLiteral("submit")));
    // Ctrl+Enter goes the same way as the button.
    QTest::keyClick(quiz->questionCards().first(), Qt::Key_Return, Qt::ControlModifier);
    Dialog* confirm = openDialog(quiz, QStringLiteral("handInDialog"));
    QVERIFY(confirm);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmHandInButton")), Qt::LeftButton);
    QTRY_COMPARE(MessageBar::of(quiz)->kind(), MessageBar::Kind::Failure);
    QVERIFY(!MessageBar::of(quiz)->text().isEmpty());
    QTRY_VERIFY(!quiz->isSubmitting());
    QVERIFY(quiz->handInButton()->isEnabled());
    // Checked in the stored answers and in the essay fields, because either could be cleared
    // without the other.
    QCOMPARE(quiz->answers().byQuestion(), answers);
    for (QuizQuestionCard* card : quiz->questionCards()) {
        if (card->essayField()) {
            QCOMPARE(card->essayField()->toPlainText(), answers.value(card->question().id));
        }
    }
    QVERIFY(!quiz->isCompleted());
    // No false was added: the attempt goes on, so the protection must stay.
    QCOMPARE(m_protection, QList<bool>{true});
}

// The notice speaks of two seconds, and the rows lie on both sides of that: 3000 ms must be
// reported and reset the quiz, 1100 ms must change nothing.
void TestQuizScreens::leavingTheWindow_data()
{
    QTest::addColumn<int>("awayMs");
    QTest::addColumn<bool>("violation");
    QTest::newRow("three seconds") << 3000 << true;
    QTest::newRow("about one second") << 1100 << false;
}

void TestQuizScreens::leavingTheWindow()
{
    QFETCH(int, awayMs);
    QFETCH(bool, violation);
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    // The quiz may already carry violations from the hub's data, so later counts are compared with
    // this one plus one.
    const qint64 leftBefore = quiz->quiz().violationCount;
    answerAll(quiz);
    const int generation = quiz->answerGeneration();
    // Scrolled to the end so that the value 0 after the reset shows a return to the top.
    quiz->page()->verticalScrollBar()->setValue(quiz->page()->verticalScrollBar()->maximum());
    QSignalSpy handled(quiz, &AcademyQuizScreen::violationHandled);

    // Another window takes the activation, and gives it back once the clock moved on.
    QWidget elsewhere;
    elsewhere.resize(200, 200);
    elsewhere.show();
    elsewhere.activateWindow();
    // The screen must have noticed the loss of activation before the clock moves. Advanced too
    // early, the time would pass before the absence began and count as nothing.
    QTRY_VERIFY(!window()->isActiveWindow());
    m_clock.advance(std::chrono::milliseconds(awayMs));
    window()->activateWindow();
    QTRY_VERIFY(window()->isActiveWindow());

    if (!violation) {
        // Nothing signals that an absence was ignored, so the test waits briefly before it looks
        // for the dialog and the report.
        QTest::qWait(200);
        QVERIFY(!openDialog(quiz, QStringLiteral("violationDialog")));
        QVERIFY(m_network.bodiesTo(QStringLiteral("/violation")).isEmpty());
        QCOMPARE(quiz->answers().answeredCount(), int(quiz->quiz().questions.size()));
        QCOMPARE(quiz->answerGeneration(), generation);
        return;
    }
    Dialog* dialog = openDialog(quiz, QStringLiteral("violationDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->isDismissible());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Quiz Diulang"));
    QVERIFY(dialogText(dialog).endsWith(QStringLiteral("\n\nTotal pelanggaran: %1 kali.").arg(leftBefore + 1)));
    // The 3000 ms on the clock arrive as whole seconds, in one single report.
    QCOMPARE(m_network.bodiesTo(QStringLiteral("/violation")),
             (QList<QJsonObject>{QJsonObject{{QStringLiteral("away_seconds"), 3}}}));
    // Asks the hub itself, so the count in the dialog is not just the screen's own sum.
    QCOMPARE(runSync(AcademyService::quizDetail(m_sessionId)).violationCount, leftBefore + 1);
    QCOMPARE(quiz->answers().answeredCount(), 0);
    QVERIFY(quiz->answerGeneration() > generation);
    QCOMPARE(quiz->page()->verticalScrollBar()->value(), 0);
    for (QuizQuestionCard* card : quiz->questionCards()) {
        if (QPlainTextEdit* essay = card->essayField()) {
            QVERIFY(essay->toPlainText().isEmpty());
            // The name of an essay field is built from the answer generation, so after a reset it
            // must match the new generation.
            QCOMPARE(essay->objectName(), card->question().essayFieldKey(quiz->answerGeneration()));
        } else {
            QVERIFY(!card->optionRows().first()->isChosen());
        }
    }
    // While the dialog is open, leaving again counts for nothing.
    QVERIFY(!quiz->shouldMonitorIntegrity());
    elsewhere.activateWindow();
    QTRY_VERIFY(!window()->isActiveWindow());
    // Five seconds would be long enough to count if the quiz were being monitored; the number of
    // reports must stay at one.
    m_clock.advance(std::chrono::seconds(5));
    window()->activateWindow();
    QTRY_VERIFY(window()->isActiveWindow());
    QTest::qWait(100);
    QCOMPARE(m_network.bodiesTo(QStringLiteral("/violation")).size(), 1);

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("restartQuizButton")), Qt::LeftButton);
    // Monitoring resumes once the restart button was pressed and the violation counts as handled.
    QTRY_COMPARE(handled.size(), 1);
    QVERIFY(quiz->shouldMonitorIntegrity());
    QCOMPARE(m_protection, QList<bool>{true});
}

void TestQuizScreens::failedViolationReportStillResets()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::inProgress);
    QVERIFY(quiz);
    answerAll(quiz);
    QVERIFY(queueFault(QStringLiteral("violation")));
    // The events are sent straight to the window, with no second window involved. sendEvent
    // returns after delivery, so the clock can move at once, and it does not take over the event,
    // which may live on the stack.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window(), &deactivate);
    m_clock.advance(std::chrono::seconds(4));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window(), &activate);
    Dialog* dialog = openDialog(quiz, QStringLiteral("violationDialog"));
    QVERIFY(dialog);
    // Only the fixed beginning is compared, since the reason for the failed report follows the
    // colon. The answers are reset even though the hub did not record the violation.
    QVERIFY(dialogText(dialog).startsWith(
        QStringLiteral("Anda meninggalkan aplikasi selama quiz berlangsung. Semua jawaban sebelumnya telah direset. "
                       "Pencatatan ke server belum berhasil: ")));
    QVERIFY(!dialogText(dialog).contains(QStringLiteral("Exception: ")));
    QCOMPARE(quiz->answers().answeredCount(), 0);
    QVERIFY(!quiz->quiz().questions.isEmpty());
}

void TestQuizScreens::handedInQuizShowsItsResultAndReview()
{
    AcademyQuizScreen* quiz = openQuiz(Kind::graded);
    QVERIFY(quiz);
    QCOMPARE(quiz->attemptState(), AttemptState::handedIn);
    QVERIFY(quiz->resultCard());
    QVERIFY(!quiz->bottomBar()->isVisibleTo(quiz));
    QVERIFY(!quiz->shouldMonitorIntegrity());
    // Opening asks for protection, and it is released when the loaded quiz turns out to be handed
    // in already.
    QCOMPARE(m_protection, (QList<bool>{true, false}));
    const QuizResult& result = quiz->quiz().result;
    QCOMPARE(quiz->resultCard()->findChild<QLabel*>(QStringLiteral("resultScore"))->text(), result.score);
    QStringList metrics;
    for (const QLabel* count : quiz->resultCard()->findChildren<QLabel*>(QStringLiteral("resultMetricCount"))) {
        metrics.append(count->text());
    }
    QCOMPARE(metrics.size(), 4);

    QVERIFY(quiz->resultCard()->reviewButton());
    QTest::mouseClick(quiz->resultCard()->reviewButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<QuizAnswerDetailScreen*>(window()->navigation()->top()));
    // The wait above has already established the type, so the static cast holds.
    auto* review = static_cast<QuizAnswerDetailScreen*>(window()->navigation()->top());
    QCOMPARE(review->title(), QStringLiteral("Detail Jawaban"));
    QCOMPARE(review->findChildren<QWidget*>(QStringLiteral("answerReviewCard")).size(), result.answers.size());
    // The review shows the answers and turns protection on again; going back to the result
    // releases it.
    QCOMPARE(m_protection, (QList<bool>{true, false, true}));
    QVERIFY(window()->navigation()->back());
    QTRY_COMPARE(window()->navigation()->top(), quiz);
    QCOMPARE(m_protection, (QList<bool>{true, false, true, false}));

    QSignalSpy closed(quiz, &Screen::finished);
    QTest::mouseClick(quiz->resultCard()->backButton(), Qt::LeftButton);
    QTRY_COMPARE(closed.size(), 1);
    // Closing through the button on the result card adds one more release, as going back does in
    // the attempt test.
    QCOMPARE(m_protection, (QList<bool>{true, false, true, false, false}));
}

QTEST_MAIN(TestQuizScreens)
#include "tst_quiz_screens.moc"
