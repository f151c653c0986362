/*
 * Builds the academy overview from one loaded record and opens whatever a card points to. The
 * page's loader fetches the overview and hands it to show(), which keeps a copy and rebuilds the
 * section widgets from scratch, so no card outlives the data it was made from. The first load, a
 * pull to refresh and followed academy data changes all go through the page. A click on a card
 * carries its link to openLink(), which either fills the detail side of the split or starts the
 * visit() coroutine that pushes a screen and waits for it.
 */
#include "screens/academy/academy_screen.h"

#include "academy/academy_service.h"
#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/clear_layout.h"
#include "kit/empty_section_card.h"
#include "kit/layout_widgets.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/page_header.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/spacing.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_item_card.h"
#include "screens/academy/academy_training_detail_screen.h"

#include <QVBoxLayout>

using namespace AcademyRecords;

namespace {

AcademyItemCard* trainingCard(const TrainingCard& training)
{
    auto* card = new AcademyItemCard(Icon::school, Tone::info, training.title);
    card->addLine(training.dates, AppStyle::Role::caption);
    card->addProgress(training.progressPercent);
    card->addBadge(training.statusLabel, training.statusTone);
    return card;
}

AcademyItemCard* taskCard(const TaskCard& task)
{
    auto* card = new AcademyItemCard(task.isQuiz ? Icon::clipboard : Icon::assignment, task.tone, task.title);
    card->addLine(task.trainingTitle, AppStyle::Role::caption);
    card->addToneLine(task.statusLabel, task.tone);
    return card;
}

AcademyItemCard* teachingCard(const TeachingCard& session)
{
    auto* card = new AcademyItemCard(Icon::calendar, Tone::info, session.trainingTitle);
    card->addLine(session.schedule, AppStyle::Role::caption);
    // The topic is optional; without this check a session lacking one would get an empty line on
    // its card.
    if (!session.topic.isEmpty()) {
        card->addLine(session.topic, AppStyle::Role::body);
    }
    return card;
}

} // namespace

AcademyScreen::AcademyScreen(QWidget* parent)
    : Screen(QStringLiteral("Academy"), parent)
    , m_page(new LoadablePage)
    , m_split(new ListDetailLayout(m_page, this))
    , m_sections(new QVBoxLayout)
{
    setObjectName(QStringLiteral("academyScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_split);
    m_split->setPlaceholder(QStringLiteral("Pilih training untuk melihat detailnya."), Icon::school);
    m_split->setPush(NavigationStack::pusherFor(this));
    // Refreshing the list beside a training refreshes the training too.
    connect(m_page, &PullToRefreshPage::refreshRequested, this, [this] {
        // The cast gives null when no training is open, and then only the list reloads. On a
        // narrow window the detail is left alone as well, since it isn't beside the list.
        if (auto* detail = qobject_cast<AcademyTrainingDetailScreen*>(m_split->detail()); detail && m_split->isWide()) {
            detail->loadDetail();
        }
    });

    m_page->contentLayout()->insertWidget(
        0, new PageHeader(QStringLiteral("Academy"),
                          QStringLiteral("Jadwal, tugas, kehadiran, dan progres dari Academy Sarvento.")));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("academySections"));
    content->setLayout(m_sections);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(Spacing::item);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();
    // The bool from show() goes back to the page: false means there is nothing to list, and show()
    // has set the empty text by then.
    m_page->setLoader([] { return AcademyService::overview(); },
                      [this](const AcademyOverview& overview) { return show(overview); });
    DataFollower::follow(this, DataChanges::Family::Academy, [this] { m_page->reloadQuietly(); });
    loadData();
}

QStringList AcademyScreen::sectionTitles() const
{
    QStringList titles;
    for (const OverviewSection& section : m_overview.sections()) {
        titles.append(section.title);
    }
    return titles;
}

// Reads the cards back from the layout, so the order is that on screen; for a user without roles
// the list is empty because show() clears the layout first.
QList<AcademyItemCard*> AcademyScreen::cards() const
{
    return layoutWidgets<AcademyItemCard>(m_sections);
}

void AcademyScreen::loadData()
{
    m_page->reload();
}

bool AcademyScreen::show(const AcademyOverview& overview)
{
    // Stored before the role check, so overview() and sectionTitles() describe the latest load
    // even when it shows no sections.
    m_overview = overview;
    clearLayout(m_sections);
    if (!overview.roles.any()) {
        m_page->setEmptyText(overview.noRoleMessage());
        return false;
    }
    for (const OverviewSection& section : overview.sections()) {
        if (section.gapBefore) {
            m_sections->addSpacing(Spacing::section);
        }
        m_sections->addWidget(new SectionHeader(section.title));
        // Counts the records of this section's kind; zero puts the section's own empty text under
        // its header, so a header never stands alone.
        qsizetype count = 0;
        switch (section.kind) {
        case OverviewSection::Kind::trainings:
            for (const TrainingCard& training : overview.trainings) {
                addCard(trainingCard(training), training.link);
            }
            count = overview.trainings.size();
            break;
        case OverviewSection::Kind::tasks:
            for (const TaskCard& task : overview.tasks) {
                addCard(taskCard(task), task.link);
            }
            count = overview.tasks.size();
            break;
        case OverviewSection::Kind::teaching:
            for (const TeachingCard& session : overview.teaching) {
                addCard(teachingCard(session), session.link);
            }
            count = overview.teaching.size();
            break;
        }
        if (count == 0) {
            m_sections->addWidget(new EmptySectionCard(section.emptyText));
        }
    }
    return true;
}

void AcademyScreen::addCard(AcademyItemCard* card, const AcademyLink& link)
{
    // The link is captured by value because the reference points into the overview being shown,
    // which the next load replaces while the click comes at some later time.
    connect(card, &TappableCard::clicked, this, [this, link] { openLink(link); });
    m_sections->addWidget(card);
}

void AcademyScreen::openTraining(qint64 batchId)
{
    // The screen is built by the factory, which holds only a copy of the id, so nothing here has
    // to stay alive for it.
    m_split->openDetail(batchId, [batchId] { return new AcademyTrainingDetailScreen(batchId); });
}

void AcademyScreen::openLink(const AcademyLink& link)
{
    // A training card's training goes beside the list; a task waits for its screen to close, then reloads.
    if (link.screen == AcademyLink::Screen::trainingDetail && !link.reloadsOnReturn) {
        // Both conditions count: a training link that asks for a reload on return takes the other
        // branch, because only visit() waits for the pushed screen to close.
        openTraining(link.id);
    } else if (link.opens()) {
        AsyncTask::start(visit(this, link));
    }
}

// Static, with a guarded pointer and the link by value: the wait lasts as long as the pushed
// screen is open, and by then this screen and the caller's link may be gone.
QCoro::Task<> AcademyScreen::visit(QPointer<AcademyScreen> self, AcademyLink link)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    Screen* next = nullptr;
    switch (link.screen) {
    case AcademyLink::Screen::trainingDetail:
        next = new AcademyTrainingDetailScreen(link.id);
        break;
    case AcademyLink::Screen::quiz:
        next = AcademyDestinations::quiz(link.id);
        break;
    case AcademyLink::Screen::trainerSession:
        next = AcademyDestinations::trainerSession(link.id);
        break;
    case AcademyLink::Screen::none:
        co_return;
    }
    auto visiting = stack->push(next);
    co_await std::move(visiting);
    // The screen is checked again after the wait, since it can be destroyed meanwhile; without the
    // guard the reload could run on a deleted object.
    const ScreenGuard<AcademyScreen> guard(self.data());
    if (guard && link.reloadsOnReturn) {
        guard->loadData();
    }
}
