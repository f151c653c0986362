/*
 * Turns the typed contents of the PIT and product kasbon forms into figures, field problems and
 * values to send. Every PIT step reads the amount from its text through Rupiah::digits, so the
 * figures shown, the checks and the submission agree on one number. That number is compared with
 * guaranteeDocumentsFrom in each of them, and the comparisons must stay alike. Building a
 * submission checks nothing itself, so the field and document checks belong before it.
 */
#include "forms/form_rules.h"

#include "forms/loan_terms.h"
#include "json_reader.h"
#include "rupiah.h"

#include <algorithm>

namespace FormRules {

QString requiredText(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Field ini wajib diisi.") : QString();
}

QList<std::pair<QString, QString>> profileRows(const std::optional<QJsonObject>& profile)
{
    // A missing profile is read as an empty object, so the same rows appear, each with "-".
    const QJsonObject data = profile.value_or(QJsonObject());
    const auto value = [&data](const char* name) {
        return Json::text(data.value(QLatin1String(name)), QStringLiteral("-"));
    };
    return {
        {QStringLiteral("Nama"), value("name")},       {QStringLiteral("NIK"), value("nik")},
        {QStringLiteral("Posisi"), value("position")}, {QStringLiteral("Cabang"), value("branch_name")},
        {QStringLiteral("No. HP"), value("phone")},
    };
}

StaffProfile StaffProfile::read(const QJsonObject& profile)
{
    StaffProfile result;
    result.rows = profileRows(profile);
    return result;
}

TextEditValue digitsOnly(const TextEditValue& edited)
{
    // Limited to ASCII digits, because QChar::isDigit() also accepts the digits of other scripts.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto digitsBefore = [&](int offset) {
        // The clamp keeps an offset outside the text, such as -1 for no selection, from moving the
        // iterator out of range.
        return int(std::count_if(edited.text.cbegin(),
                                 edited.text.cbegin() + std::clamp<qsizetype>(offset, 0, edited.text.size()), isDigit));
    };
    TextEditValue kept;
    for (const QChar c : edited.text) {
        if (isDigit(c)) {
            kept.text.append(c);
        }
    }
    // The cursor moves to the number of digits that stood before it. With "Rp1.500" and the cursor
    // at 5, the text before it is "Rp1.5", so it lands at 2 in "1500". Both ends are mapped
    // separately, which keeps the direction of a selection.
    kept.selectionBase = digitsBefore(edited.selectionBase);
    kept.selectionExtent = digitsBefore(edited.selectionExtent);
    return kept;
}

QList<std::pair<int, QString>> tenorChoices()
{
    QList<std::pair<int, QString>> choices;
    for (int months = 1; months <= 12; ++months) {
        choices.append({months, QString::number(months) + QStringLiteral(" Bulan")});
    }
    return choices;
}

PitFigures PitFigures::of(const QString& amountText, int tenor)
{
    PitFigures figures;
    figures.amount = Rupiah::digits(amountText);
    figures.adminFee = LoanTerms::pitAdminFee(figures.amount, tenor);
    figures.installment = LoanTerms::pitInstallment(figures.amount, tenor);
    // An amount exactly at the limit already needs the documents.
    figures.needsGuaranteeDocuments = figures.amount >= guaranteeDocumentsFrom;
    return figures;
}

QList<FieldProblem> pitFieldProblems(const PitEntry& entry)
{
    QList<FieldProblem> problems;
    // An empty message means the field is fine, so each rule can be passed on without a condition
    // of its own.
    const auto check = [&problems](const char* field, const QString& message) {
        if (!message.isEmpty()) {
            problems.append({QLatin1String(field), message});
        }
    };
    check("bankName", requiredText(entry.bankName));
    check("accountNumber", requiredText(entry.accountNumber));
    check("amount",
          Rupiah::digits(entry.amountText) > 0 ? QString() : QStringLiteral("Nominal pengajuan wajib diisi."));
    check("reason", entry.reason.trimmed().isEmpty() ? QStringLiteral("Alasan pengajuan PIT wajib diisi.") : QString());
    // The guarantee is required only from the limit up; below it the field may stay blank.
    if (Rupiah::digits(entry.amountText) >= guaranteeDocumentsFrom) {
        check("guarantee", requiredText(entry.guarantee));
    }
    return problems;
}

QString pitDocumentProblem(const PitEntry& entry)
{
    if (Rupiah::digits(entry.amountText) < guaranteeDocumentsFrom) {
        return {};
    }
    // Reports one problem at a time, the ownership document before the photo. The minimum is
    // written out in both messages, so they have to be changed together with
    // guaranteeDocumentsFrom.
    if (!entry.hasOwnershipDocument) {
        return QStringLiteral("BPKB/Sertifikat wajib diupload untuk pengajuan minimal Rp10.000.000.");
    }
    if (!entry.hasGuaranteePhoto) {
        return QStringLiteral("Foto Kendaraan/Bangunan wajib diupload untuk pengajuan minimal Rp10.000.000.");
    }
    return {};
}

PitSubmission PitSubmission::of(const PitEntry& entry, std::optional<ChosenFile> ownershipDocument,
                                std::optional<ChosenFile> guaranteePhoto)
{
    PitSubmission submission;
    submission.accountNumber = entry.accountNumber.trimmed();
    submission.bankName = entry.bankName.trimmed();
    submission.amount = Rupiah::digits(entry.amountText);
    // Files chosen while the amount was high are left out if it was lowered below the limit
    // afterwards. The guarantee text is sent at any amount.
    if (submission.amount >= guaranteeDocumentsFrom) {
        submission.ownershipDocument = std::move(ownershipDocument);
        submission.guaranteePhoto = std::move(guaranteePhoto);
    }
    submission.guarantee = entry.guarantee.trimmed();
    submission.reason = entry.reason.trimmed();
    submission.tenor = entry.tenor;
    return submission;
}

KasbonProduct KasbonProduct::from(const QJsonObject& product)
{
    KasbonProduct result;
    result.id = Rupiah::amount(product.value(QLatin1String("id")));
    // Falls back from "label" to "item_name" and then to "-", so the product always has something
    // to show.
    result.label = Json::text(product.value(QLatin1String("label")),
                              Json::text(product.value(QLatin1String("item_name")), QStringLiteral("-")));
    result.brand = Json::text(product.value(QLatin1String("brand")), QStringLiteral("-"));
    result.itemCode = Json::text(product.value(QLatin1String("item_code")), QStringLiteral("-"));
    result.price = Rupiah::amount(product.value(QLatin1String("price")));
    return result;
}

QList<KasbonProduct> readProducts(const QList<QJsonObject>& products)
{
    QList<KasbonProduct> result;
    result.reserve(products.size());
    for (const QJsonObject& product : products) {
        result.append(KasbonProduct::from(product));
    }
    return result;
}

KasbonFigures KasbonFigures::of(const std::optional<KasbonProduct>& product, const QString& quantityText, int tenor)
{
    KasbonFigures figures;
    figures.unitPrice = product ? product->price : 0;
    // Keeps the preview usable while the user is still typing: a quantity read as 0 is calculated
    // as 1, and one read as 12000 as 9999. At a price of 25000 those give totals of 25000 and
    // 249975000.
    figures.quantity = std::clamp<qint64>(Rupiah::amount(QJsonValue(quantityText)), 1, 9999);
    figures.total = figures.unitPrice * figures.quantity;
    figures.monthlyInstallment = LoanTerms::kasbonInstallment(figures.total, tenor);
    return figures;
}

std::optional<KasbonProduct> findProduct(const QList<KasbonProduct>& products, std::optional<qint64> id)
{
    if (!id) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(products.cbegin(), products.cend(), [&id](const KasbonProduct& p) { return p.id == *id; });
    // Returns a copy, so the choice outlives the list it came from. If an id occurs twice, the
    // first product wins.
    return found == products.cend() ? std::nullopt : std::optional<KasbonProduct>(*found);
}

QList<FieldProblem> kasbonFieldProblems(bool productChosen, const QString& quantityText)
{
    QList<FieldProblem> problems;
    if (!productChosen) {
        problems.append({QStringLiteral("product"), QStringLiteral("Produk wajib dipilih.")});
    }
    // Tests the quantity as typed, not the clamped one in KasbonFigures, which is never below 1
    // and would hide a zero.
    if (Rupiah::amount(QJsonValue(quantityText)) <= 0) {
        problems.append({QStringLiteral("quantity"), QStringLiteral("Quantity minimal 1.")});
    }
    return problems;
}

QString sentMessage(const QJsonObject& reply, const QString& fallback)
{
    return Json::text(reply.value(QLatin1String("message")), fallback);
}

} // namespace FormRules
