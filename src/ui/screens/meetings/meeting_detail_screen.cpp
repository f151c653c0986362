/*
 * Shows one meeting as two cards, its details and its minutes, and drives the button that opens
 * the minutes. The cards are not updated in place: the constructor, setMeeting() and the end of
 * openWith() go through render(), which clears the old widgets and builds new ones from m_meeting.
 * m_opening lives outside those widgets, so a fetch under way outlasts a rebuild. openMom() starts
 * the coroutine openWith(), which fetches the meeting again, pushes the web page and then frees
 * the button. It holds the screen weakly and checks for it after the fetch and at the end.
 */
#include "screens/meetings/meeting_detail_screen.h"

#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/web/web_view_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using MeetingRecords::DetailRow;
using MeetingRecords::Meeting;

namespace {

// The value is a badge when the row has a tone, else a heading. Both carry the same object name,
// so a lookup by name finds the value in either form.
QWidget* detailRow(const DetailRow& row, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("meetingDetailRow"));
    // Label and value become one phrase for a screen reader: "Lokasi" and "Ruang 2" give "Lokasi:
    // Ruang 2".
    line->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    layout->addWidget(new IconLabel(row.icon, Tone::info, 20, line), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::hair);
    texts->addWidget(new TextLabel(row.label, AppStyle::Role::caption, line));
    if (row.tone) {
        auto* value = new Badge(row.value, *row.tone, line);
        value->setObjectName(QStringLiteral("meetingDetailValue"));
        texts->addWidget(value, 0, Qt::AlignLeft);
    } else {
        auto* value = new TextLabel(row.value, AppStyle::Role::heading, line);
        value->setObjectName(QStringLiteral("meetingDetailValue"));
        texts->addWidget(value);
    }
    layout->addLayout(texts, 1);
    return line;
}

} // namespace

// m_body has no parent until setLayout() hands it to the body widget. render() comes last because
// it fills m_body.
MeetingDetailScreen::MeetingDetailScreen(Meeting meeting, Refresh refresh, QWidget* parent)
    : Screen(QStringLiteral("Detail Meeting"), parent)
    , m_meeting(std::move(meeting))
    , m_refresh(std::move(refresh))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("meetingDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("meetingDetailPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    auto* body = new QWidget;
    body->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(Spacing::section);
    pageLayout->addWidget(new ReadableColumn(body));
    pageLayout->addStretch();
    scroll->setWidget(page);
    layout->addWidget(scroll);
    render();
}

void MeetingDetailScreen::setMeeting(const Meeting& meeting)
{
    m_meeting = meeting;
    render();
}

// Replaces both cards, so a pointer taken from minutesButton() is good only until the next call.
void MeetingDetailScreen::render()
{
    clearLayout(m_body);

    auto* card = new Card;
    card->setObjectName(QStringLiteral("meetingDetailCard"));
    QVBoxLayout* details = card->column(Card::Padding::roomy);
    details->setSpacing(Spacing::item);
    auto* title = new TextLabel(m_meeting.title, AppStyle::Role::title, card);
    title->setObjectName(QStringLiteral("meetingDetailTitle"));
    details->addWidget(title);
    auto* status = new Badge(m_meeting.statusLabel, Tone::info, card);
    status->setObjectName(QStringLiteral("meetingDetailStatus"));
    details->addWidget(status, 0, Qt::AlignLeft);
    for (const DetailRow& row : m_meeting.detailRows()) {
        details->addWidget(detailRow(row, card));
    }
    if (!m_meeting.notes.isEmpty()) {
        details->addWidget(new TextLabel(QStringLiteral("Catatan"), AppStyle::Role::caption, card));
        auto* notes = new TextLabel(m_meeting.notes, AppStyle::Role::body, card);
        notes->setObjectName(QStringLiteral("meetingNotes"));
        details->addWidget(notes);
    }
    m_body->addWidget(card);

    auto* minutes = new Card;
    minutes->setObjectName(QStringLiteral("meetingMinutesCard"));
    QVBoxLayout* column = minutes->column(Card::Padding::roomy);
    column->setSpacing(Spacing::item);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::tight);
    head->addWidget(new IconLabel(Icon::document, Tone::info, 22, minutes));
    head->addWidget(new TextLabel(QStringLiteral("Minutes of Meeting (MoM)"), AppStyle::Role::heading, minutes), 1);
    column->addLayout(head);
    auto* line = new TextLabel(m_meeting.minutesLine(), AppStyle::Role::secondary, minutes);
    line->setObjectName(QStringLiteral("meetingMinutesLine"));
    column->addWidget(line);
    // Built without text; setOpening() at the end of render() gives it label, icon and enabled
    // state.
    m_minutes = new Button(QString(), Button::Variant::Primary, minutes);
    m_minutes->setObjectName(QStringLiteral("openMinutesButton"));
    connect(m_minutes, &QPushButton::clicked, this, &MeetingDetailScreen::openMom);
    column->addWidget(m_minutes);
    if (m_meeting.momAvailable) {
        column->addWidget(
            new TextLabel(QStringLiteral("Dokumen dibuka di browser bawaan Sarvento Access, bukan browser eksternal."),
                          AppStyle::Role::caption, minutes));
    }
    m_body->addWidget(minutes);
    // The new button knows nothing of a fetch under way. When setMeeting() comes in the middle of
    // openWith(), m_opening is still true and this makes the new button busy again.
    setOpening(m_opening);
}

void MeetingDetailScreen::setOpening(bool opening)
{
    m_opening = opening;
    if (opening) {
        m_minutes->setBusy(true, QStringLiteral("Membuka MoM..."));
        return;
    }
    m_minutes->setBusy(false);
    const bool available = m_meeting.momAvailable;
    m_minutes->setText(available ? QStringLiteral("Buka MoM") : QStringLiteral("MoM Belum Tersedia"));
    m_minutes->setAccessibleName(m_minutes->text());
    m_minutes->setIcon(available ? IconFont::iconOnBlue(Icon::openInNew) : QIcon());
    m_minutes->setEnabled(available);
}

// A click while m_opening is set does nothing. QCoro tasks run at once up to their first
// suspension, so openWith() has set the flag before this returns.
void MeetingDetailScreen::openMom()
{
    if (!m_opening) {
        AsyncTask::start(openWith(this));
    }
}

// Static with a QPointer, because the screen can be closed during a co_await. The caller must pass
// a live screen, as self is used before the first check.
QCoro::Task<> MeetingDetailScreen::openWith(QPointer<MeetingDetailScreen> self)
{
    self->setOpening(true);
    try {
        // Stays empty without an m_refresh or when the fetch finds no meeting; the meeting held so
        // far then serves.
        std::optional<Meeting> fresh;
        if (self->m_refresh) {
            auto refreshing = self->m_refresh();
            fresh = co_await std::move(refreshing);
        }
        if (!ScreenGuard<MeetingDetailScreen>(self.data())) {
            co_return;
        }
        if (fresh) {
            self->m_meeting = *fresh;
        }
        const std::optional<MeetingRecords::MinutesLink> link = self->m_meeting.minutesLink();
        NavigationStack* stack = NavigationStack::of(self);
        if (link && stack) {
            auto reading = stack->push(new WebViewScreen(link->title, link->url));
            co_await std::move(reading);
        } else if (!link) {
            MessageBar::post(self.data(), Meeting::minutesMissingMessage());
        }
    } catch (const std::exception& error) {
        // A failure ends in the log, and control goes on below, so the button does not stay busy.
        qDebug("Membuka MoM gagal: %s", error.what());
    }
    if (ScreenGuard<MeetingDetailScreen>(self.data())) {
        // Cleared before render(), which hands m_opening to the new button; in the other order
        // that button would stay busy.
        self->m_opening = false;
        self->render();
    }
}
