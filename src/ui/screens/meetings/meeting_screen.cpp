/*
 * Lists the user's meetings in two sections and ties that list to the meeting opened from it. Each
 * list that arrives goes to show(), which rebuilds the cards and passes the fresh copy to the open
 * detail. Lists are fetched by the constructor, on an announced change of meetings, by the detail
 * before it opens minutes and after a check-in. List and detail know each other by one key, the
 * meeting's id or else its title. The coroutines hold the screen by QPointer and check it after a
 * wait before they touch it.
 */
#include "screens/meetings/meeting_screen.h"

#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/button.h"
#include "kit/clear_layout.h"
#include "kit/empty_section_card.h"
#include "kit/icon_font.h"
#include "kit/layout_widgets.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/page_header.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/spacing.h"
#include "meetings/meeting_service.h"
#include "screens/meetings/meeting_card.h"
#include "screens/meetings/meeting_destinations.h"
#include "screens/meetings/meeting_detail_screen.h"

#include <QVBoxLayout>

using MeetingRecords::Meeting;
using MeetingRecords::MeetingList;

// m_split is built around m_page, so m_page has to stay declared before it in the class. The scan
// button and both section layouts start without a parent and get one when they are placed.
MeetingScreen::MeetingScreen(QWidget* parent)
    : Screen(QStringLiteral("Meeting"), parent)
    , m_page(new LoadablePage)
    , m_split(new ListDetailLayout(m_page, this))
    , m_scan(new Button(QStringLiteral("Scan QR Absensi Meeting"), Button::Variant::Primary))
    , m_upcoming(new QVBoxLayout)
    , m_history(new QVBoxLayout)
{
    setObjectName(QStringLiteral("meetingScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_split);
    m_split->setPlaceholder(QStringLiteral("Pilih meeting untuk melihat detailnya."), Icon::groups);
    m_split->setPush(NavigationStack::pusherFor(this));

    m_page->contentLayout()->insertWidget(0, createHeader());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("meetingSections"));
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(Spacing::item);
    for (QVBoxLayout* section : {m_upcoming, m_history}) {
        section->setSpacing(Spacing::item);
    }
    sections->addWidget(new SectionHeader(QStringLiteral("Meeting Akan Datang")));
    sections->addLayout(m_upcoming);
    sections->addSpacing(Spacing::section);
    sections->addWidget(new SectionHeader(QStringLiteral("History Meeting")));
    sections->addLayout(m_history);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();
    // Has to be in place before loadData() below starts the first load.
    m_page->setLoader([] { return MeetingService::list(); }, [this](const MeetingList& list) { return show(list); });
    DataFollower::follow(this, DataChanges::Family::Meetings, [this] { m_page->reloadQuietly(); });
    loadData();
}

QWidget* MeetingScreen::createHeader()
{
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    layout->addWidget(new PageHeader(
        QStringLiteral("Meeting"),
        QStringLiteral("Jadwal meeting, riwayat kehadiran, dan Minutes of Meeting (MoM) Anda."), header));
    m_scan->setParent(header);
    m_scan->setObjectName(QStringLiteral("scanMeetingButton"));
    m_scan->setIcon(IconFont::iconOnBlue(Icon::qrScanner));
    connect(m_scan, &QPushButton::clicked, this, &MeetingScreen::scanMeetingAttendance);
    layout->addWidget(m_scan);
    return header;
}

QList<MeetingCard*> MeetingScreen::cardsIn(const QVBoxLayout* section)
{
    return layoutWidgets<MeetingCard>(section);
}

QList<MeetingCard*> MeetingScreen::upcomingCards() const
{
    return cardsIn(m_upcoming);
}

QList<MeetingCard*> MeetingScreen::historyCards() const
{
    return cardsIn(m_history);
}

void MeetingScreen::loadData()
{
    m_page->reload();
}

// True even when there are no meetings, because each section then holds a card with its own empty
// text.
bool MeetingScreen::show(const MeetingList& list)
{
    m_list = list;
    fill(m_upcoming, list.upcoming, QStringLiteral("Belum ada meeting yang akan datang."));
    fill(m_history, list.history, QStringLiteral("Belum ada history meeting."));
    // The meeting on show takes its fresh copy, as its card just did.
    if (auto* detail = qobject_cast<MeetingDetailScreen*>(m_split->detail())) {
        for (const Meeting& meeting : list.all) {
            // Must be the same key as in openDetail(), or the open detail would stop following the
            // list. A meeting with id "7" is found by "7", one without an id titled "Rapat" by
            // "Rapat".
            if (meeting.id.value_or(meeting.title) == m_split->detailKey().toString()) {
                detail->setMeeting(meeting);
            }
        }
    }
    return true;
}

// The old widgets go first, so a section can be filled again on each load. An empty list gets one
// card with emptyText, and the loop then has nothing to do.
void MeetingScreen::fill(QVBoxLayout* section, const QList<Meeting>& meetings, const QString& emptyText)
{
    clearLayout(section);
    if (meetings.isEmpty()) {
        section->addWidget(new EmptySectionCard(emptyText, Icon::groups));
    }
    for (const Meeting& meeting : meetings) {
        auto* card = new MeetingCard(meeting);
        // The lambda keeps its own copy of the meeting, since the lists are replaced by the next
        // load.
        connect(card, &TappableCard::clicked, this, [this, meeting] { openDetail(meeting); });
        section->addWidget(card);
    }
}

void MeetingScreen::openDetail(const Meeting& meeting)
{
    QPointer<MeetingScreen> self(this);
    // The refresh callback lives in the detail and holds this screen weakly, so it does not depend
    // on the screen outliving it.
    m_split->openDetail(meeting.id.value_or(meeting.title), [self, meeting] {
        return new MeetingDetailScreen(meeting, [self, meeting] { return refreshMeeting(self, meeting); });
    });
}

// The meeting is taken by value: a coroutine keeps such a parameter in its frame, while a
// reference could dangle across the co_await.
QCoro::Task<std::optional<Meeting>> MeetingScreen::refreshMeeting(QPointer<MeetingScreen> self, Meeting meeting)
{
    try {
        auto refreshing = MeetingService::refresh(meeting.id);
        const MeetingService::Refreshed refreshed = co_await std::move(refreshing);
        if (ScreenGuard<MeetingScreen>(self.data())) {
            // This also calls setMeeting() on the open detail, which therefore redraws before its
            // own openWith() gets the result. With the screen gone the list is skipped, but the
            // meeting is still returned.
            self->show(refreshed.list);
        }
        co_return refreshed.meeting;
    } catch (const std::exception&) {
        // Nothing new: the detail goes on with what it has now, which may be newer than this copy.
    }
    co_return std::nullopt;
}

void MeetingScreen::scanMeetingAttendance()
{
    AsyncTask::start(scanWith(this));
}

QCoro::Task<> MeetingScreen::scanWith(QPointer<MeetingScreen> self)
{
    NavigationStack* stack = NavigationStack::of(self);
    // Checked before the scanner is created, so that no screen is made without a stack to take it.
    if (!stack) {
        co_return;
    }
    auto scanning = stack->push(MeetingDestinations::attendanceScanner());
    const QVariant result = co_await std::move(scanning);
    const std::optional<QString> message = MeetingDestinations::checkInMessage(result);
    if (!message || !ScreenGuard<MeetingScreen>(self.data())) {
        co_return;
    }
    // The message waits for this load, so that it appears over the reloaded list. The screen may
    // close during the wait, hence the second check.
    auto loading = self->m_page->load();
    co_await std::move(loading);
    if (ScreenGuard<MeetingScreen>(self.data())) {
        MessageBar::post(self.data(), *message, MessageBar::Kind::Success);
    }
}
