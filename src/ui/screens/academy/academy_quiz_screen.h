// The quiz of one class session: the participant answers and hands it in, or sees the result once handed in.
// While the attempt is in progress, leaving the window for two seconds or more resets every answer and is
// reported; the window is protected against capture until the quiz is handed in.
#pragma once

#include "academy/quiz_integrity_monitor.h"
#include "academy/quiz_records.h"
#include "kit/screen.h"
#include "screens/academy/capture_protection.h"

#include <QCoro/QCoroTask>
#include <QMultiHash>
#include <QPointer>

class Button;
class Clock;
class LoadablePage;
class ProgressLine;
class QuizQuestionCard;
class QuizResultCard;
class QVBoxLayout;
class SendAction;
class TextLabel;
class WindowLifecycle;

class AcademyQuizScreen : public Screen
{
    Q_OBJECT

public:
    // The clock tells how long the window was left; the system's when none is given.
    explicit AcademyQuizScreen(qint64 sessionId, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~AcademyQuizScreen() override;

    qint64 sessionId() const { return m_sessionId; }
    LoadablePage* page() const { return m_page; }
    const QuizRecords::QuizDetail& quiz() const { return m_quiz; }
    const QuizRecords::QuizAnswers& answers() const { return m_answers; }
    int answerGeneration() const { return m_generation; }
    QuizRecords::AttemptState attemptState() const;
    bool isCompleted() const { return m_quiz.isCompleted(); }
    // Whether leaving the window now counts.
    bool shouldMonitorIntegrity() const;
    bool isHandlingViolation() const { return m_handlingViolation; }
    bool isSubmitting() const { return m_submitting; }
    // The capture protection last asked for.
    bool isProtected() const { return m_protection.isRequested(); }

    QList<QuizQuestionCard*> questionCards() const;
    // Null unless handed in.
    QuizResultCard* resultCard() const { return m_resultCard; }
    Button* handInButton() const { return m_handIn; }
    QWidget* bottomBar() const { return m_bottomBar; }
    TextLabel* progressText() const { return m_progressText; }
    // What the screen tells before the first question: leaving the window restarts the quiz.
    static QString leaveNotice();

    void loadQuiz();
    // Checks that every question has an answer, asks, then hands in.
    void submitQuiz();
    // The participant was away for the whole seconds: the answers go, the hub hears of it, a dialog says so.
    void handleAppLeaveViolation(qint64 awaySeconds);
    // What the window's lifecycle says.
    void notifyWindowState(QuizLeaveMonitor::WindowState state);

Q_SIGNALS:
    // Each time a violation was handled and its dialog closed.
    void violationHandled();

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;

private:
    static QCoro::Task<> handIn(QPointer<AcademyQuizScreen> self);
    static QCoro::Task<QString> send(qint64 sessionId, QMap<qint64, QString> answers,
                                     std::shared_ptr<std::optional<QuizRecords::HandInResult>> handedIn);
    static QCoro::Task<> reportViolation(QPointer<AcademyQuizScreen> self, qint64 awaySeconds);
    bool show(const QuizRecords::QuizDetail& quiz);
    // Takes the quiz as the hub now has it; the answers start over.
    void replaceQuiz(const QuizRecords::QuizDetail& quiz);
    void clearAnswers();
    void render();
    void updateProgress();
    void updateWatching();
    void updateBottomBar();
    void setSubmitting(bool submitting);
    void choose(QuizQuestionCard* card, const QuizRecords::QuizOption& option);
    void editEssay(QuizQuestionCard* card, const QString& text);

    qint64 m_sessionId;
    LoadablePage* m_page;
    QVBoxLayout* m_body;
    QWidget* m_bottomBar;
    Button* m_handIn;
    SendAction* m_send;
    WindowLifecycle* m_lifecycle;
    QuizIntegrityMonitor m_monitor;
    CaptureProtection m_protection;

    QuizRecords::QuizDetail m_quiz;
    QuizRecords::QuizAnswers m_answers;
    int m_generation = 0;
    bool m_loading = true;
    bool m_failed = false;
    bool m_armed = false;
    bool m_handlingViolation = false;
    bool m_submitting = false;
    bool m_closed = false;

    QList<QuizQuestionCard*> m_cards;
    QMultiHash<qint64, QuizQuestionCard*> m_cardsById;
    QuizResultCard* m_resultCard = nullptr;
    TextLabel* m_progressText = nullptr;
    ProgressLine* m_progressBar = nullptr;
};
