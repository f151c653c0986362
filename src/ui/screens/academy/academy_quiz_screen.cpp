/*
 * Runs one quiz attempt from loading to its result and starts it over when the window was left too
 * long. Loads, hand-ins and violation reports bring a new quiz in through replaceQuiz(), which
 * either rebuilds the cards or resets them. The flags m_loading, m_failed, m_armed,
 * m_handlingViolation and m_closed feed the decision whether leaving is watched, so a change to
 * one must reach the monitor, usually through updateWatching(). Hand-in and violation report are
 * coroutines that hold the screen by QPointer and check it after each wait before they touch it.
 */
#include "screens/academy/academy_quiz_screen.h"

#include "academy/academy_service.h"
#include "app/data_changes.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/dialog.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/notice_box.h"
#include "kit/progress_line.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/send_action.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "screens/academy/quiz_answer_detail_screen.h"
#include "screens/academy/quiz_header_card.h"
#include "screens/academy/quiz_question_card.h"
#include "screens/academy/quiz_result_card.h"
#include "screens/academy/tone_text.h"
#include "screens/academy/window_lifecycle.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQuiz, "sarvento.quiz")

using namespace QuizRecords;

QString AcademyQuizScreen::leaveNotice()
{
    return QStringLiteral("Tetap di aplikasi selama quiz berlangsung. Meninggalkan jendela ini selama 2 detik atau "
                          "lebih akan mengulang quiz: semua jawaban direset dan pelanggaran tercatat di dashboard "
                          "trainer.");
}

AcademyQuizScreen::AcademyQuizScreen(qint64 sessionId, Clock* clock, QWidget* parent)
    : Screen(QStringLiteral("Quiz Academy"), parent)
    , m_sessionId(sessionId)
    , m_page(new LoadablePage(this))
    , m_body(new QVBoxLayout)
    , m_bottomBar(new QWidget(this))
    , m_handIn(new Button(QString(), Button::Variant::Primary, m_bottomBar))
    , m_send(new SendAction(m_handIn, QStringLiteral("Mengumpulkan...")))
    , m_lifecycle(new WindowLifecycle(this))
    , m_monitor(clock)
{
    setObjectName(QStringLiteral("academyQuizScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_page, 1);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("quizBody"));
    body->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(Spacing::section);
    m_page->setContent(new ReadableColumn(body));
    m_page->contentLayout()->addStretch();
    // The loader copies the id and does not reach into the screen; only the second function, which
    // receives the loaded quiz, does.
    m_page->setLoader([id = m_sessionId] { return AcademyService::quizDetail(id); },
                      [this](const QuizDetail& quiz) { return show(quiz); });
    // Success needs no branch here because show() clears both flags itself. A reload leaves
    // m_armed as it was and pauses the watch through m_loading, while a failure disarms it until a
    // quiz is shown again.
    connect(m_page, &LoadablePage::stateChanged, this, [this](LoadablePage::State state) {
        if (state == LoadablePage::State::Loading) {
            m_loading = true;
        } else if (state == LoadablePage::State::Failed) {
            m_loading = false;
            m_failed = true;
            m_armed = false;
        }
        updateWatching();
        updateBottomBar();
    });

    m_bottomBar->setObjectName(QStringLiteral("quizBottomBar"));
    AppStyle::setSurface(m_bottomBar, AppStyle::Surface::divider);
    auto* bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(Spacing::page, Spacing::item, Spacing::page, Spacing::item);
    m_handIn->setObjectName(QStringLiteral("handInButton"));
    m_handIn->setIcon(IconFont::iconOnBlue(Icon::send, 18));
    m_handIn->setToolTip(QStringLiteral("Ctrl+Enter"));
    auto* barColumn = new QWidget;
    auto* barLayout = new QHBoxLayout(barColumn);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(m_handIn);
    bar->addWidget(new ReadableColumn(barColumn));
    layout->addWidget(m_bottomBar);
    connect(m_handIn, &QPushButton::clicked, this, &AcademyQuizScreen::submitQuiz);
    connect(m_send, &SendAction::busyChanged, this, &AcademyQuizScreen::setSubmitting);
    // The context lets the keys work while the focus is in a child of the screen, such as an essay
    // field, but not while it is elsewhere in the window.
    auto* shortcut = ShortcutRegistry::make(ShortcutRegistry::Id::handInQuiz, this, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &AcademyQuizScreen::submitQuiz);

    connect(m_lifecycle, &WindowLifecycle::stateChanged, this, &AcademyQuizScreen::notifyWindowState);
    updateBottomBar();
    // Protected before anything of the quiz shows.
    m_protection.request(true);
    loadQuiz();
}

AcademyQuizScreen::~AcademyQuizScreen()
{
    finish();
}

// Sets m_closed first: from then on showEvent() does not attach the lifecycle again and
// shouldMonitorIntegrity() stays false, whatever a late load or report does to the other flags.
void AcademyQuizScreen::closing()
{
    m_closed = true;
    m_lifecycle->detach();
    m_monitor.setWatching(false);
    m_protection.release();
}

void AcademyQuizScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!m_closed) {
        m_lifecycle->attach();
    }
}

AttemptState AcademyQuizScreen::attemptState() const
{
    return QuizRecords::attemptState(m_quiz, {m_loading, m_failed, m_handlingViolation});
}

// All conditions must hold at once. m_armed belongs to the attempt: it is set when a quiz that can
// be handed in is shown, and cleared by a failed load, a hand-in and the start of a violation.
// m_handlingViolation keeps the watch off while a violation is reported and its dialog is open.
bool AcademyQuizScreen::shouldMonitorIntegrity() const
{
    return m_armed && !m_loading && !m_failed && !m_quiz.isCompleted() && m_quiz.hasQuestions() &&
           !m_handlingViolation && !m_closed;
}

QList<QuizQuestionCard*> AcademyQuizScreen::questionCards() const
{
    return m_cards;
}

void AcademyQuizScreen::loadQuiz()
{
    m_page->reload();
}

// The order matters: m_armed is derived from the quiz that replaceQuiz() has just stored, and the
// two updates after it read the flags set above them. Protection stays requested for an open quiz
// and is given up for a completed one.
bool AcademyQuizScreen::show(const QuizDetail& quiz)
{
    m_loading = false;
    m_failed = false;
    replaceQuiz(quiz);
    m_armed = m_quiz.canHandIn();
    updateWatching();
    updateBottomBar();
    m_protection.request(!m_quiz.isCompleted());
    return true;
}

// Drops the answers and raises m_generation on both paths. The cards survive only if the questions
// are equal and neither the old nor the new quiz is completed; a first load has no cards to keep
// and renders.
void AcademyQuizScreen::replaceQuiz(const QuizDetail& quiz)
{
    const bool sameQuestions =
        !m_cards.isEmpty() && !quiz.isCompleted() && !m_quiz.isCompleted() && quiz.questions == m_quiz.questions;
    // Stored only after the comparison above, which needs the previous questions; the other way
    // round the quiz would be compared with itself.
    m_quiz = quiz;
    if (!sameQuestions) {
        m_answers.clear();
        ++m_generation;
        render();
        return;
    }
    // The same questions: only the head is new, and every field starts over.
    if (QLayoutItem* head = m_body->takeAt(0)) {
        if (QWidget* widget = head->widget()) {
            // deleteLater() removes the widget only once control is back in the event loop, so it
            // is hidden now to keep it from showing together with the new head.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and the item does not own its widget, so
        // each is deleted separately.
        delete head;
    }
    m_body->insertWidget(0, new QuizHeaderCard(m_quiz.header));
    clearAnswers();
}

// Starts the attempt over on the same cards: each one is reset with the raised generation instead
// of being built again.
void AcademyQuizScreen::clearAnswers()
{
    m_answers.clear();
    ++m_generation;
    for (QuizQuestionCard* card : std::as_const(m_cards)) {
        card->reset(m_generation);
    }
    updateProgress();
}

// Rebuilds the body from m_quiz alone. The pointers into the old body are dropped together with
// it, because updateProgress() takes a non-null m_progressText as a sign that the label and the
// bar exist.
void AcademyQuizScreen::render()
{
    QWidget* body = m_body->parentWidget();
    // Painting is held back until the last line turns it on again, so an early return in between
    // would leave the body frozen.
    body->setUpdatesEnabled(false);
    clearLayout(m_body);
    m_cards.clear();
    m_cardsById.clear();
    m_resultCard = nullptr;
    m_progressText = nullptr;
    m_progressBar = nullptr;

    m_body->addWidget(new QuizHeaderCard(m_quiz.header));
    if (m_quiz.isCompleted()) {
        m_resultCard = new QuizResultCard(m_quiz.result);
        connect(m_resultCard, &QuizResultCard::reviewRequested, this, [this] {
            // Outside a navigation stack the request has no effect.
            if (NavigationStack* stack = NavigationStack::of(this)) {
                AsyncTask::start(stack->push(new QuizAnswerDetailScreen(m_quiz.result.answers)));
            }
        });
        connect(m_resultCard, &QuizResultCard::backRequested, this, [this] { finish(); });
        m_body->addWidget(m_resultCard);
    } else {
        if (m_quiz.hasQuestions()) {
            auto* notice = new NoticeBox(NoticeBox::Tone::Advice, leaveNotice());
            notice->setObjectName(QStringLiteral("quizLeaveNotice"));
            notice->setAccessibleName(notice->text());
            m_body->addWidget(notice);
        }
        auto* progress = new Card;
        progress->setObjectName(QStringLiteral("quizProgressCard"));
        QVBoxLayout* column = progress->column(Card::Padding::regular);
        column->setSpacing(Spacing::tight);
        auto* head = new QHBoxLayout;
        head->addWidget(new TextLabel(QStringLiteral("Progress Jawaban"), AppStyle::Role::heading, progress), 1);
        m_progressText = new ToneText(QString(), Tone::info, ToneText::Weight::bold, progress);
        m_progressText->setObjectName(QStringLiteral("quizProgressText"));
        // As wide as the widest count it can show, so that a new count lays nothing out again.
        const QString widest = QStringLiteral("%1/%1").arg(m_quiz.questions.size());
        // The single arg() fills both places of the pattern: 12 questions measure "12/12", and 4
        // pixels are added to that width.
        m_progressText->setFixedSize(m_progressText->fontMetrics().horizontalAdvance(widest) + 4,
                                     m_progressText->fontMetrics().height());
        m_progressText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addWidget(m_progressText);
        column->addLayout(head);
        m_progressBar = new ProgressLine(progress);
        m_progressBar->setObjectName(QStringLiteral("quizProgressBar"));
        column->addWidget(m_progressBar);
        m_body->addWidget(progress);
        m_cards.reserve(m_quiz.questions.size());
        for (const QuizQuestion& question : std::as_const(m_quiz.questions)) {
            auto* card = new QuizQuestionCard(question, m_generation, m_answers.answerOf(question));
            // A quiz can be replaced while a hand-in is running, and setSubmitting() reached only
            // the cards of that moment, so a new card is told the current state.
            card->setSubmitting(m_submitting);
            connect(card, &QuizQuestionCard::optionChosen, this,
                    [this, card](const QuizOption& option) { choose(card, option); });
            connect(card, &QuizQuestionCard::essayEdited, this,
                    [this, card](const QString& text) { editEssay(card, text); });
            m_cards.append(card);
            // Questions with the same id add up under one key here, which choose() relies on to
            // find all their cards.
            m_cardsById.insert(question.id, card);
            m_body->addWidget(card);
        }
    }
    updateProgress();
    body->setUpdatesEnabled(true);
}

// Takes no choice while a hand-in is running, and shows none that m_answers turned down. Otherwise
// the cards are updated from here, the clicked one included.
void AcademyQuizScreen::choose(QuizQuestionCard* card, const QuizOption& option)
{
    if (m_submitting || !m_answers.choose(card->question(), option)) {
        return;
    }
    // Questions that share an id share their answer.
    for (QuizQuestionCard* shared : m_cardsById.values(card->question().id)) {
        shared->showChoice(option.value);
    }
    updateProgress();
}

void AcademyQuizScreen::editEssay(QuizQuestionCard* card, const QString& text)
{
    if (m_submitting) {
        return;
    }
    // The edit is stored in any case, but the progress is refreshed only when the number of
    // answered questions changes: typing on in an essay that leaves the count at 3 touches neither
    // the bar nor the button.
    const int before = m_answers.answeredCount();
    m_answers.setEssay(card->question(), text);
    if (m_answers.answeredCount() != before) {
        updateProgress();
    }
}

void AcademyQuizScreen::updateProgress()
{
    // The label and the bar are made and cleared together, so one test covers both; a completed
    // quiz has neither. A progress of 0.25 is shown as 25 percent.
    if (m_progressText) {
        m_progressText->setText(m_answers.progressText(m_quiz));
        m_progressBar->setPercent(100.0 * m_answers.progress(m_quiz));
    }
    // The button's text is left alone during a hand-in; setSubmitting(false) calls this method
    // again to bring it up to date.
    if (!m_submitting) {
        m_handIn->setText(m_answers.handInText(m_quiz));
        m_handIn->setAccessibleName(m_handIn->text());
    }
}

void AcademyQuizScreen::updateWatching()
{
    m_monitor.setWatching(shouldMonitorIntegrity());
}

// submitQuiz() reads this visibility as its own condition, so hiding the bar turns off the
// shortcut as well as the button.
void AcademyQuizScreen::updateBottomBar()
{
    m_bottomBar->setVisible(!m_loading && !m_failed && m_quiz.canHandIn());
}

void AcademyQuizScreen::setSubmitting(bool submitting)
{
    // Stored before the call below, since updateProgress() skips the button's text as long as this
    // is true.
    m_submitting = submitting;
    for (QuizQuestionCard* card : std::as_const(m_cards)) {
        card->setSubmitting(submitting);
    }
    if (!submitting) {
        updateProgress();
    }
}

// The button and the shortcut both end here, so the conditions are checked here and not only on
// the button.
void AcademyQuizScreen::submitQuiz()
{
    if (m_submitting || !m_bottomBar->isVisible() || !Screen::isOpenAt(this)) {
        return;
    }
    AsyncTask::start(handIn(this));
}

// Checks the answers, asks for confirmation, checks again and then sends. The screen can be
// destroyed during either wait, which is why it comes in as a QPointer and not as this.
QCoro::Task<> AcademyQuizScreen::handIn(QPointer<AcademyQuizScreen> self)
{
    if (const std::optional<QString> problem = self->m_answers.handInProblem(self->m_quiz)) {
        MessageBar::post(self.data(), *problem, MessageBar::Kind::Warning);
        co_return;
    }
    auto* dialog = new Dialog(self.data(), QStringLiteral("Kumpulkan Quiz?"),
                              QStringLiteral("Pastikan semua jawaban sudah benar. Setelah dikumpulkan, jawaban tidak "
                                             "dapat diubah."));
    dialog->setObjectName(QStringLiteral("handInDialog"));
    dialog->addButton(QStringLiteral("Periksa Lagi"), false)->setObjectName(QStringLiteral("checkAgainButton"));
    dialog->addButton(QStringLiteral("Kumpulkan"), true, true)->setObjectName(QStringLiteral("confirmHandInButton"));
    auto asking = dialog->exec();
    const QVariant answer = co_await std::move(asking);
    // An invalid QVariant also reads as false, so only the confirming button leads on to the
    // hand-in.
    if (!answer.toBool() || !ScreenGuard<AcademyQuizScreen>(self.data())) {
        co_return;
    }
    // The answers may have gone meanwhile, when the window was left while the dialog was open.
    if (const std::optional<QString> problem = self->m_answers.handInProblem(self->m_quiz)) {
        MessageBar::post(self.data(), *problem, MessageBar::Kind::Warning);
        co_return;
    }
    // The sending task yields only a text, so the result comes back through this slot. Shared
    // ownership keeps it valid for the task and for this coroutine, whichever ends last.
    auto handedIn = std::make_shared<std::optional<HandInResult>>();
    // The id and the answers are copied now, so clearing m_answers during the sending does not
    // change what is handed in.
    auto sending = self->m_send->run([id = self->m_sessionId, answers = self->m_answers.byQuestion(), handedIn] {
        return send(id, answers, handedIn);
    });
    const bool sent = co_await std::move(sending);
    // A sending that did not succeed or left the slot empty ends here, with the quiz and its
    // answers as they are.
    if (!sent || !*handedIn || !ScreenGuard<AcademyQuizScreen>(self.data())) {
        co_return;
    }
    // Disarmed first, so the watch ends with updateWatching() below even if the quiz that came
    // back is not marked as completed.
    self->m_armed = false;
    DataChanges::announce(DataChanges::Family::Academy, self.data());
    self->replaceQuiz((*handedIn)->quiz);
    self->updateWatching();
    self->updateBottomBar();
    self->m_protection.request(!self->m_quiz.isCompleted());
    MessageBar::post(self.data(), (*handedIn)->message, MessageBar::Kind::Success);
}

// Fills the slot only after the service has answered; if the call throws, the slot stays empty.
QCoro::Task<QString> AcademyQuizScreen::send(qint64 sessionId, QMap<qint64, QString> answers,
                                             std::shared_ptr<std::optional<HandInResult>> handedIn)
{
    *handedIn = co_await AcademyService::submitQuiz(sessionId, std::move(answers));
    // The screen says so once it shows the result.
    co_return QString();
}

void AcademyQuizScreen::notifyWindowState(QuizLeaveMonitor::WindowState state)
{
    // Brings the monitor in line with the flags before it judges the change. A value from notify()
    // is the number of seconds away and counts as a violation.
    updateWatching();
    if (const std::optional<qint64> away = m_monitor.notify(state)) {
        handleAppLeaveViolation(*away);
    }
}

// Starts the attempt over at once and reports afterwards, so the answers are gone even if the
// report is not recorded. The flag set here makes a second call return early until
// reportViolation() has finished with the dialog.
void AcademyQuizScreen::handleAppLeaveViolation(qint64 awaySeconds)
{
    if (!Screen::isOpenAt(this) || m_closed || m_handlingViolation || m_quiz.isCompleted()) {
        return;
    }
    m_handlingViolation = true;
    m_armed = false;
    updateWatching();
    clearAnswers();
    m_page->verticalScrollBar()->setValue(0);
    AsyncTask::start(reportViolation(this, awaySeconds));
}

QCoro::Task<> AcademyQuizScreen::reportViolation(QPointer<AcademyQuizScreen> self, qint64 awaySeconds)
{
    auto reporting = AcademyService::reportViolation(self->m_sessionId, awaySeconds);
    const ViolationReport report = co_await std::move(reporting);
    if (!ScreenGuard<AcademyQuizScreen>(self.data())) {
        co_return;
    }
    if (!report.recorded) {
        qCWarning(lcQuiz).noquote() << "violation of quiz" << self->m_sessionId << "not recorded:" << report.text;
    }
    // Without a quiz in the report the present one stays, with its answers already cleared by
    // handleAppLeaveViolation().
    if (report.quiz) {
        self->replaceQuiz(*report.quiz);
        self->updateBottomBar();
        self->m_protection.request(!self->m_quiz.isCompleted());
    }
    auto* dialog = new Dialog(self.data(), report.title, report.text);
    dialog->setObjectName(QStringLiteral("violationDialog"));
    dialog->setDismissible(false);
    // The icon goes above the rest of the panel; with another kind of layout the dialog opens
    // without it.
    if (auto* outer = qobject_cast<QVBoxLayout*>(dialog->panel()->layout())) {
        auto* icon = new IconLabel(Icon::error, Tone::warning, 42, dialog->panel());
        icon->setObjectName(QStringLiteral("violationIcon"));
        outer->insertWidget(0, icon, 0, Qt::AlignHCenter);
    }
    dialog->addButton(report.buttonText, true, true)->setObjectName(QStringLiteral("restartQuizButton"));
    auto showing = dialog->exec();
    co_await std::move(showing);
    if (!ScreenGuard<AcademyQuizScreen>(self.data())) {
        co_return;
    }
    // Cleared before updateWatching(), which would otherwise keep the watch off. m_armed is
    // derived afresh because the report may have brought another quiz, and one that cannot be
    // handed in must stay unwatched.
    self->m_handlingViolation = false;
    self->m_armed = self->m_quiz.canHandIn();
    self->updateWatching();
    Q_EMIT self->violationHandled();
}
