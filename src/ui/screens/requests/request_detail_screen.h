// One helpdesk request: its summary, the sections of its kind, attachments, history, and the
// approve and reject actions when the hub allows them.
#pragma once

#include "kit/screen.h"
#include "requests/approval_form.h"
#include "requests/request_records.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Button;
class LoadablePage;
class QVBoxLayout;
class SendAction;
class SendGroup;

class RequestDetailScreen : public Screen
{
    Q_OBJECT

public:
    // The change callback runs after an approval or a rejection went through, so the caller reloads.
    explicit RequestDetailScreen(qint64 requestId, std::function<void()> changed = {}, QWidget* parent = nullptr);

    qint64 requestId() const { return m_id; }
    LoadablePage* page() const { return m_page; }
    // The request as last loaded or decided; nothing before the first load.
    const std::optional<RequestRecords::RequestDetail>& detail() const { return m_detail; }
    Button* approveButton() const { return m_approve; }
    Button* rejectButton() const { return m_reject; }
    // An approval or a rejection is on its way.
    bool isBusy() const;

    void loadDetail();
    // Asks for the approval fields when the hub wants any, then approves.
    void approve();
    // Asks for the note, then rejects.
    void reject();
    void openAttachment(const RequestRecords::AttachmentRecord& attachment);
    void showImagePreview(const RequestRecords::AttachmentRecord& attachment);

private:
    static QCoro::Task<> approveWith(QPointer<RequestDetailScreen> self);
    static QCoro::Task<> rejectWith(QPointer<RequestDetailScreen> self);
    static QCoro::Task<QString> sendApproval(QPointer<RequestDetailScreen> self, qint64 id, Approval::Form form,
                                             std::optional<Approval::FormState> answers);
    static QCoro::Task<QString> sendRejection(QPointer<RequestDetailScreen> self, qint64 id, QString note);
    bool showDetail(const RequestRecords::RequestDetail& detail);
    // Puts the request on the page; the action row stays, so a running action keeps its button.
    void render();
    // The request as the hub returned it after a decision becomes the page, and the caller hears of it.
    void takeDecision(const RequestRecords::RequestDetail& detail);

    qint64 m_id;
    std::function<void()> m_changed;
    std::optional<RequestRecords::RequestDetail> m_detail;
    LoadablePage* m_page;
    QWidget* m_body;
    QVBoxLayout* m_before;
    QWidget* m_actions;
    Button* m_reject;
    Button* m_approve;
    SendGroup* m_decisions;
    SendAction* m_approveAction;
    SendAction* m_rejectAction;
    QVBoxLayout* m_after;
};
