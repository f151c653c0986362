/*
 * Serves the helpdesk's loan (pit) and product credit (kasbon_product) requests over HTTP, from
 * submission through approval or rejection to the attached files. A submission is read, validated
 * as a whole and handed to createRequest, which stores files, row, attachments and log, then tells
 * the approvers. The status column drives the rest: canDecide and pitStart read it to settle who
 * may act and from which terms. A PIT goes from the area manager to HRD, a kasbon ends with one
 * approval. The terms and decisions travel in the row's detail JSON, which approveAs reads,
 * changes and writes back whole.
 */
#include "helpdesk_api.h"

#include "forms/loan_terms.h"
#include "hub_row.h"
#include "multipart_parser.h"
#include "notification_api.h"
#include "rupiah.h"
#include "upload_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace {

// These texts are stored in the database and sent to clients. The SQL below spells the statuses
// out again as literals, so a renamed status has to change there too, and rows already stored keep
// the old text.
const QString pitType = QStringLiteral("pit");
const QString kasbonType = QStringLiteral("kasbon_product");
const QString waitingManager = QStringLiteral("waiting_area_manager");
const QString waitingHrd = QStringLiteral("waiting_hrd");
const QString done = QStringLiteral("done");
const QString rejected = QStringLiteral("rejected");
const QString approveManagerAction = QStringLiteral("approve_area_manager");
const QString approveHrdAction = QStringLiteral("approve_hrd_final");

// Both limits are allowed values themselves: 100000 and 50000000 pass, 99999 and 50000001 do not.
// The threshold is inclusive too, so 10000000 already needs documents and a guarantee while
// 9999999 does not. The messages in createPit write the threshold out as text and must change
// along with it.
constexpr qint64 minimumPitAmount = 100000;
constexpr qint64 maximumPitAmount = 50000000;
constexpr qint64 guaranteeThreshold = 10000000;

// Whatever is not one of the three statuses tested here reads as rejected, so a new status needs a
// branch of its own.
QString statusLabel(const QString& status)
{
    if (status == waitingManager) {
        return QStringLiteral("Menunggu Approval Area Manager");
    }
    if (status == waitingHrd) {
        return QStringLiteral("Menunggu Final HRD");
    }
    if (status == done) {
        return QStringLiteral("Selesai");
    }
    return QStringLiteral("Ditolak");
}

// Names who has to act next. A finished or rejected request waits for nobody and gets a dash.
QString queueLabel(const QString& status)
{
    if (status == waitingManager) {
        return QStringLiteral("Area Manager");
    }
    if (status == waitingHrd) {
        return QStringLiteral("HRD Final");
    }
    return QStringLiteral("-");
}

QString typeLabel(const QString& type)
{
    return type == pitType ? QStringLiteral("PIT (Pinjaman Tunai)") : QStringLiteral("Kasbon Product");
}

QString rupiah(qint64 amount)
{
    return Rupiah::format(amount, Rupiah::Minus::beforeSymbol);
}

// A whole number sent as a JSON number or as digits in text; none otherwise.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    // JSON numbers arrive as doubles. Converting to an integer and back shows whether a fraction
    // was lost: 12.0 comes back as 12.0 and gives 12, while 2.5 comes back as 2.0 and is refused
    // instead of being cut to 2.
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == double(qint64(number))) {
            return qint64(number);
        }
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        // Spaces around the digits are dropped, so " 12 " gives 12. Empty text, "12x", "1.5" and a
        // number too large for 64 bits leave ok false. A sign is accepted, so "-5" gives -5 and
        // the callers have to check the lower bound themselves.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok) {
            return number;
        }
    }
    // A key missing from the body ends up here as well, because looking it up gives an undefined
    // value, and so do null, true and false. Callers therefore see a missing number and an
    // unreadable one alike.
    return std::nullopt;
}

// For form fields, which come as text. The explicit QJsonValue picks the overload above; passing
// the text itself would call this function again without end.
std::optional<qint64> wholeNumber(const QString& text)
{
    return wholeNumber(QJsonValue(text));
}

// Text that is missing or not valid JSON gives an empty object, not an error. Lookups in it then
// yield zeros and empty strings, so the callers need no separate check.
QJsonObject detailOf(const QVariantMap& row)
{
    return QJsonDocument::fromJson(row.value(QStringLiteral("detail")).toByteArray()).object();
}

// What a PIT approval at this stage starts from and may grant at most: the area manager's decision at
// the HRD stage, the request itself before it, and also at HRD when nobody decided before (a requester
// without an area manager goes to HRD straight away). One request thus carries one monthly deduction
// from stage to stage.
struct PitTerms
{
    qint64 amount = 0;
    int tenor = 0;
    qint64 deduction = 0;
};

// Example: 5000000 over 10 months was requested and the manager granted 3000000 over 6. At the
// manager stage this returns 5000000 and 10, at the HRD stage 3000000 and 6, so HRD cannot go back
// up to the requested amount.
PitTerms pitStart(const QString& status, const QJsonObject& detail)
{
    const QJsonObject manager = detail.value(QStringLiteral("manager_approval")).toObject();
    // pitDetail writes the manager's entry with available set to false, so the flag, not the
    // presence of the entry, tells that a manager has decided.
    if (status == waitingHrd && manager.value(QStringLiteral("available")).toBool()) {
        const qint64 amount = qint64(manager.value(QStringLiteral("amount")).toDouble());
        const int tenor = manager.value(QStringLiteral("tenor_months")).toInt();
        const qint64 deduction = qint64(manager.value(QStringLiteral("deduction_amount")).toDouble());
        // An entry without a deduction reads as 0. The installment is then worked out from the
        // manager's amount and tenor, so the HRD stage does not start from a zero deduction.
        return {amount, tenor, deduction > 0 ? deduction : LoanTerms::pitInstallment(amount, tenor)};
    }
    const qint64 amount = qint64(detail.value(QStringLiteral("requested_amount")).toDouble());
    const int tenor = detail.value(QStringLiteral("tenor_months")).toInt();
    return {amount, tenor, LoanTerms::pitInstallment(amount, tenor)};
}

// The deduction of an approval that names none: the one it started from while it keeps that amount and
// tenor, else the amount with its fee over the tenor.
qint64 unnamedDeduction(const PitTerms& start, qint64 amount, int tenor)
{
    // Example: the manager set 3000000 over 6 months with 550000 a month. If HRD sends the same
    // amount and tenor without a deduction, the 550000 stays; if it sends 5 months instead, the
    // old figure no longer fits and the installment is computed anew.
    return amount == start.amount && tenor == start.tenor ? start.deduction : LoanTerms::pitInstallment(amount, tenor);
}

// The monthly deduction an approval may set: at least the amount spread evenly over the tenor (rounded
// to the nearest rupiah, as the approval form computes it), at most the whole amount with its fee.
std::pair<qint64, qint64> deductionRange(qint64 amount, int tenor)
{
    // Adding half the divisor before an integer division rounds to the nearest: 1000000 over 6
    // months is 2000006 / 12 = 166667, where plain division would give 166666. The tenor is the
    // divisor, so it must not be 0; approveAs calls this after its check for 1 to 12.
    return {(2 * amount + tenor) / (2 * qint64(tenor)), amount + LoanTerms::pitAdminFee(amount, tenor)};
}

// The values are text, like the tenor defaults in approvalFields, so that a default matches one of
// the options. approveAs takes the digits back through wholeNumber. The range 1 to 12 is the same
// one that approveAs, createPit and createKasbon check.
QJsonArray tenorOptions()
{
    QJsonArray options;
    for (int months = 1; months <= 12; ++months) {
        options.append(QJsonObject{{QStringLiteral("value"), QString::number(months)},
                                   {QStringLiteral("label"), QStringLiteral("%1 bulan").arg(months)}});
    }
    return options;
}

} // namespace

HelpdeskApi::HelpdeskApi(HubContext& context)
    : m_context(context)
{}

// The stars are read by position: the first is the id that handlers fetch with request.id(0), the
// second, in the attachment route, is what request.capture(1) returns. The handlers are bound to
// this object, so it has to live as long as the server may call them.
void HelpdeskApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Get, QStringLiteral("/api/mobile/helpdesk/my-requests"),
                 handlerOf(this, &HelpdeskApi::myRequests));
    server.route(Method::Get, QStringLiteral("/api/mobile/helpdesk/kasbon-products"),
                 handlerOf(this, &HelpdeskApi::products));
    server.route(Method::Post, QStringLiteral("/api/mobile/helpdesk/requests/pit"),
                 handlerOf(this, &HelpdeskApi::createPit));
    server.route(Method::Post, QStringLiteral("/api/mobile/helpdesk/requests/kasbon-product"),
                 handlerOf(this, &HelpdeskApi::createKasbon));
    server.route(Method::Get, QStringLiteral("/api/mobile/helpdesk/requests/*"), handlerOf(this, &HelpdeskApi::detail));
    server.route(Method::Post, QStringLiteral("/api/mobile/helpdesk/requests/*/approve"),
                 handlerOf(this, &HelpdeskApi::approve));
    server.route(Method::Post, QStringLiteral("/api/mobile/helpdesk/requests/*/reject"),
                 handlerOf(this, &HelpdeskApi::reject));
    server.route(Method::Get, QStringLiteral("/files/attachments/*/*"), handlerOf(this, &HelpdeskApi::attachment));
}

// Gives 0 when the account has no manager entered, since an empty value converts to 0.
// createRequest and notifyApprovers rely on 0 meaning nobody.
qint64 HelpdeskApi::managerOf(qint64 accountId) const
{
    return m_context.db()
        .value(QStringLiteral("SELECT manager_id FROM staff_profiles WHERE account_id = ?"), {accountId})
        .toLongLong();
}

// Being a manager is not a role but follows from the staff profiles: whoever is entered as manager
// of at least one person counts. The HRD role is tested first, which spares HRD accounts the
// query.
bool HelpdeskApi::isApprover(const HubAccount& account) const
{
    return account.roles.contains(QLatin1String("hrd")) ||
           m_context.db()
                   .value(QStringLiteral("SELECT COUNT(*) FROM staff_profiles WHERE manager_id = ?"), {account.id})
                   .toInt() > 0;
}

// Loads a request with the requester's data that detailJson and the notifications need. The staff
// profile is joined with LEFT JOIN so that a request stays readable when its requester has no
// profile; code and position are then empty.
QVariantMap HelpdeskApi::requestRow(qint64 id) const
{
    const std::optional<QVariantMap> row = m_context.db().row(
        QStringLiteral("SELECT r.*, a.name AS requester_name, a.phone AS requester_phone, s.employee_code, "
                       "s.position AS requester_position FROM helpdesk_requests r JOIN accounts a ON a.id = "
                       "r.requester_id LEFT JOIN staff_profiles s ON s.account_id = r.requester_id WHERE r.id = ?"),
        {id});
    if (!row) {
        // Thrown, so callers can use the row without a check. The answer is the same as the one
        // for a request the account may not see, so a client cannot tell the two cases apart.
        throw HubRefusal{HubReply::error(404, QStringLiteral("Pengajuan tidak ditemukan."))};
    }
    return *row;
}

// The account itself is left out because canDecide never lets requesters decide their own request.
// With one HRD account in the system this is false for that account and true for the others.
bool HelpdeskApi::hasOtherHrd(const HubAccount& account) const
{
    const QList<HubAccount> hrd = m_context.db().accountsWithRole(QStringLiteral("hrd"));
    return std::any_of(hrd.cbegin(), hrd.cend(), [&](const HubAccount& other) { return other.id != account.id; });
}

// The one rule for who may act now. The buttons in detailJson, the to-do list and both decisions
// use it, so what is offered and what is accepted stay in step.
bool HelpdeskApi::canDecide(const HubAccount& account, const QVariantMap& row) const
{
    const QString status = row.value(QStringLiteral("status")).toString();
    const qint64 requester = row.value(QStringLiteral("requester_id")).toLongLong();
    // Comes before the stage checks so that it also holds for a requester with the HRD role, or
    // one entered as their own manager.
    if (requester == account.id) {
        return false;
    }
    if (status == waitingManager) {
        // At this stage the HRD role does not help: HRD can see the request but has to wait for
        // the manager, unless the HRD account is that manager.
        return managerOf(requester) == account.id;
    }
    if (status == waitingHrd) {
        return account.roles.contains(QLatin1String("hrd"));
    }
    return false;
}

// Wider than canDecide: it ignores the status and includes the requester. Whoever may decide may
// also see, because the manager and HRD are both covered here. That is why approveAs and rejectAs
// can answer 404 first and keep 403 for those who see the request but may not act.
bool HelpdeskApi::canSee(const HubAccount& account, const QVariantMap& row) const
{
    const qint64 requester = row.value(QStringLiteral("requester_id")).toLongLong();
    return requester == account.id || managerOf(requester) == account.id ||
           account.roles.contains(QLatin1String("hrd"));
}

// The part shared by the lists and the full detail. requester_name is not a column of the request
// itself, so a query whose rows come here has to join the accounts table and name the column that
// way.
static QJsonObject summaryJson(const QVariantMap& row)
{
    const QString status = row.value(QStringLiteral("status")).toString();
    QJsonObject summary =
        HubRow::pick(row, {"ticket_no", "request_type", "branch_name", "requester_name", "submitted_at"}, {"id"});
    summary.insert(QStringLiteral("type_label"), typeLabel(HubRow::text(row, "request_type")));
    summary.insert(QStringLiteral("status"), status);
    summary.insert(QStringLiteral("status_label"), statusLabel(status));
    return summary;
}

QJsonArray HelpdeskApi::ownRequests(const HubAccount& account, const QString& statusFilter) const
{
    // Stays empty for "all" and for no filter, which lists every request of the account. An
    // unknown filter would do the same, which is why myRequests refuses it beforehand. The filter
    // text itself never enters the SQL; it picks one of the fixed conditions.
    QString condition;
    if (statusFilter == QLatin1String("active")) {
        condition = QStringLiteral(" AND r.status IN ('waiting_area_manager', 'waiting_hrd')");
    } else if (statusFilter == QLatin1String("done")) {
        condition = QStringLiteral(" AND r.status = 'done'");
    } else if (statusFilter == QLatin1String("rejected")) {
        condition = QStringLiteral(" AND r.status = 'rejected'");
    }
    QJsonArray list;
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT r.*, a.name AS requester_name FROM helpdesk_requests r JOIN accounts a ON a.id = "
                            "r.requester_id WHERE r.requester_id = ?") +
                 condition + QStringLiteral(" ORDER BY r.id DESC"),
             {account.id})) {
        list.append(summaryJson(row));
    }
    return list;
}

// Oldest first, so the longest waiting request is on top, unlike the requester's own list, which
// starts with the newest.
QJsonArray HelpdeskApi::requestsNeedingAction(const HubAccount& account) const
{
    QJsonArray list;
    for (const QVariantMap& row : m_context.db().rows(QStringLiteral(
             "SELECT r.*, a.name AS requester_name FROM helpdesk_requests r JOIN accounts a ON a.id = "
             "r.requester_id WHERE r.status IN ('waiting_area_manager', 'waiting_hrd') ORDER BY r.id"))) {
        // Filtered here and not in the SQL, so that the list follows the same rule as the decision
        // itself. A request at the manager stage costs one more query for the requester's manager,
        // unless it is the account's own.
        if (canDecide(account, row)) {
            list.append(summaryJson(row));
        }
    }
    return list;
}

QJsonArray HelpdeskApi::activeByType(const HubAccount& account) const
{
    // An approver monitors the active requests it may see, its team's and its own; anyone else its own.
    const bool monitors = isApprover(account);
    QMap<QString, int> counts;
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT id, requester_id, request_type FROM helpdesk_requests WHERE status IN "
                            "('waiting_area_manager', 'waiting_hrd')"))) {
        // The rows carry three columns, which is enough because canSee reads nothing but
        // requester_id. An HRD account passes canSee for every row and so counts the whole
        // company's active requests.
        if (monitors ? canSee(account, row) : HubRow::number(row, "requester_id") == account.id) {
            ++counts[HubRow::text(row, "request_type")];
        }
    }
    QJsonArray list;
    // Goes through a fixed list and not through the map, so both types appear in the same order
    // even with a count of 0. A new type would be counted above but would not show up until it is
    // added here.
    for (const QString& type : {pitType, kasbonType}) {
        list.append(QJsonObject{{QStringLiteral("type"), type},
                                {QStringLiteral("label"), typeLabel(type)},
                                {QStringLiteral("count"), counts.value(type)}});
    }
    return list;
}

HubReply HelpdeskApi::myRequests(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QString status = request.query(QStringLiteral("status"));
    static const QStringList filters{QStringLiteral("all"), QStringLiteral("active"), QStringLiteral("done"),
                                     QStringLiteral("rejected")};
    // No filter at all is allowed and means the same as "all".
    if (!status.isEmpty() && !filters.contains(status)) {
        return HubReply::validation(QStringLiteral("status"), QStringLiteral("Filter status tidak dikenal."));
    }
    return HubReply::data(ownRequests(account, status));
}

// Describes the inputs of the approval form to the client. The names are the keys that approveAs
// reads from the body, so the two must change together.
QJsonArray HelpdeskApi::approvalFields(const QVariantMap& row) const
{
    const QString status = row.value(QStringLiteral("status")).toString();
    const QJsonObject detail = detailOf(row);
    // A kasbon's total is fixed by price and quantity, so the tenor is the one thing left for the
    // approver to choose.
    if (row.value(QStringLiteral("request_type")).toString() == kasbonType) {
        return QJsonArray{QJsonObject{
            {QStringLiteral("name"), QStringLiteral("approved_tenor_months")},
            {QStringLiteral("label"), QStringLiteral("Lama Angsuran")},
            {QStringLiteral("type"), QStringLiteral("select")},
            {QStringLiteral("default"), QString::number(detail.value(QStringLiteral("installment_months")).toInt())},
            {QStringLiteral("options"), tenorOptions()},
        }};
    }
    // approveAs calls pitStart with the same status and detail, so the amount offered here as
    // default is also the highest one it accepts.
    const PitTerms start = pitStart(status, detail);
    const QString prefix = status == waitingHrd ? QStringLiteral("Final ") : QString();
    return QJsonArray{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("approved_amount")},
                    {QStringLiteral("label"), QString(prefix + QStringLiteral("Nominal Disetujui"))},
                    {QStringLiteral("type"), QStringLiteral("currency")},
                    {QStringLiteral("default"), start.amount}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("approved_tenor_months")},
                    {QStringLiteral("label"), QString(prefix + QStringLiteral("Tenor Cicilan"))},
                    {QStringLiteral("type"), QStringLiteral("select")},
                    {QStringLiteral("default"), QString::number(start.tenor)},
                    {QStringLiteral("options"), tenorOptions()}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("approved_deduction_amount")},
                    {QStringLiteral("label"), QString(prefix + QStringLiteral("Cicilan / Bulan"))},
                    {QStringLiteral("type"), QStringLiteral("currency")},
                    {QStringLiteral("default"), start.deduction}},
    };
}

// Needs a row from requestRow, since the shorter list queries lack the phone, employee code and
// position. The result depends on the viewer: the same request can carry approval fields for a
// manager and none for its requester.
QJsonObject HelpdeskApi::detailJson(const HubAccount& account, const QVariantMap& row) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    const QString status = row.value(QStringLiteral("status")).toString();
    const QString type = row.value(QStringLiteral("request_type")).toString();
    QJsonObject data = summaryJson(row);
    data.insert(QStringLiteral("current_queue"), status);
    data.insert(QStringLiteral("queue_label"), queueLabel(status));
    const QString reason = row.value(QStringLiteral("rejected_reason")).toString();
    // Sent as null when there is no reason, so that a client can tell "not rejected" from a text.
    data.insert(QStringLiteral("rejected_reason"), reason.isEmpty() ? QJsonValue() : QJsonValue(reason));
    data.insert(QStringLiteral("employee_detail"),
                QJsonObject{
                    {QStringLiteral("name"), row.value(QStringLiteral("requester_name")).toString()},
                    {QStringLiteral("staff_no_induk"), row.value(QStringLiteral("employee_code")).toString()},
                    {QStringLiteral("position"), row.value(QStringLiteral("requester_position")).toString()},
                    {QStringLiteral("branch_name"), row.value(QStringLiteral("branch_name")).toString()},
                    {QStringLiteral("phone"), row.value(QStringLiteral("requester_phone")).toString()},
                });
    const QJsonObject detail = detailOf(row);
    // The detail object goes out under a key named for its type, and a few values are repeated at
    // the top level under common names. A kasbon's requested_amount is its total price. It gets no
    // requested_duration_months here; its months stay inside the detail.
    if (type == pitType) {
        data.insert(QStringLiteral("pit_detail"), detail);
        data.insert(QStringLiteral("requested_amount"), detail.value(QStringLiteral("requested_amount")));
        data.insert(QStringLiteral("requested_duration_months"), detail.value(QStringLiteral("tenor_months")));
    } else {
        data.insert(QStringLiteral("kasbon_product_detail"), detail);
        data.insert(QStringLiteral("product_name"), detail.value(QStringLiteral("product_name")));
        data.insert(QStringLiteral("requested_amount"), detail.value(QStringLiteral("total_price")));
    }

    QJsonArray attachments;
    for (const QVariantMap& file : m_context.db().rows(
             QStringLiteral(
                 "SELECT id, type_label, description, file_name FROM request_attachments WHERE request_id = ? "
                 "ORDER BY id"),
             {id})) {
        const QString fileName = file.value(QStringLiteral("file_name")).toString();
        attachments.append(QJsonObject{
            {QStringLiteral("id"), file.value(QStringLiteral("id")).toLongLong()},
            {QStringLiteral("url"),
             m_context.fileUrl(QStringLiteral("attachments"), file.value(QStringLiteral("id")).toLongLong())},
            {QStringLiteral("is_image"), UploadStore::isImage(fileName)},
            {QStringLiteral("type_label"), file.value(QStringLiteral("type_label")).toString()},
            {QStringLiteral("description"), file.value(QStringLiteral("description")).toString()},
            {QStringLiteral("file_name"), fileName},
        });
    }
    data.insert(QStringLiteral("attachments"), attachments);

    QJsonArray logs;
    for (const QVariantMap& entry : m_context.db().rows(
             QStringLiteral(
                 "SELECT action, actor_name, note, created_at FROM request_logs WHERE request_id = ? ORDER BY "
                 "id"),
             {id})) {
        // The column names of the query become the JSON keys, so renaming a column in the SELECT
        // changes what clients receive.
        logs.append(QJsonObject::fromVariantMap(entry));
    }
    data.insert(QStringLiteral("logs"), logs);

    // Approving and rejecting follow the same right, so one answer serves both flags.
    const bool decide = canDecide(account, row);
    data.insert(QStringLiteral("can_approve"), decide);
    data.insert(QStringLiteral("can_reject"), decide);
    if (decide) {
        data.insert(QStringLiteral("approval_fields"), approvalFields(row));
        // The client sends this text back as "action", and approveAs compares it with the stage
        // the request has reached by then.
        data.insert(QStringLiteral("approve_action"), status == waitingHrd ? approveHrdAction : approveManagerAction);
    } else {
        data.insert(QStringLiteral("approval_fields"), QJsonArray());
    }
    return data;
}

HubReply HelpdeskApi::detail(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QVariantMap row = requestRow(request.id(0));
    if (!canSee(account, row)) {
        return HubReply::error(404, QStringLiteral("Pengajuan tidak ditemukan."));
    }
    return HubReply::data(detailJson(account, row));
}

// The actor is kept as a name, not as an account id, so an entry goes on showing the name used at
// the time even if the account is renamed. approveAs, rejectAs and createRequest call this inside
// their transaction, so that the entry is kept together with the change it describes.
void HelpdeskApi::log(qint64 requestId, const QString& action, const QString& actor, const QString& note) const
{
    m_context.db().exec(
        QStringLiteral(
            "INSERT INTO request_logs (request_id, action, actor_name, note, created_at) VALUES (?, ?, ?, ?, ?)"),
        {requestId, action, actor, note, m_context.nowText()});
}

// Picks the recipients by the status in the row, so the row has to be read after the status was
// changed. With the old row, an approval by the manager would notify the manager again and not
// HRD.
void HelpdeskApi::notifyApprovers(const QVariantMap& row, const QString& title, const QString& message) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    QList<qint64> approvers;
    if (row.value(QStringLiteral("status")).toString() == waitingManager) {
        approvers.append(managerOf(row.value(QStringLiteral("requester_id")).toLongLong()));
    } else {
        for (const HubAccount& hrd : m_context.db().accountsWithRole(QStringLiteral("hrd"))) {
            approvers.append(hrd.id);
        }
    }
    for (const qint64 approver : approvers) {
        // managerOf gives 0 for a requester without a manager, and that is no account to notify.
        if (approver > 0) {
            addNotification(
                m_context, approver,
                {title, message, QStringLiteral("helpdesk"), QStringLiteral("request_need_approval"), id,
                 QStringLiteral("high"), QString(),
                 QJsonObject{{QStringLiteral("id"), id},
                             {QStringLiteral("ticket_no"), row.value(QStringLiteral("ticket_no")).toString()}}});
        }
    }
}

// Sent with normal priority, since it informs, whereas the approvers' notification asks for action
// and goes out as high. The source type tells the outcomes apart: approved by the manager, done or
// rejected.
void HelpdeskApi::notifyRequester(const QVariantMap& row, const QString& title, const QString& message,
                                  const QString& sourceType) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    addNotification(m_context, row.value(QStringLiteral("requester_id")).toLongLong(),
                    {title, message, QStringLiteral("helpdesk"), sourceType, id, QStringLiteral("normal"), QString(),
                     QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("ticket_no"), row.value(QStringLiteral("ticket_no")).toString()}}});
}

HubReply HelpdeskApi::approve(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    return approveAs(account, request.id(0), request.json());
}

// Takes the account as an argument and does not authenticate, so the caller must have established
// who is acting. Rights are checked first, then the stage, then the values; nothing is written
// until all of them pass.
HubReply HelpdeskApi::approveAs(const HubAccount& account, qint64 requestId, const QJsonObject& body)
{
    const QVariantMap row = requestRow(requestId);
    if (!canSee(account, row)) {
        return HubReply::error(404, QStringLiteral("Pengajuan tidak ditemukan."));
    }
    if (!canDecide(account, row)) {
        return HubReply::error(403, QStringLiteral("Anda tidak berwenang menyetujui pengajuan ini."));
    }
    const QString status = row.value(QStringLiteral("status")).toString();
    const QString expectedAction = status == waitingHrd ? approveHrdAction : approveManagerAction;
    // Guards against a form opened at an earlier stage. Example: a manager who also has the HRD
    // role approves a PIT and sends the same form again. The request now waits for HRD, where that
    // account may decide too, and without this test the repeat would count as the final approval.
    // A body without "action" skips the test.
    if (body.contains(QLatin1String("action")) && body.value(QLatin1String("action")).toString() != expectedAction) {
        return HubReply::validation(QStringLiteral("action"),
                                    QStringLiteral("Tahap approval sudah berubah. Muat ulang pengajuan."));
    }
    // A copy that the branches below change. It is written back whole, so keys not touched here,
    // such as the bank account or the reason, survive the update.
    QJsonObject detail = detailOf(row);
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    const QString type = row.value(QStringLiteral("request_type")).toString();
    const QString ticket = row.value(QStringLiteral("ticket_no")).toString();

    const std::optional<qint64> tenor = wholeNumber(body.value(QLatin1String("approved_tenor_months")));
    QList<QPair<QString, QString>> errors;
    // Both types need the tenor, so it is checked before they part. The error is collected and not
    // returned at once, so that a PIT can report its amount and deduction in the same answer.
    if (!tenor || *tenor < 1 || *tenor > 12) {
        errors.append({QStringLiteral("approved_tenor_months"), QStringLiteral("Tenor harus antara 1 dan 12 bulan.")});
    }

    if (type == kasbonType) {
        if (!errors.isEmpty()) {
            return HubReply::validation(errors);
        }
        const qint64 total = qint64(detail.value(QStringLiteral("total_price")).toDouble());
        // The approved tenor replaces the requested one, and the installment is recomputed from
        // the unchanged total so that the two keep matching.
        detail.insert(QStringLiteral("installment_months"), int(*tenor));
        detail.insert(QStringLiteral("installment_amount"), LoanTerms::kasbonInstallment(total, int(*tenor)));
        // Filled in whichever stage the approval came from; a kasbon whose requester has no
        // manager is decided by HRD and still has its decision recorded under this key.
        detail.insert(QStringLiteral("manager_approval"),
                      QJsonObject{{QStringLiteral("available"), true},
                                  {QStringLiteral("tenor_months"), int(*tenor)},
                                  {QStringLiteral("approved_by"), account.name},
                                  {QStringLiteral("approved_at"), m_context.nowText()}});
    } else {
        const PitTerms start = pitStart(status, detail);
        const qint64 ceiling = start.amount;
        const std::optional<qint64> amount = wholeNumber(body.value(QLatin1String("approved_amount")));
        if (!amount || *amount < 1) {
            // Put in front of a possible tenor error, so the messages keep the order of the form:
            // amount, tenor, deduction.
            errors.prepend({QStringLiteral("approved_amount"), QStringLiteral("Nominal disetujui wajib diisi.")});
        } else if (*amount > ceiling) {
            errors.prepend({QStringLiteral("approved_amount"),
                            QStringLiteral("Nominal disetujui tidak boleh melebihi %1.").arg(rupiah(ceiling))});
        }
        std::optional<qint64> deduction = wholeNumber(body.value(QLatin1String("approved_deduction_amount")));
        // Tests for the key, not for a readable value. A body without the key gets the deduction
        // worked out; one that sends it empty or as null gets the error below instead. When the
        // amount or tenor is unreadable there is nothing to compute from, and the deduction is
        // reported as missing too.
        if (!body.contains(QLatin1String("approved_deduction_amount")) && amount && tenor) {
            deduction = unnamedDeduction(start, *amount, int(*tenor));
        }
        if (!deduction || *deduction < 1) {
            errors.append(
                {QStringLiteral("approved_deduction_amount"), QStringLiteral("Cicilan per bulan wajib diisi.")});
        } else if (errors.isEmpty()) {
            // Reached with no errors so far, which means that amount and tenor are present and in
            // range. Both are dereferenced here, and the tenor divides.
            const auto [lowest, highest] = deductionRange(*amount, int(*tenor));
            if (*deduction < lowest || *deduction > highest) {
                errors.append({QStringLiteral("approved_deduction_amount"),
                               QStringLiteral("Cicilan per bulan harus antara %1 dan %2 untuk %3 selama %4 bulan.")
                                   .arg(rupiah(lowest), rupiah(highest), rupiah(*amount))
                                   .arg(*tenor)});
            }
        }
        if (!errors.isEmpty()) {
            return HubReply::validation(errors);
        }
        const QJsonObject decision{
            {QStringLiteral("available"), true},           {QStringLiteral("amount"), *amount},
            {QStringLiteral("tenor_months"), int(*tenor)}, {QStringLiteral("deduction_amount"), *deduction},
            {QStringLiteral("approved_by"), account.name}, {QStringLiteral("approved_at"), m_context.nowText()}};
        // The decisions have separate keys, so the final one by HRD leaves the manager's in place
        // and both can be shown afterwards.
        detail.insert(status == waitingHrd ? QStringLiteral("hrd_final") : QStringLiteral("manager_approval"),
                      decision);
    }

    // A PIT approved by the manager moves on to HRD, and one approved by HRD is done. A kasbon is
    // done after its first approval, whoever gave it.
    const bool final = status == waitingHrd || type == kasbonType;
    const QString next = final ? done : waitingHrd;
    const QString note = body.value(QLatin1String("note")).toString().trimmed();
    // The new status and its log entry belong together, so both are written before the one commit.
    // The notifications follow after it, so they speak of a decision that is already stored.
    HubDatabase::Transaction transaction(m_context.db());
    m_context.db().exec(
        QStringLiteral("UPDATE helpdesk_requests SET status = ?, detail = ?, updated_at = ? WHERE id = ?"),
        {next, QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), m_context.nowText(), id});
    log(id, status == waitingHrd ? QStringLiteral("Final HRD") : QStringLiteral("Disetujui Area Manager"), account.name,
        note);
    transaction.commit();

    // Read again because the old row still holds the former status and detail, while
    // notifyApprovers and the answer depend on the new ones.
    QVariantMap updated = requestRow(id);
    if (final) {
        notifyRequester(
            updated, QStringLiteral("Pengajuan Selesai"),
            type == pitType
                ? QStringLiteral("Pengajuan %1 telah disetujui HRD. Dana akan dikirim ke rekening Anda.").arg(ticket)
                : QStringLiteral("Pengajuan %1 telah disetujui.").arg(ticket),
            QStringLiteral("request_done"));
    } else {
        notifyRequester(updated, QStringLiteral("Pengajuan Disetujui Area Manager"),
                        QStringLiteral("Pengajuan %1 disetujui Area Manager dan menunggu final HRD.").arg(ticket),
                        QStringLiteral("request_approved"));
        notifyApprovers(updated, QStringLiteral("Pengajuan Menunggu Final HRD"),
                        QStringLiteral("Pengajuan %1 dari %2 menunggu final HRD.")
                            .arg(ticket, updated.value(QStringLiteral("requester_name")).toString()));
    }
    // The rights are worked out afresh for the new stage. A manager with the HRD role who has just
    // approved someone's PIT therefore gets can_approve true again, now with the final fields.
    return HubReply::data(detailJson(account, updated),
                          {{QStringLiteral("message"), QStringLiteral("Pengajuan berhasil disetujui.")}});
}

// A body without a note gives empty text here, which rejectAs refuses.
HubReply HelpdeskApi::reject(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    return rejectAs(account, request.id(0), request.json().value(QLatin1String("note")).toString());
}

// Works at either stage and ends the request at once. The detail is not touched, so a manager's
// approval stays readable when HRD rejects afterwards. Like approveAs, it expects an account that
// is already authenticated.
HubReply HelpdeskApi::rejectAs(const HubAccount& account, qint64 requestId, const QString& reason)
{
    const QVariantMap row = requestRow(requestId);
    if (!canSee(account, row)) {
        return HubReply::error(404, QStringLiteral("Pengajuan tidak ditemukan."));
    }
    if (!canDecide(account, row)) {
        return HubReply::error(403, QStringLiteral("Anda tidak berwenang menolak pengajuan ini."));
    }
    const QString note = reason.trimmed();
    // The reason is mandatory because the requester gets to read it, in the notification and as
    // rejected_reason. Text made of spaces counts as empty after trimming.
    if (note.isEmpty()) {
        return HubReply::validation(QStringLiteral("note"), QStringLiteral("Alasan penolakan wajib diisi."));
    }
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    HubDatabase::Transaction transaction(m_context.db());
    m_context.db().exec(
        QStringLiteral("UPDATE helpdesk_requests SET status = ?, rejected_reason = ?, updated_at = ? WHERE id = ?"),
        {rejected, note, m_context.nowText(), id});
    log(id, QStringLiteral("Ditolak"), account.name, note);
    transaction.commit();
    // Read again so that the answer shows the rejected status and the reason, and no longer offers
    // a decision.
    QVariantMap updated = requestRow(id);
    notifyRequester(updated, QStringLiteral("Pengajuan Ditolak"),
                    QStringLiteral("Pengajuan %1 ditolak oleh %2. Alasan: %3")
                        .arg(updated.value(QStringLiteral("ticket_no")).toString(), account.name, note),
                    QStringLiteral("request_rejected"));
    return HubReply::data(detailJson(account, updated),
                          {{QStringLiteral("message"), QStringLiteral("Pengajuan berhasil ditolak.")}});
}

HubReply HelpdeskApi::products(const HubRequest& request)
{
    // The returned account is not needed, as the list is the same for everyone who is logged in.
    m_context.authenticate(request);
    QJsonArray list;
    for (const QVariantMap& row : m_context.db().rows(
             QStringLiteral("SELECT id, item_name, brand, item_code, price FROM kasbon_products ORDER BY id"))) {
        QJsonObject product = QJsonObject::fromVariantMap(row);
        // Gives "brand - item (code)". The three texts go into one arg call, which replaces the
        // places in a single pass; with chained calls, a "%2" inside a brand name would be taken
        // for a place to fill.
        product.insert(QStringLiteral("label"), QStringLiteral("%1 - %2 (%3)")
                                                    .arg(row.value(QStringLiteral("brand")).toString(),
                                                         row.value(QStringLiteral("item_name")).toString(),
                                                         row.value(QStringLiteral("item_code")).toString()));
        list.append(product);
    }
    return HubReply::data(list);
}

// The shared start of both submissions. Failures are thrown as refusals, so the callers go on with
// a complete account, form and branch.
HelpdeskApi::Submission HelpdeskApi::readSubmission(const HubRequest& request) const
{
    HubAccount account = m_context.authenticate(request);
    std::optional<MultipartForm> form = parseMultipart(request.http().value("Content-Type"), request.http().body());
    if (!form) {
        throw HubRefusal{HubReply::error(400, QStringLiteral("Format formulir tidak valid."))};
    }
    const std::optional<QVariantMap> staff =
        m_context.db().row(QStringLiteral("SELECT branch_name FROM staff_profiles WHERE account_id = ?"), {account.id});
    // The branch stored with a request comes from the staff profile, and so does the manager who
    // is to decide, so an account without a profile cannot submit.
    if (!staff) {
        throw HubRefusal{HubReply::error(403, QStringLiteral("Profil staff belum terhubung. Hubungi HRD."))};
    }
    return {std::move(account), std::move(*form), staff->value(QStringLiteral("branch_name")).toString()};
}

// Gathers the errors of all fields before answering, so the user can correct the form in one go.
HubReply HelpdeskApi::createPit(const HubRequest& request)
{
    const Submission submission = readSubmission(request);
    const HubAccount& account = submission.account;
    // The file pointers taken from the form below point into the submission, so it has to stay
    // alive until createRequest has stored the files.
    const MultipartForm* form = &submission.form;
    const QString bank = form->fields.value(QStringLiteral("bank_name")).trimmed();
    const QString accountNumber = form->fields.value(QStringLiteral("account_number")).trimmed();
    const std::optional<qint64> amount = wholeNumber(form->fields.value(QStringLiteral("requested_amount")));
    const std::optional<qint64> months = wholeNumber(form->fields.value(QStringLiteral("requested_duration_months")));
    const QString reason = form->fields.value(QStringLiteral("pit_reason")).trimmed();
    const QString guarantee = form->fields.value(QStringLiteral("guarantee")).trimmed();

    QList<QPair<QString, QString>> errors;
    if (bank.isEmpty()) {
        errors.append({QStringLiteral("bank_name"), QStringLiteral("Nama bank wajib diisi.")});
    }
    // The account number is matched and kept as text, so leading zeros survive: "00123" is a valid
    // number of five digits and stays "00123".
    static const QRegularExpression digits(QStringLiteral("^[0-9]{5,20}$"));
    if (!digits.match(accountNumber).hasMatch()) {
        errors.append({QStringLiteral("account_number"), QStringLiteral("Nomor rekening harus 5 sampai 20 digit.")});
    }
    if (!amount || *amount < minimumPitAmount || *amount > maximumPitAmount) {
        errors.append(
            {QStringLiteral("requested_amount"), QStringLiteral("Jumlah pinjaman harus antara %1 dan %2.")
                                                     .arg(rupiah(minimumPitAmount), rupiah(maximumPitAmount))});
    }
    if (!months || *months < 1 || *months > 12) {
        errors.append(
            {QStringLiteral("requested_duration_months"), QStringLiteral("Tenor harus antara 1 dan 12 bulan.")});
    }
    if (reason.isEmpty()) {
        errors.append({QStringLiteral("pit_reason"), QStringLiteral("Alasan pengajuan wajib diisi.")});
    }
    // The form names its files with brackets, while errors are reported with a dot:
    // application_files[0] is answered as application_files.0.
    const MultipartFile* ownership = form->file(QStringLiteral("application_files[0]"));
    const MultipartFile* guaranteePhoto = form->file(QStringLiteral("application_files[1]"));
    // An amount that could not be read asks for no documents; its own error is reported instead.
    const bool needsDocuments = amount && *amount >= guaranteeThreshold;
    if (needsDocuments && !ownership) {
        errors.append({QStringLiteral("application_files.0"),
                       QStringLiteral("Dokumen kepemilikan wajib dilampirkan untuk pinjaman mulai Rp 10.000.000.")});
    }
    if (needsDocuments && !guaranteePhoto) {
        errors.append({QStringLiteral("application_files.1"),
                       QStringLiteral("Foto jaminan wajib dilampirkan untuk pinjaman mulai Rp 10.000.000.")});
    }
    if (needsDocuments && guarantee.isEmpty()) {
        errors.append(
            {QStringLiteral("guarantee"), QStringLiteral("Jaminan wajib diisi untuk pinjaman mulai Rp 10.000.000.")});
    }
    // Below the threshold the files are optional, but one that was sent is checked all the same,
    // because it will be stored.
    for (const auto& [file, field] : {std::pair{ownership, QStringLiteral("application_files.0")},
                                      std::pair{guaranteePhoto, QStringLiteral("application_files.1")}}) {
        if (file) {
            if (const QString problem = UploadStore::problem(*file, false); !problem.isEmpty()) {
                errors.append({field, problem});
            }
        }
    }
    if (!errors.isEmpty()) {
        return HubReply::validation(errors);
    }

    // The empty error list is what allows the amount and months to be dereferenced here.
    const QJsonObject detail = pitDetail(bank, accountNumber, *amount, int(*months), reason, guarantee);
    AttachmentList files;
    if (ownership) {
        files.append({ownership, QStringLiteral("Dokumen Kepemilikan")});
    }
    if (guaranteePhoto) {
        files.append({guaranteePhoto, QStringLiteral("Foto Jaminan")});
    }
    return createRequest(account, pitType, submission.branch, detail, files);
}

// Writes the keys that pitStart reads back later, requested_amount and tenor_months, and marks
// both decisions as not yet made. The fee and deduction describe the request as submitted; an
// approval records its own figures under its decision and does not overwrite these.
QJsonObject HelpdeskApi::pitDetail(const QString& bank, const QString& accountNumber, qint64 amount, int months,
                                   const QString& reason, const QString& guarantee)
{
    return QJsonObject{
        {QStringLiteral("bank_name"), bank},
        {QStringLiteral("account_number"), accountNumber},
        {QStringLiteral("requested_amount"), amount},
        {QStringLiteral("tenor_months"), months},
        {QStringLiteral("admin_fee"), LoanTerms::pitAdminFee(amount, months)},
        {QStringLiteral("deduction_amount"), LoanTerms::pitInstallment(amount, months)},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("guarantee"), guarantee.isEmpty() ? QJsonValue() : QJsonValue(guarantee)},
        {QStringLiteral("manager_approval"), QJsonObject{{QStringLiteral("available"), false}}},
        {QStringLiteral("hrd_final"), QJsonObject{{QStringLiteral("available"), false}}},
    };
}

// Copies name, brand, code and price out of the product, so later changes to the catalogue do not
// alter a request already made. It has no hrd_final entry, since a kasbon takes a single approval.
QJsonObject HelpdeskApi::kasbonDetail(const QVariantMap& product, qint64 qty, int months, const QString& description)
{
    const qint64 price = product.value(QStringLiteral("price")).toLongLong();
    // Example: 3 pieces at 150000 make 450000. approveAs computes the installment from this stored
    // total and does not look up the price again.
    const qint64 total = price * qty;
    return QJsonObject{
        {QStringLiteral("product_id"), product.value(QStringLiteral("id")).toLongLong()},
        {QStringLiteral("product_name"), product.value(QStringLiteral("item_name")).toString()},
        {QStringLiteral("brand"), product.value(QStringLiteral("brand")).toString()},
        {QStringLiteral("item_code"), product.value(QStringLiteral("item_code")).toString()},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("unit_price"), price},
        {QStringLiteral("total_price"), total},
        {QStringLiteral("installment_months"), months},
        {QStringLiteral("installment_amount"), LoanTerms::kasbonInstallment(total, months)},
        {QStringLiteral("description"), description.isEmpty() ? QJsonValue() : QJsonValue(description)},
        {QStringLiteral("manager_approval"), QJsonObject{{QStringLiteral("available"), false}}},
    };
}

// Expects validated input. Files are written first, then the rows in one transaction, then the
// notifications go out; a failure in one of the first two steps takes the files back.
HubReply HelpdeskApi::createRequest(const HubAccount& account, const QString& type, const QString& branch,
                                    const QJsonObject& detail, const AttachmentList& files)
{
    if (managerOf(account.id) == 0 && !hasOtherHrd(account)) {
        // Nobody but the requester could decide it: refused before anything of it is kept.
        return HubReply::error(
            422, QStringLiteral("Pengajuan belum dapat diproses: tidak ada Area Manager atau HRD lain yang dapat "
                                "menyetujuinya. Hubungi HRD pusat."));
    }
    const QString directory = QDir(m_context.filesDirectory()).filePath(QStringLiteral("attachments"));
    // Runs parallel to files: stored[i] is the name on disk of files[i], which the attachment rows
    // below depend on.
    QStringList stored;
    // Captures by reference, so at the time of the call it sees the names stored by then,
    // including those added after this line.
    const auto removeStored = [&] {
        for (const QString& name : std::as_const(stored)) {
            QFile::remove(QDir(directory).filePath(name));
        }
    };
    for (const auto& [file, label] : files) {
        // Stored before the database is touched, so no row can come to name a file that was never
        // written. If the second of two files fails, the first is removed again before the answer.
        const QString name = UploadStore::store(directory, *file);
        if (name.isEmpty()) {
            removeStored();
            return HubReply::error(500, QStringLiteral("File gagal disimpan. Silakan coba lagi."));
        }
        stored.append(name);
    }
    // Declared outside the try block because the answer and the notification need both after the
    // commit.
    qint64 id = 0;
    QString ticket;
    try {
        const QString now = m_context.nowText();
        HubDatabase::Transaction transaction(m_context.db());
        id = m_context.db().insert(
            QStringLiteral("INSERT INTO helpdesk_requests (request_type, requester_id, branch_name, status, "
                           "submitted_at, updated_at, detail) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {type, account.id, branch, managerOf(account.id) > 0 ? waitingManager : waitingHrd, now, now,
             QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact))});
        // The ticket contains the row's id, so the row is inserted first and gets its number by an
        // update in the same transaction. The id is padded to four digits: 42 ends in "0042", and
        // 12345 keeps its five digits.
        ticket = QStringLiteral("%1-%2-%3")
                     .arg(type == pitType ? QStringLiteral("PIT") : QStringLiteral("KSB"),
                          m_context.clock().now().toString(QStringLiteral("yyyyMM")))
                     .arg(id, 4, 10, QLatin1Char('0'));
        m_context.db().exec(QStringLiteral("UPDATE helpdesk_requests SET ticket_no = ? WHERE id = ?"), {ticket, id});
        for (qsizetype i = 0; i < files.size(); ++i) {
            m_context.db().exec(QStringLiteral("INSERT INTO request_attachments (request_id, type_label, description, "
                                               "file_name, stored_name, content_type) VALUES (?, ?, ?, ?, ?, ?)"),
                                {id, files[i].second, QString(), files[i].first->fileName, stored[i],
                                 QString::fromLatin1(UploadStore::contentTypeOf(files[i].first->fileName))});
        }
        log(id, QStringLiteral("Diajukan"), account.name, QString());
        transaction.commit();
    } catch (...) {
        // Nothing of the request stays, not even its files.
        removeStored();
        // Passed on, so that the failure still reaches the caller once the files are gone.
        throw;
    }

    // After the try block on purpose: the request is committed by now, and an error while reading
    // it back or notifying must not delete files that its rows refer to.
    const QVariantMap row = requestRow(id);
    notifyApprovers(row, QStringLiteral("Pengajuan Baru Menunggu Approval"),
                    QStringLiteral("%1 %2 dari %3 menunggu approval Anda.").arg(typeLabel(type), ticket, account.name));
    return HubReply::data(detailJson(account, row),
                          {{QStringLiteral("message"), QStringLiteral("Pengajuan berhasil dikirim.")}});
}

// Reads the product id, quantity and months; the price is taken from the catalogue and never from
// the form.
HubReply HelpdeskApi::createKasbon(const HubRequest& request)
{
    const Submission submission = readSubmission(request);
    const HubAccount& account = submission.account;
    const MultipartForm* form = &submission.form;
    const std::optional<qint64> productId = wholeNumber(form->fields.value(QStringLiteral("kasbon_product_master_id")));
    const std::optional<qint64> qty = wholeNumber(form->fields.value(QStringLiteral("qty")));
    const std::optional<qint64> months = wholeNumber(form->fields.value(QStringLiteral("installment_months")));
    const QString description = form->fields.value(QStringLiteral("description")).trimmed();
    // An unreadable id skips the query. It then gets the same message as an id that matches no
    // product.
    const std::optional<QVariantMap> product =
        productId ? m_context.db().row(QStringLiteral("SELECT * FROM kasbon_products WHERE id = ?"), {*productId})
                  : std::nullopt;
    QList<QPair<QString, QString>> errors;
    if (!product) {
        errors.append({QStringLiteral("kasbon_product_master_id"), QStringLiteral("Pilih produk kasbon.")});
    }
    if (!qty || *qty < 1 || *qty > 9999) {
        errors.append({QStringLiteral("qty"), QStringLiteral("Jumlah barang harus antara 1 dan 9999.")});
    }
    if (!months || *months < 1 || *months > 12) {
        errors.append(
            {QStringLiteral("installment_months"), QStringLiteral("Lama angsuran harus antara 1 dan 12 bulan.")});
    }
    const MultipartFile* photo = form->file(QStringLiteral("photo_product"));
    // The photo is optional, so a missing one is no error, but one that was sent has to pass the
    // check.
    if (photo) {
        // The form offers a scan as PDF too, so the product "photo" may be one.
        if (const QString problem = UploadStore::problem(*photo, false); !problem.isEmpty()) {
            errors.append({QStringLiteral("photo_product"), problem});
        }
    }
    if (!errors.isEmpty()) {
        return HubReply::validation(errors);
    }
    const QJsonObject detail = kasbonDetail(*product, *qty, int(*months), description);
    AttachmentList files;
    if (photo) {
        files.append({photo, QStringLiteral("Foto Produk")});
    }
    return createRequest(account, kasbonType, submission.branch, detail, files);
}

// Asks for no login: the last part of the path must verify for exactly this id, so the link itself
// gives access. A link made for attachment 7 does not open attachment 8, because the id is part of
// the verified text.
HubReply HelpdeskApi::attachment(const HubRequest& request)
{
    const qint64 id = request.id(0);
    if (!m_context.verify("attachments/" + QByteArray::number(id), request.capture(1).toLatin1())) {
        return HubReply::error(404, QStringLiteral("File tidak ditemukan."));
    }
    const std::optional<QVariantMap> row = m_context.db().row(
        QStringLiteral("SELECT stored_name, content_type FROM request_attachments WHERE id = ?"), {id});
    if (!row) {
        return HubReply::error(404, QStringLiteral("File tidak ditemukan."));
    }
    // The folder is the one createRequest stores into. Of the stored name just the last part is
    // used, so "a/b.jpg" would be looked up as "b.jpg" and the path cannot lead out of the folder.
    QFile file(QDir(QDir(m_context.filesDirectory()).filePath(QStringLiteral("attachments")))
                   .filePath(QFileInfo(row->value(QStringLiteral("stored_name")).toString()).fileName()));
    // A row whose file is gone from the disk is answered like an unknown attachment.
    if (!file.open(QIODevice::ReadOnly)) {
        return HubReply::error(404, QStringLiteral("File tidak ditemukan."));
    }
    // The file is read into memory as a whole. Its content type was worked out from the original
    // file name when the request was created.
    return HubReply::file(file.readAll(), row->value(QStringLiteral("content_type")).toByteArray());
}
