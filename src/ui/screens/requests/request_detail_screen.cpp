#include "screens/requests/request_detail_screen.h"

#include "api_exception.h"
#include "api_service.h"
#include "async_task.h"
#include "desktop_services.h"
#include "json_reader.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/icon_tile.h"
#include "kit/image_preview.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/responsive_grid.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/send_action.h"
#include "kit/text_label.h"
#include "palette.h"
#include "requests/approval_form.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/attachment_tile.h"
#include "url_opener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using RequestRecords::AttachmentRecord;
using RequestRecords::DetailSection;
using RequestRecords::InfoItem;
using RequestRecords::RequestDetail;

namespace {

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
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(6);
    auto* title = new TextLabel(detail.title, AppStyle::Role::title, card);
    title->setObjectName(QStringLiteral("requestTitle"));
    layout->addWidget(title);
    auto* ticket = new TextLabel(detail.ticket, AppStyle::Role::secondary, card);
    ticket->setObjectName(QStringLiteral("requestTicket"));
    ticket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ticket);
    layout->addSpacing(6);
    addRows(layout, detail.summary, card);
    return card;
}

QWidget* sectionCard(const DetailSection& section)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("detailSection"));
    card->setAccessibleName(section.title);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new IconTile(section.icon, QColor::fromRgba(Palette::blue), 36, card));
    head->addWidget(new TextLabel(section.title, AppStyle::Role::heading, card), 1);
    layout->addLayout(head);
    layout->addSpacing(4);
    addRows(layout, section.rows, card);
    return card;
}

QWidget* historyTile(const RequestRecords::HistoryEntry& entry)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("historyTile"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(2);
    layout->addWidget(new TextLabel(entry.action, AppStyle::Role::heading, card));
    layout->addWidget(new TextLabel(entry.actor, AppStyle::Role::secondary, card));
    if (!entry.note.isEmpty()) {
        auto* note = new TextLabel(entry.note, AppStyle::Role::body, card);
        note->setObjectName(QStringLiteral("historyNote"));
        layout->addWidget(note);
    }
    return card;
}

void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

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
    , m_approveAction(new SendAction(m_approve, QStringLiteral("Memproses...")))
    , m_rejectAction(new SendAction(m_reject))
    , m_after(new QVBoxLayout)
{
    setObjectName(QStringLiteral("requestDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    m_before->setSpacing(12);
    m_after->setSpacing(10);
    body->addLayout(m_before);
    body->addWidget(m_actions);
    body->addLayout(m_after);

    m_actions->setObjectName(QStringLiteral("decisionActions"));
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    m_reject->setObjectName(QStringLiteral("rejectButton"));
    m_approve->setObjectName(QStringLiteral("approveButton"));
    actions->addWidget(m_reject, 1);
    actions->addWidget(m_approve, 1);
    m_actions->hide();
    m_rejectAction->setSuccessKind(MessageBar::Kind::Failure);
    // One decision at a time: while either runs, both buttons wait and Approve says so.
    connect(m_approveAction, &SendAction::busyChanged, m_reject, [this](bool busy) { m_reject->setEnabled(!busy); });
    connect(m_rejectAction, &SendAction::busyChanged, m_approve,
            [this](bool busy) { m_approve->setBusy(busy, QStringLiteral("Memproses...")); });
    connect(m_approve, &QPushButton::clicked, this, &RequestDetailScreen::approve);
    connect(m_reject, &QPushButton::clicked, this, &RequestDetailScreen::reject);

    m_page->setContent(m_body);
    m_page->contentLayout()->addStretch();
    m_page->setLoader([id = m_id] { return ApiService::helpdeskRequestDetail(id); },
                      [this](const QJsonObject& reply) { return showData(reply); });
    loadDetail();
}

bool RequestDetailScreen::isBusy() const
{
    return m_approveAction->isBusy() || m_rejectAction->isBusy();
}

void RequestDetailScreen::loadDetail()
{
    m_page->reload();
}

bool RequestDetailScreen::showData(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!Json::isMissing(data) && !data.isObject()) {
        throw ApiException(QStringLiteral("Data pengajuan tidak dapat dibaca."));
    }
    m_data = data.toObject();
    render();
    return true;
}

void RequestDetailScreen::render()
{
    clear(m_before);
    clear(m_after);
    const RequestDetail detail = RequestDetail::fromData(m_data.value_or(QJsonObject()));
    m_before->addWidget(summaryCard(detail));
    for (const DetailSection& section : detail.sections) {
        m_before->addWidget(sectionCard(section));
    }
    if (!detail.attachments.isEmpty()) {
        auto* card = new Card;
        card->setObjectName(QStringLiteral("attachmentSection"));
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(18, 16, 18, 16);
        layout->addWidget(new TextLabel(QStringLiteral("Foto / Attachment"), AppStyle::Role::heading, card));
        auto* grid = new ResponsiveGrid({{0, 1}, {420, 2}, {760, 3}}, 12, card);
        for (const AttachmentRecord& attachment : detail.attachments) {
            auto* tile = new AttachmentTile(attachment);
            connect(tile, &TappableCard::clicked, this, [this, attachment] { openAttachment(attachment); });
            grid->addWidget(tile);
        }
        layout->addWidget(grid);
        m_before->addWidget(card);
    }
    m_actions->setVisible(detail.canApprove || detail.canReject);
    m_reject->setVisible(detail.canReject);
    m_approve->setVisible(detail.canApprove);

    m_after->addWidget(new SectionHeader(QStringLiteral("Riwayat")));
    for (const RequestRecords::HistoryEntry& entry : detail.history) {
        m_after->addWidget(historyTile(entry));
    }
}

void RequestDetailScreen::approve()
{
    AsyncTask::start(approveWith(this));
}

void RequestDetailScreen::reject()
{
    AsyncTask::start(rejectWith(this));
}

QCoro::Task<> RequestDetailScreen::approveWith(QPointer<RequestDetailScreen> self)
{
    if (!self || !self->m_data || self->isBusy() || self->m_asking) {
        co_return;
    }
    const QJsonObject data = *self->m_data;
    QJsonObject result;
    const QList<Approval::Field> fields = Approval::fieldsFrom(data.value(QLatin1String("approval_fields")));
    if (!fields.isEmpty()) {
        self->m_asking = true;
        auto asking = ApprovalDialog::ask(self.data(), fields);
        const std::optional<QJsonObject> answer = co_await std::move(asking);
        if (!ScreenGuard<RequestDetailScreen>(self.data())) {
            co_return;
        }
        self->m_asking = false;
        if (!answer || self->isBusy()) {
            co_return;
        }
        result = *answer;
    }
    const QJsonObject payload = Approval::payload(data.value(QLatin1String("approve_action")), result);
    const qint64 id = self->m_id;
    auto sending = self->m_approveAction->run([self, id, payload] { return sendApproval(self, id, payload); });
    co_await std::move(sending);
}

QCoro::Task<> RequestDetailScreen::rejectWith(QPointer<RequestDetailScreen> self)
{
    if (!self || !self->m_data || self->isBusy() || self->m_asking) {
        co_return;
    }
    self->m_asking = true;
    auto asking = RejectDialog::ask(self.data());
    const std::optional<QString> note = co_await std::move(asking);
    if (!ScreenGuard<RequestDetailScreen>(self.data())) {
        co_return;
    }
    self->m_asking = false;
    if (!note || note->isEmpty() || self->isBusy()) {
        co_return;
    }
    const qint64 id = self->m_id;
    auto sending = self->m_rejectAction->run([self, id, note = *note] { return sendRejection(self, id, note); });
    co_await std::move(sending);
}

QCoro::Task<QString> RequestDetailScreen::sendApproval(QPointer<RequestDetailScreen> self, qint64 id,
                                                       QJsonObject payload)
{
    auto sending = ApiService::approveHelpdeskRequest(id, std::move(payload));
    const QJsonObject reply = co_await std::move(sending);
    if (!ScreenGuard<RequestDetailScreen>(self.data())) {
        co_return QString();
    }
    self->takeDecision(reply);
    co_return Json::text(reply.value(QLatin1String("message")), QStringLiteral("Pengajuan berhasil di-approve."));
}

QCoro::Task<QString> RequestDetailScreen::sendRejection(QPointer<RequestDetailScreen> self, qint64 id, QString note)
{
    auto sending = ApiService::rejectHelpdeskRequest(id, std::move(note));
    const QJsonObject reply = co_await std::move(sending);
    if (!ScreenGuard<RequestDetailScreen>(self.data())) {
        co_return QString();
    }
    self->takeDecision(reply);
    co_return Json::text(reply.value(QLatin1String("message")), QStringLiteral("Pengajuan berhasil ditolak."));
}

void RequestDetailScreen::takeDecision(const QJsonObject& reply)
{
    m_data = Json::object(reply.value(QLatin1String("data")));
    render();
    if (m_changed) {
        m_changed();
    }
}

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
    if (!address.isValid() || address.scheme().isEmpty()) {
        showSnack(QStringLiteral("Link attachment tidak valid."), true);
        return;
    }
    if (!DesktopServices::urlOpener().open(address)) {
        showSnack(QStringLiteral("Attachment tidak bisa dibuka."), true);
    }
}

void RequestDetailScreen::showImagePreview(const AttachmentRecord& attachment)
{
    if (attachment.url.isEmpty()) {
        return;
    }
    (new ImagePreview(this, QUrl(attachment.url)))->open();
}

void RequestDetailScreen::showSnack(const QString& text, bool failure)
{
    if (MessageBar* bar = MessageBar::of(this)) {
        bar->showMessage(text, failure ? MessageBar::Kind::Failure : MessageBar::Kind::Success);
    }
}
