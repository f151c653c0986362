// Helpdesk requests: PIT cash loans and product kasbon, their approval chains, lists and details.
#pragma once

#include "hub_context.h"
#include "hub_http_server.h"
#include "multipart_parser.h"

#include <QJsonArray>

class HelpdeskApi
{
public:
    explicit HelpdeskApi(HubContext& context);
    void addRoutes(HubHttpServer& server);

    // For the dashboard: the account's own requests, newest first, those waiting for its decision, and
    // the active ones by type (for an approver, those of its team too).
    QJsonArray ownRequests(const HubAccount& account, const QString& statusFilter) const;
    QJsonArray requestsNeedingAction(const HubAccount& account) const;
    QJsonArray activeByType(const HubAccount& account) const;
    bool isApprover(const HubAccount& account) const;

    // The decisions and the creation, also used to seed the demo data through the same rules and events.
    HubReply approveAs(const HubAccount& account, qint64 requestId, const QJsonObject& body);
    HubReply rejectAs(const HubAccount& account, qint64 requestId, const QString& reason);
    using AttachmentList = QList<std::pair<const MultipartFile*, QString>>;
    HubReply createRequest(const HubAccount& account, const QString& type, const QString& branch,
                           const QJsonObject& detail, const AttachmentList& files);
    static QJsonObject pitDetail(const QString& bank, const QString& accountNumber, qint64 amount, int months,
                                 const QString& reason, const QString& guarantee);
    static QJsonObject kasbonDetail(const QVariantMap& product, qint64 qty, int months, const QString& description);

private:
    // A request form from a signed-in account with a staff profile.
    struct Submission
    {
        HubAccount account;
        MultipartForm form;
        QString branch;
    };
    Submission readSubmission(const HubRequest& request) const;

    HubReply myRequests(const HubRequest& request);
    HubReply detail(const HubRequest& request);
    HubReply approve(const HubRequest& request);
    HubReply reject(const HubRequest& request);
    HubReply products(const HubRequest& request);
    HubReply createPit(const HubRequest& request);
    HubReply createKasbon(const HubRequest& request);
    HubReply attachment(const HubRequest& request);

    QVariantMap requestRow(qint64 id) const;
    bool canDecide(const HubAccount& account, const QVariantMap& row) const;
    bool canSee(const HubAccount& account, const QVariantMap& row) const;
    QJsonObject detailJson(const HubAccount& account, const QVariantMap& row) const;
    QJsonArray approvalFields(const QVariantMap& row) const;
    void log(qint64 requestId, const QString& action, const QString& actor, const QString& note) const;
    void notifyApprovers(const QVariantMap& row, const QString& title, const QString& message) const;
    void notifyRequester(const QVariantMap& row, const QString& title, const QString& message,
                         const QString& sourceType) const;
    qint64 managerOf(qint64 accountId) const;
    // Whether an HRD account other than this one exists to decide what reaches the HRD stage.
    bool hasOtherHrd(const HubAccount& account) const;

    HubContext& m_context;
};
