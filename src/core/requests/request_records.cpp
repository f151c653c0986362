/*
 * Turns the hub's JSON for requests and the academy into records ready to show, with labels,
 * formatted amounts and tones already filled in. RequestDetail::fromData() does the largest part:
 * it builds the summary, lets request_type choose between the PIT and the kasbon sections, then
 * adds attachments, history and the approval form. Both section builders start with the same
 * employee section and prefer a nested detail object over the request's own members. The functions
 * keep no state between calls apart from the constant list of filters.
 */
#include "requests/request_records.h"

#include "academy/academy_text.h"
#include "json_reader.h"
#include "requests/request_text.h"
#include "rupiah.h"
#include "whole_number.h"

#include <QJsonArray>

namespace RequestRecords {

using RequestText::cleanText;
using RequestText::formatDateTime;
using RequestText::formatMonths;

namespace {

// Accepts a count sent as a number or as text; what does not read as a whole number counts as 0.
qint64 count(const QJsonValue& value)
{
    // toInteger() gives 0 for a number with a fraction, so the comparison keeps 2.5 from being
    // returned as 0 here and passes it on to the text parse.
    if (value.isDouble() && value.toDouble() == double(value.toInteger())) {
        return value.toInteger();
    }
    return parseWholeNumber(Json::text(value, QStringLiteral("0"))).value_or(0);
}

// The member of the section object when it is there and not null, else the request's own member.
QJsonValue either(const QJsonObject& section, const char* member, const QJsonObject& data, const char* fallback)
{
    const QJsonValue value = section.value(QLatin1String(member));
    // The caller gives both names because they can differ: the employee's "name" falls back to the
    // request's "requester_name", while "phone" is called the same in both.
    return Json::isMissing(value) ? data.value(QLatin1String(fallback)) : value;
}

DetailSection employeeSection(const QJsonObject& data)
{
    const QJsonObject employee = Json::object(data.value(QLatin1String("employee_detail")));
    return {QStringLiteral("Data Karyawan"),
            Icon::badge,
            {
                {QStringLiteral("Nama"), cleanText(either(employee, "name", data, "requester_name"))},
                {QStringLiteral("No. Induk"), cleanText(either(employee, "staff_no_induk", data, "staff_no_induk"))},
                {QStringLiteral("Posisi"), cleanText(either(employee, "position", data, "position"))},
                {QStringLiteral("Cabang"), cleanText(either(employee, "branch_name", data, "branch_name"))},
                {QStringLiteral("No. HP"), cleanText(either(employee, "phone", data, "phone"))},
            }};
}

// The manager's or HRD's decision, shown only when the hub says it is available.
std::optional<DetailSection> decisionSection(const QJsonObject& decision, const QString& title, Icon icon,
                                             const QString& amountLabel)
{
    // The flag alone decides: without it the section is left out even when the decision carries an
    // amount.
    if (!Json::isTrue(decision.value(QLatin1String("available")))) {
        return std::nullopt;
    }
    return DetailSection{
        title,
        icon,
        {
            {amountLabel, Rupiah::format(decision.value(QLatin1String("amount")))},
            {QStringLiteral("Tenor Cicilan"), formatMonths(decision.value(QLatin1String("tenor_months")))},
            {QStringLiteral("Cicilan / Bulan"), Rupiah::format(decision.value(QLatin1String("deduction_amount")))},
        }};
}

// Every PIT request gets the employee, account and request sections, in this order. The two
// decisions follow, each on its own flag, so the HRD section can appear without the manager's.
QList<DetailSection> pitSections(const QJsonObject& data)
{
    const QJsonObject pit = Json::object(data.value(QLatin1String("pit_detail")));
    QList<DetailSection> sections{
        employeeSection(data),
        {QStringLiteral("Rekening Pencairan"),
         Icon::bank,
         {
             {QStringLiteral("Bank"), cleanText(either(pit, "bank_name", data, "bank_name"))},
             {QStringLiteral("No. Rekening"), cleanText(either(pit, "account_number", data, "account_number"))},
         }},
        {QStringLiteral("Rincian PIT"),
         Icon::payments,
         {
             {QStringLiteral("Jumlah Diajukan"),
              Rupiah::format(either(pit, "requested_amount", data, "requested_amount"))},
             {QStringLiteral("Tenor Cicilan"),
              formatMonths(either(pit, "tenor_months", data, "requested_duration_months"))},
             {QStringLiteral("Cicilan / Bulan"),
              Rupiah::format(either(pit, "deduction_amount", data, "deduction_amount"))},
             {QStringLiteral("Alasan Pengajuan"), cleanText(either(pit, "reason", data, "pit_reason"))},
             {QStringLiteral("Jaminan"),
              cleanText(either(pit, "guarantee", data, "guarantee"), QStringLiteral("Tidak ada"))},
         }},
    };
    // The decisions are read from pit_detail alone; unlike the rows above, they have no fallback
    // in the request itself.
    if (auto manager = decisionSection(Json::object(pit.value(QLatin1String("manager_approval"))),
                                       QStringLiteral("Approval Manager Area"), Icon::verified,
                                       QStringLiteral("Nominal Disetujui"))) {
        sections.append(*manager);
    }
    if (auto hrd =
            decisionSection(Json::object(pit.value(QLatin1String("hrd_final"))),
                            QStringLiteral("Final HRD / Kirim Uang"), Icon::send, QStringLiteral("Nominal Dikirim"))) {
        sections.append(*hrd);
    }
    return sections;
}

// Brand, item code, quantity and unit price come from kasbon_product_detail alone. The other
// product rows fall back to the request's members, some under another name: "total_price" to
// "requested_amount", for example, and "installment_amount" to "deduction_amount".
QList<DetailSection> kasbonSections(const QJsonObject& data)
{
    const QJsonObject kasbon = Json::object(data.value(QLatin1String("kasbon_product_detail")));
    const auto member = [&kasbon](const char* name) { return kasbon.value(QLatin1String(name)); };
    DetailSection product{
        QStringLiteral("Detail Kasbon Product"),
        Icon::inventory,
        {
            {QStringLiteral("Brand"), cleanText(member("brand"))},
            {QStringLiteral("Kode Barang"), cleanText(member("item_code"))},
            {QStringLiteral("Produk"), cleanText(either(kasbon, "product_name", data, "product_name"))},
            {QStringLiteral("Qty"), cleanText(member("qty"))},
            {QStringLiteral("Harga Satuan"), Rupiah::format(member("unit_price"))},
            {QStringLiteral("Total Harga"), Rupiah::format(either(kasbon, "total_price", data, "requested_amount"))},
            {QStringLiteral("Lama Angsuran"),
             formatMonths(either(kasbon, "installment_months", data, "requested_duration_months"))},
            {QStringLiteral("Angsuran / Bulan"),
             Rupiah::format(either(kasbon, "installment_amount", data, "deduction_amount"))},
        }};
    // The empty fallback lets a missing note be told from a real one, so that its row can be left
    // out instead of showing a placeholder.
    const QString note = cleanText(either(kasbon, "description", data, "details"), QString());
    if (!note.isEmpty()) {
        product.rows.append({QStringLiteral("Catatan"), note});
    }
    return {employeeSection(data), product};
}

} // namespace

const QList<StatusFilter>& statusFilters()
{
    // Built once, at the first call; the returned reference stays valid for later callers, who all
    // share this list.
    static const QList<StatusFilter> filters{
        {QStringLiteral("all"), QStringLiteral("Semua")},
        {QStringLiteral("active"), QStringLiteral("Aktif")},
        {QStringLiteral("done"), QStringLiteral("Selesai")},
        {QStringLiteral("rejected"), QStringLiteral("Ditolak")},
    };
    return filters;
}

// Compares the hub's raw status key, not its label. Any status other than these two, a missing one
// included, counts as still open and gets the warning tone.
Tone statusTone(const QJsonValue& status)
{
    const QString key = Json::text(status, QString());
    if (key == QLatin1String("done")) {
        return Tone::success;
    }
    if (key == QLatin1String("rejected")) {
        return Tone::danger;
    }
    return Tone::warning;
}

RequestCard RequestCard::fromItem(const QJsonObject& item, bool needsAction)
{
    RequestCard card;
    // An id that is not a whole number leaves card.id at its default, and the rest of the card is
    // still filled.
    if (const auto id = parseWholeNumber(Json::text(item.value(QLatin1String("id")), QString()))) {
        card.id = *id;
    }
    card.title = Json::text(item.value(QLatin1String("type_label")), QStringLiteral("-"));
    card.ticket = Json::text(item.value(QLatin1String("ticket_no")));
    const QJsonValue label = item.value(QLatin1String("status_label"));
    // The raw status stands in when the hub sends no label. The tone below is taken from the raw
    // status in either case, so the wording of a label cannot change it.
    card.status = Json::text(Json::isMissing(label) ? item.value(QLatin1String("status")) : label, QStringLiteral("-"));
    card.branch = Json::text(item.value(QLatin1String("branch_name")), QString());
    card.requester = Json::text(item.value(QLatin1String("requester_name")), QString());
    // A card that waits for the user's action is a warning whatever its status, even "done" or
    // "rejected".
    card.tone = needsAction ? Tone::warning : statusTone(item.value(QLatin1String("status")));
    return card;
}

AcademyActivity AcademyActivity::fromAcademy(const QJsonObject& academy)
{
    AcademyActivity activity;
    // Sets only the flag: the counts and the session below are read whatever it says, so whoever
    // shows this has to look at shown first.
    activity.shown =
        Json::isTrue(Json::object(academy.value(QLatin1String("capabilities"))).value(QLatin1String("has_academy")));
    const QJsonObject summary = Json::object(academy.value(QLatin1String("summary")));
    activity.activeTrainings = count(summary.value(QLatin1String("active_training_count")));
    activity.pendingTasks = count(summary.value(QLatin1String("pending_task_count")));
    activity.todaySessions = count(summary.value(QLatin1String("today_session_count")));
    const QList<QJsonObject> upcoming = Json::mapList(academy.value(QLatin1String("upcoming_sessions")));
    // Takes the first session in the hub's order, without comparing dates. With no session,
    // hasUpcoming and both upcoming texts keep their defaults.
    if (!upcoming.isEmpty()) {
        const QJsonObject& first = upcoming.first();
        activity.hasUpcoming = true;
        activity.upcomingTitle =
            Json::text(first.value(QLatin1String("training_title")), QStringLiteral("Jadwal Academy"));
        activity.upcomingLine = AcademyText::date(first.value(QLatin1String("session_date"))) + QStringLiteral(" • ") +
                                AcademyText::classTimeLabel(first.value(QLatin1String("start_time")));
    }
    return activity;
}

RequestDetail RequestDetail::fromData(const QJsonObject& data)
{
    RequestDetail detail;
    // Captures data by reference, as the lambda below does with this one; neither may outlive this
    // call.
    const auto member = [&data](const char* name) { return data.value(QLatin1String(name)); };
    detail.title = Json::text(member("type_label"), QStringLiteral("-"));
    detail.ticket = Json::text(member("ticket_no"));
    // Hides the namespace's either() within this function: both names are looked up in the request
    // itself, with no section object involved.
    const auto either = [&member](const char* first, const char* second) {
        const QJsonValue value = member(first);
        return Json::isMissing(value) ? member(second) : value;
    };
    detail.summary = {
        {QStringLiteral("Status"), Json::text(either("status_label", "status"), QStringLiteral("-"))},
        {QStringLiteral("Queue"), Json::text(either("queue_label", "current_queue"), QStringLiteral("-"))},
        {QStringLiteral("Cabang"), Json::text(member("branch_name"), QStringLiteral("-"))},
        {QStringLiteral("Requester"), Json::text(member("requester_name"), QStringLiteral("-"))},
    };
    // The date row is left out when there is no submission time, while the four rows above are
    // always there and show "-" instead.
    if (!Json::text(member("submitted_at"), QString()).isEmpty()) {
        detail.summary.append({QStringLiteral("Tanggal"), formatDateTime(member("submitted_at"))});
    }
    const QString type = Json::text(member("request_type"), QString());
    // The PIT and kasbon types have sections of their own, which already show the product and the
    // details. Other types get these members as summary rows, each only when it has text: a
    // request with just "issues" and "details" gains "Kebutuhan" and then "Detail".
    if (type != QLatin1String("pit") && type != QLatin1String("kasbon_product")) {
        const std::pair<const char*, QString> generic[] = {
            {"issues", QStringLiteral("Kebutuhan")},
            {"quantity_text", QStringLiteral("Quantity")},
            {"product_name", QStringLiteral("Produk")},
            {"details", QStringLiteral("Detail")},
        };
        for (const auto& [name, label] : generic) {
            const QString value = Json::text(member(name), QString());
            if (!value.isEmpty()) {
                detail.summary.append({label, value});
            }
        }
    }
    // Depends on the text alone, not on the status, and applies to every request type.
    if (const QString reason = Json::text(member("rejected_reason"), QString()); !reason.isEmpty()) {
        detail.summary.append({QStringLiteral("Alasan Reject"), reason});
    }
    // Other types keep the default sections; what they have to show is already in the summary.
    if (type == QLatin1String("pit")) {
        detail.sections = pitSections(data);
    } else if (type == QLatin1String("kasbon_product")) {
        detail.sections = kasbonSections(data);
    }

    for (const QJsonObject& attachment : Json::mapList(member("attachments"))) {
        AttachmentRecord record;
        record.url = Json::text(attachment.value(QLatin1String("url")), QString());
        // Without a URL there is nothing to load, so such an attachment is not marked as an image
        // even when the hub says it is one.
        record.isImage = Json::isTrue(attachment.value(QLatin1String("is_image"))) && !record.url.isEmpty();
        record.title = Json::text(attachment.value(QLatin1String("type_label")), QStringLiteral("Attachment"));
        record.caption = Json::text(attachment.value(QLatin1String("description")), QString());
        // The file name stands in for a missing description; the caption stays empty when both are
        // missing.
        if (record.caption.isEmpty()) {
            record.caption = Json::text(attachment.value(QLatin1String("file_name")), QString());
        }
        detail.attachments.append(record);
    }
    for (const QJsonObject& log : Json::mapList(member("logs"))) {
        const QJsonValue at = log.value(QLatin1String("created_at"));
        // A blank time becomes an empty text here and does not reach formatDateTime(). Entries
        // keep the order in which the hub's list gives them.
        detail.history.append({Json::text(log.value(QLatin1String("action")), QStringLiteral("-")),
                               Json::text(log.value(QLatin1String("actor_name")), QStringLiteral("-")),
                               Json::text(log.value(QLatin1String("note")), QString()),
                               Json::text(at, QString()).trimmed().isEmpty() ? QString() : formatDateTime(at)});
    }
    detail.canApprove = Json::isTrue(member("can_approve"));
    detail.canReject = Json::isTrue(member("can_reject"));
    // The form is read whatever can_approve says. Its asks() tells only whether there are fields
    // to fill in, so canApprove has to be checked separately before approving is offered.
    detail.approval = Approval::Form::from(member("approval_fields"), member("approve_action"));
    return detail;
}

} // namespace RequestRecords
