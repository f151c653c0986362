// One helpdesk request: its summary, the sections of its kind, attachments, history, and the
// approve and reject actions when the hub allows them.
#pragma once

#include "kit/screen.h"
#include "requests/request_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <functional>
#include <optional>

class Button;
class LoadablePage;
class QVBoxLayout;
class SendAction;

class RequestDetailScreen : public Screen
{
    Q_OBJECT

public:
    // The change callback runs after an approval or a rejection went through, so the caller reloads.
    explicit RequestDetailScreen(qint64 requestId, std::function<void()> changed = {}, QWidget* parent = nullptr);

    qint64 requestId() const { return m_id; }
    LoadablePage* page() const { return m_page; }
    const std::optional<QJsonObject>& requestData() const { return m_data; }
    Button* approveButton() const { return m_approve; }
    Button* rejectButton() const { return m_reject; }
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
    static QCoro::Task<QString> sendApproval(QPointer<RequestDetailScreen> self, qint64 id, QJsonObject payload);
    static QCoro::Task<QString> sendRejection(QPointer<RequestDetailScreen> self, qint64 id, QString note);
    bool showData(const QJsonObject& reply);
    // Puts the request data on the page; the action row stays, so a running action keeps its button.
    void render();
    // The reply of a decision becomes the page, and the caller hears of the change.
    void takeDecision(const QJsonObject& reply);
    void showSnack(const QString& text, bool failure);

    qint64 m_id;
    std::function<void()> m_changed;
    std::optional<QJsonObject> m_data;
    LoadablePage* m_page;
    QWidget* m_body;
    QVBoxLayout* m_before;
    QWidget* m_actions;
    Button* m_reject;
    Button* m_approve;
    SendAction* m_approveAction;
    SendAction* m_rejectAction;
    // A decision's dialog is open: another press waits for it.
    bool m_asking = false;
    QVBoxLayout* m_after;
};
