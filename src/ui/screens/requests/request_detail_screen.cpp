/*
 * Shows one request with its attachments and history, and lets the user approve or reject it. A
 * load ends in showDetail, which stores the detail and has render rebuild the parts around the
 * fixed row of buttons. A decision runs as a coroutine: it asks in a dialog where needed, sends
 * through its SendAction, and takeDecision then shows the detail that came back and tells the rest
 * of the app. The coroutines are static and hold the screen by QPointer, because it can be closed
 * while they wait; each tests it again before touching it.
 */
#include "screens/requests/request_detail_screen.h"

#include "app/data_changes.h"
#include "app/data_follower.h"
#include "async_task.h"
#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/icon_tile.h"
#include "kit/image_preview.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "kit/responsive_grid.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/send_action.h"
#include "kit/send_group.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "requests/request_service.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/attachment_tile.h"
#include "screens/requests/request_card_model.h"
#include "url_opener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using RequestRecords::AttachmentRecord;
using RequestRecords::DetailSection;
using RequestRecords::InfoItem;
using RequestRecords::RequestDetail;

namespace {

// One width for the summary and all the sections, so that their values line up down the page.
constexpr int keyWidth = 140;

void addRows(QVBoxLayout* layout, const QList<InfoItem>& rows, QWidget* parent)
{
    for (const InfoItem& row : rows) {
        auto* line = new KeyValueLine(row.label, row.value, parent);
        line->setKeyWidth(keyWidth);
        layout->addWidget(line);
    }
}

QWidget* summaryCard(const RequestDetail& detail)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("requestSummary"));
    QVBoxLayout* layout = card->column(Card::Padding::regular);
    auto* title = new TextLabel(detail.title, AppStyle::Role::title, card);
    title->setObjectName(QStringLiteral("requestTitle"));
    layout->addWidget(title);
    // Goes through the card model's helper, so a request without a ticket shows "-" here just as
    // in the list.
    auto* ticket = new TextLabel(RequestCardModel::shownTicket(detail.ticket), AppStyle::Role::secondary, card);
    ticket->setObjectName(QStringLiteral("requestTicket"));
    ticket->setSelectable(true);
    layout->addWidget(ticket);
    layout->addSpacing(Spacing::hair);
    addRows(layout, detail.summary, card);
    return card;
}

QWidget* sectionCard(const DetailSection& section)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("detailSection"));
    // The title doubles as the card's accessible name, so a screen reader can tell the sections
    // apart.
    card->setAccessibleName(section.title);
    QVBoxLayout* layout = card->column(Card::Padding::regular);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::item);
    head->addWidget(new IconTile(section.icon, ToneColors::color(Tone::info), 36, card));
    head->addWidget(new TextLabel(section.title, AppStyle::Role::heading, card), 1);
    layout->addLayout(head);
    layout->addSpacing(Spacing::hair);
    addRows(layout, section.rows, card);
    return card;
}

QWidget* historyTile(const RequestRecords::HistoryEntry& entry)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("historyTile"));
    QVBoxLayout* layout = card->column(Card::Padding::compact);
    layout->setSpacing(Spacing::hair);
    layout->addWidget(new TextLabel(entry.action, AppStyle::Role::heading, card));
    layout->addWidget(new TextLabel(entry.actor, AppStyle::Role::secondary, card));
    // A label is made just for what the entry has; an empty one would still take up a line and its
    // spacing.
    if (!entry.time.isEmpty()) {
        auto* time = new TextLabel(entry.time, AppStyle::Role::caption, card);
        time->setObjectName(QStringLiteral("historyTime"));
        layout->addWidget(time);
    }
    if (!entry.note.isEmpty()) {
        auto* note = new TextLabel(entry.note, AppStyle::Role::body, card);
        note->setObjectName(QStringLiteral("historyNote"));
        layout->addWidget(note);
    }
    return card;
}

} // namespace

// The callback runs after a decision made on this screen and may be empty.
RequestDetailScreen::RequestDetailScreen(qint64 requestId, std::function<void()> changed, QWidget* parent)
    : Screen(QStringLiteral("Detail Pengajuan"), parent)
    , m_id(requestId)
    , m_changed(std::move(changed))
    , m_page(new LoadablePage(this))
    , m_body(new QWidget)
    , m_before(new QVBoxLayout)
    , m_actions(new QWidget)
    , m_reject(new Button(QStringLiteral("Reject"), Button::Variant::Danger, m_actions))
    , m_approve(new Button(QStringLiteral("Approve"), Button::Variant::Primary, m_actions))
    , m_decisions(new SendGroup(this))
    , m_approveAction(new SendAction(m_approve, QStringLiteral("Memproses...")))
    , m_rejectAction(new SendAction(m_reject))
    , m_after(new QVBoxLayout)
{
    setObjectName(QStringLiteral("requestDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // The page scrolls with the wheel and follows the focus; it is no stop of its own for Tab.

    m_body->setObjectName(QStringLiteral("requestDetailBody"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(Spacing::item);
    m_before->setSpacing(Spacing::item);
    m_after->setSpacing(Spacing::tight);
    // The buttons sit between two layouts that render empties and refills. Keeping them out of
    // both lets the buttons, their connections and their busy state survive each rebuild.
    body->addLayout(m_before);
    body->addWidget(m_actions);
    body->addLayout(m_after);

    m_actions->setObjectName(QStringLiteral("decisionActions"));
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(Spacing::item);
    m_reject->setObjectName(QStringLiteral("rejectButton"));
    m_approve->setObjectName(QStringLiteral("approveButton"));
    actions->addWidget(m_reject, 1);
    actions->addWidget(m_approve, 1);
    // Hidden until a loaded detail says which decisions the user may take.
    m_actions->hide();
    // A rejection that went through is reported in the Failure look, unlike an approval.
    m_rejectAction->setSuccessKind(MessageBar::Kind::Failure);
    // One decision at a time: while one is on its way, or a dialog asks, both buttons wait.
    m_decisions->add(m_approveAction);
    m_decisions->add(m_rejectAction);
    // Approve says so whichever decision is on its way.
    connect(m_rejectAction, &SendAction::busyChanged, m_approve,
            [this](bool busy) { m_approve->setBusy(busy, QStringLiteral("Memproses...")); });
    connect(m_approve, &QPushButton::clicked, this, &RequestDetailScreen::approve);
    connect(m_reject, &QPushButton::clicked, this, &RequestDetailScreen::reject);

    // A detail reads best at a readable width, beside a list or alone in the window.
    m_page->setContent(new ReadableColumn(m_body));
    m_page->contentLayout()->addStretch();
    // The loader captures the id alone, so fetching does not reach into the screen.
    m_page->setLoader([id = m_id] { return RequestService::detail(id); },
                      [this](const RequestDetail& detail) { return showDetail(detail); });
    // A decision made elsewhere shows here too; one on its way from here comes back with the request.
    DataFollower::follow(this, DataChanges::Family::Requests, [this] {
        if (!isBusy()) {
            m_page->reloadQuietly();
        }
    });
    loadDetail();
}

// True while either decision is being sent. The follower in the constructor relies on it to leave
// the page alone meanwhile.
bool RequestDetailScreen::isBusy() const
{
    return m_approveAction->isBusy() || m_rejectAction->isBusy();
}

void RequestDetailScreen::loadDetail()
{
    m_page->reload();
}

// Stored before rendering, because render reads m_detail and the decisions need it later.
bool RequestDetailScreen::showDetail(const RequestDetail& detail)
{
    m_detail = detail;
    render();
    return true;
}

// Draws the whole of m_detail anew, after a load and after a decision alike. Nothing is patched in
// place, so whatever must outlive a redraw may not live in m_before or m_after.
void RequestDetailScreen::render()
{
    // Both are emptied first, or a second render would add the same cards again below the old
    // ones.
    clearLayout(m_before);
    clearLayout(m_after);
    const RequestDetail detail = m_detail.value_or(RequestDetail());
    m_before->addWidget(summaryCard(detail));
    for (const DetailSection& section : detail.sections) {
        m_before->addWidget(sectionCard(section));
    }
    if (!detail.attachments.isEmpty()) {
        auto* card = new Card;
        card->setObjectName(QStringLiteral("attachmentSection"));
        QVBoxLayout* layout = card->column(Card::Padding::regular);
        layout->setSpacing(Spacing::item);
        layout->addWidget(new TextLabel(QStringLiteral("Foto / Attachment"), AppStyle::Role::heading, card));
        // Pairs of a width and a number of columns: a grid 500 wide lies between 420 and 760 and
        // gets two.
        auto* grid = new ResponsiveGrid({{0, 1}, {420, 2}, {760, 3}}, Spacing::item, card);
        for (const AttachmentRecord& attachment : detail.attachments) {
            auto* tile = new AttachmentTile(attachment);
            // The attachment is captured by value, since the detail it comes from is a local that
            // ends with render while the tile stays clickable.
            connect(tile, &TappableCard::clicked, this, [this, attachment] { openAttachment(attachment); });
            grid->addWidget(tile);
        }
        layout->addWidget(grid);
        m_before->addWidget(card);
    }
    // The row goes as a whole when neither decision is allowed, so it leaves no gap. With
    // canReject alone the row stays, Approve is hidden and Reject takes the full width.
    m_actions->setVisible(detail.canApprove || detail.canReject);
    m_reject->setVisible(detail.canReject);
    m_approve->setVisible(detail.canApprove);

    m_after->addWidget(new SectionHeader(QStringLiteral("Riwayat")));
    for (const RequestRecords::HistoryEntry& entry : detail.history) {
        m_after->addWidget(historyTile(entry));
    }
}

// The click handler returns at once; the coroutine goes on by itself and holds the screen only by
// a guarded pointer.
void RequestDetailScreen::approve()
{
    AsyncTask::start(approveWith(this));
}

void RequestDetailScreen::reject()
{
    AsyncTask::start(rejectWith(this));
}

// Asks for the fields the request's form wants, then sends. It does nothing before a detail has
// loaded or while another decision is under way, so a second click cannot start a second approval.
QCoro::Task<> RequestDetailScreen::approveWith(QPointer<RequestDetailScreen> self)
{
    if (!self || !self->m_detail || self->m_decisions->isBusy()) {
        co_return;
    }
    // A copy, so that a detail replaced while the dialog is open cannot change the form between
    // asking and sending.
    const Approval::Form form = self->m_detail->approval;
    std::optional<Approval::FormState> answers;
    // A form that asks for nothing skips the dialog, and answers then stays empty all the way to
    // the service.
    if (form.asks()) {
        // While the dialog asks, neither decision can start.
        auto hold = std::make_unique<SendGroup::Hold>(self->m_decisions);
        auto asking = ApprovalDialog::ask(self.data(), form.fields());
        answers = co_await std::move(asking);
        // Let go before run is called below, because the hold keeps both decisions from starting.
        hold.reset();
        // The wait may have outlived the screen, so this comes before any further use of self. No
        // answers means that the dialog was dismissed, and nothing is sent.
        if (!ScreenGuard<RequestDetailScreen>(self.data()) || !answers) {
            co_return;
        }
    }
    const qint64 id = self->m_id;
    // sendApproval takes its arguments by value, so once called it does not depend on this
    // lambda's captures.
    auto sending =
        self->m_approveAction->run([self, id, form, answers] { return sendApproval(self, id, form, answers); });
    co_await std::move(sending);
}

// Takes the same course as approveWith, except that it always opens a dialog: no rejection is sent
// without a note.
QCoro::Task<> RequestDetailScreen::rejectWith(QPointer<RequestDetailScreen> self)
{
    if (!self || !self->m_detail || self->m_decisions->isBusy()) {
        co_return;
    }
    auto hold = std::make_unique<SendGroup::Hold>(self->m_decisions);
    auto asking = RejectDialog::ask(self.data());
    const std::optional<QString> note = co_await std::move(asking);
    hold.reset();
    // A dismissed dialog gives no note and ends the rejection here, which also makes the *note
    // below valid.
    if (!ScreenGuard<RequestDetailScreen>(self.data()) || !note) {
        co_return;
    }
    const qint64 id = self->m_id;
    auto sending = self->m_rejectAction->run([self, id, note = *note] { return sendRejection(self, id, note); });
    co_await std::move(sending);
}

// Gives the action the message that came with the decision. If the screen went away during the
// send, it gives an empty string and leaves out takeDecision, which would use the screen.
QCoro::Task<QString> RequestDetailScreen::sendApproval(QPointer<RequestDetailScreen> self, qint64 id,
                                                       Approval::Form form, std::optional<Approval::FormState> answers)
{
    auto sending = RequestService::approve(id, std::move(form), std::move(answers));
    const RequestRecords::Decision decision = co_await std::move(sending);
    if (!ScreenGuard<RequestDetailScreen>(self.data())) {
        co_return QString();
    }
    self->takeDecision(decision.detail);
    co_return decision.message;
}

// The counterpart of sendApproval, with the note in place of the form and its answers.
QCoro::Task<QString> RequestDetailScreen::sendRejection(QPointer<RequestDetailScreen> self, qint64 id, QString note)
{
    auto sending = RequestService::reject(id, std::move(note));
    const RequestRecords::Decision decision = co_await std::move(sending);
    if (!ScreenGuard<RequestDetailScreen>(self.data())) {
        co_return QString();
    }
    self->takeDecision(decision.detail);
    co_return decision.message;
}

// Takes over the detail that came with the decision, so the new status and history show without
// another load. The screen is brought up to date first, then the followers are told, and the
// opener's callback comes last.
void RequestDetailScreen::takeDecision(const RequestDetail& detail)
{
    m_detail = detail;
    render();
    // Notifications are announced along with requests, so screens that follow either family hear
    // of the decision.
    DataChanges::announce(DataChanges::Family::Requests | DataChanges::Family::Notifications, this);
    // Calling an empty std::function would throw.
    if (m_changed) {
        m_changed();
    }
}

// Images open in the app's own preview, everything else through the system's opener. An attachment
// without an address does nothing; an address that cannot be used or opened is reported in the
// message bar.
void RequestDetailScreen::openAttachment(const AttachmentRecord& attachment)
{
    if (attachment.url.isEmpty()) {
        return;
    }
    if (attachment.isImage) {
        showImagePreview(attachment);
        return;
    }
    const QUrl address(attachment.url, QUrl::StrictMode);
    // A relative address can be valid and still lead nowhere: "files/a.pdf" parses, but has no
    // scheme and is turned down here. Strict parsing also refuses an address with a blank in it
    // instead of repairing it.
    if (!address.isValid() || address.scheme().isEmpty()) {
        MessageBar::post(this, QStringLiteral("Link attachment tidak valid."), MessageBar::Kind::Failure);
        return;
    }
    if (!DesktopServices::urlOpener().open(address)) {
        MessageBar::post(this, QStringLiteral("Attachment tidak bisa dibuka."), MessageBar::Kind::Failure);
    }
}

// Parses the address in QUrl's default tolerant mode, unlike the strict parsing for files, so
// small slips such as a blank are mended.
void RequestDetailScreen::showImagePreview(const AttachmentRecord& attachment)
{
    if (attachment.url.isEmpty()) {
        return;
    }
    (new ImagePreview(this, QUrl(attachment.url)))->open();
}
