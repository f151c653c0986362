/*
 * Loads one batch through a page that owns the loading, and rebuilds the whole body from the
 * record each time a load delivers. The constructor ties the loader to show(), which stores the
 * record in m_detail and has render() draw from it. The session cards raise signals that start two
 * coroutines, one for the quiz and one for the scanner; each pushes another screen, waits for it
 * to close and then loads the detail again. Since this screen may be destroyed during such a wait,
 * the coroutines hold it by QPointer and check it after each wait before touching it.
 */
#include "screens/academy/academy_training_detail_screen.h"

#include "academy/academy_service.h"
#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/empty_section_card.h"
#include "kit/layout_widgets.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/progress_line.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_metric_row.h"
#include "screens/academy/session_detail_card.h"
#include "screens/academy/training_hero_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace TrainingDetailRecords;

namespace {

// The card is built without a parent; it gets one when render() adds it to the body layout.
QWidget* progressCard(const ProgressCard& progress)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("progressCard"));
    QVBoxLayout* layout = card->column();
    layout->setSpacing(Spacing::item);
    layout->addWidget(new TextLabel(QStringLiteral("Progress"), AppStyle::Role::heading, card));
    auto* bar = new ProgressLine(card);
    bar->setObjectName(QStringLiteral("detailProgress"));
    bar->setMinimumHeight(10);
    bar->setPercent(progress.barPercent);
    layout->addWidget(bar);
    layout->addLayout(academyMetricRow(progress.metrics, card));
    return card;
}

// The divider and the next meeting go in only when there is a text for them, so a class with
// nothing scheduled ends at its metrics.
QWidget* summaryCard(const ClassSummary& summary)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("classSummaryCard"));
    QVBoxLayout* layout = card->column();
    layout->setSpacing(Spacing::item);
    layout->addWidget(new TextLabel(QStringLiteral("Ringkasan Kelas"), AppStyle::Role::heading, card));
    layout->addLayout(academyMetricRow(summary.metrics, card));
    if (!summary.nextSession.isEmpty()) {
        auto* divider = new QFrame(card);
        divider->setFrameShape(QFrame::HLine);
        divider->setObjectName(QStringLiteral("railDivider"));
        AppStyle::setSurface(divider, AppStyle::Surface::divider);
        layout->addWidget(divider);
        layout->addWidget(new TextLabel(QStringLiteral("Jadwal Berikutnya"), AppStyle::Role::secondary, card));
        auto* next = new TextLabel(summary.nextSession, AppStyle::Role::heading, card);
        next->setObjectName(QStringLiteral("nextSession"));
        layout->addWidget(next);
    }
    return card;
}

} // namespace

AcademyTrainingDetailScreen::AcademyTrainingDetailScreen(qint64 batchId, QWidget* parent)
    : Screen(QStringLiteral("Detail Training"), parent)
    , m_batchId(batchId)
    , m_page(new LoadablePage(this))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("academyTrainingDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("trainingDetailBody"));
    // The layout was created without a parent in the initializer list; from here the body widget
    // owns it, and widgets added to it become children of the body.
    body->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(Spacing::section);
    m_page->setContent(new ReadableColumn(body));
    m_page->contentLayout()->addStretch();
    // The loader must be in place before loadDetail() below. It captures the batch id by value, so
    // fetching needs nothing from the screen, while the second callback works on the screen
    // itself.
    m_page->setLoader([id = m_batchId] { return AcademyService::trainingDetail(id); },
                      [this](const TrainingDetail& detail) { return show(detail); });
    // Changes to academy data reload quietly, unlike the explicit loadDetail(), which uses the
    // page's ordinary reload.
    DataFollower::follow(this, DataChanges::Family::Academy, [this] { m_page->reloadQuietly(); });
    loadDetail();
}

// Reads the cards out of the live layout rather than a list of its own, so the pointers hold only
// until the next render().
QList<SessionDetailCard*> AcademyTrainingDetailScreen::sessionCards() const
{
    return layoutWidgets<SessionDetailCard>(m_body);
}

void AcademyTrainingDetailScreen::loadDetail()
{
    m_page->reload();
}

// Stores before drawing, because render() reads m_detail and not a parameter.
bool AcademyTrainingDetailScreen::show(const TrainingDetail& detail)
{
    m_detail = detail;
    render();
    return true;
}

// Needs m_detail to hold a value, as it is dereferenced unchecked; show() is the one caller and
// sets it first.
void AcademyTrainingDetailScreen::render()
{
    // Without emptying the layout, a second load would put its cards below those of the first.
    clearLayout(m_body);
    const TrainingDetail& detail = *m_detail;
    m_body->addWidget(new TrainingHeroCard(detail.hero));
    // Progress takes precedence: a record that carries both shows only the progress card, and one
    // with neither goes straight from the hero to the schedule.
    if (detail.progress) {
        m_body->addWidget(progressCard(*detail.progress));
    } else if (detail.summary) {
        m_body->addWidget(summaryCard(*detail.summary));
    }
    m_body->addWidget(new SectionHeader(QStringLiteral("Jadwal Pertemuan")));
    if (detail.sessions.isEmpty()) {
        m_body->addWidget(new EmptySectionCard(QStringLiteral("Jadwal pertemuan belum tersedia."), Icon::calendar));
    }
    for (const SessionCard& session : detail.sessions) {
        auto* card = new SessionDetailCard(session);
        // The lambda keeps its own copy of the session, because the loop variable refers into
        // m_detail, which the next load overwrites.
        connect(card, &SessionDetailCard::scanRequested, this, [this, session] { scanAttendance(session); });
        connect(card, &SessionDetailCard::quizRequested, this, &AcademyTrainingDetailScreen::openQuiz);
        m_body->addWidget(card);
    }
}

void AcademyTrainingDetailScreen::openQuiz(qint64 sessionId)
{
    AsyncTask::start(visitQuiz(this, sessionId));
}

// The reference need only last for this call: visitScanner() takes the session by value, so the
// copy lives in the coroutine while the scanner is open.
void AcademyTrainingDetailScreen::scanAttendance(const SessionCard& session)
{
    AsyncTask::start(visitScanner(this, session));
}

// Static, with the screen as a QPointer parameter, so that the coroutine can outlive the screen:
// the pointer turns null instead of dangling.
QCoro::Task<> AcademyTrainingDetailScreen::visitQuiz(QPointer<AcademyTrainingDetailScreen> self, qint64 sessionId)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    auto visiting = stack->push(AcademyDestinations::quiz(sessionId));
    co_await std::move(visiting);
    // The wait may have lasted as long as the whole quiz, so the screen is checked anew. The
    // reload is not tied to a result: it also happens when the quiz was left without handing it
    // in.
    const ScreenGuard<AcademyTrainingDetailScreen> guard(self.data());
    if (guard) {
        guard->loadDetail();
    }
}

QCoro::Task<> AcademyTrainingDetailScreen::visitScanner(QPointer<AcademyTrainingDetailScreen> self, SessionCard session)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    auto scanning = stack->push(AcademyDestinations::attendanceScanner(session));
    const QVariant result = co_await std::move(scanning);
    const std::optional<QString> message = AcademyDestinations::checkInMessage(result);
    // No message means that there is no check-in to report, so the detail stays as it is and
    // nothing is loaded.
    if (!message || !ScreenGuard<AcademyTrainingDetailScreen>(self.data())) {
        co_return;
    }
    // The load is awaited, not just started, so the message appears after the refresh has ended.
    auto loading = self->m_page->load();
    co_await std::move(loading);
    // The load was a second suspension, during which the screen may have gone; the check made
    // before it no longer counts.
    if (ScreenGuard<AcademyTrainingDetailScreen>(self.data())) {
        MessageBar::post(self.data(), *message, MessageBar::Kind::Success);
    }
}
