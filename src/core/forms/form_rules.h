// What the two request forms check and compute before anything is sent: required fields in the
// order they stand, the PIT's documents, the figures shown while typing, the product list, and
// what goes to the hub.
#pragma once

#include "forms/chosen_file.h"
#include "rupiah.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace FormRules {

// "Field ini wajib diisi." for a text of blanks; empty when there is something.
QString requiredText(const QString& text);

// One field's problem, named as the form names its input.
struct FieldProblem
{
    QString field;
    QString message;
    bool operator==(const FieldProblem&) const = default;
};

// The staff profile as the forms show it: "Nama", "NIK", "Posisi", "Cabang", "No. HP".
QList<std::pair<QString, QString>> profileRows(const std::optional<QJsonObject>& profile);

// The signed-in employee at the top of a form; every value "-" until the hub's profile is read.
struct StaffProfile
{
    QList<std::pair<QString, QString>> rows = profileRows(std::nullopt);

    static StaffProfile read(const QJsonObject& profile);
};

// Only the digits 0 to 9 of an edit stay; the caret keeps its place among them.
TextEditValue digitsOnly(const TextEditValue& edited);

// The tenor choices: 1 to 12, each "n Bulan".
QList<std::pair<int, QString>> tenorChoices();

struct PitEntry
{
    QString bankName;
    QString accountNumber;
    QString amountText;
    QString reason;
    int tenor = 1;
    bool hasOwnershipDocument = false;
    bool hasGuaranteePhoto = false;
    QString guarantee;
};

// From Rp 10.000.000 the two guarantee documents are required.
constexpr qint64 guaranteeDocumentsFrom = 10000000;

struct PitFigures
{
    qint64 amount = 0;
    qint64 adminFee = 0;
    qint64 installment = 0;
    bool needsGuaranteeDocuments = false;

    static PitFigures of(const QString& amountText, int tenor);
};

// The fields' problems in the form's order: bank, account number, amount, reason, and from
// Rp 10.000.000 the guarantee, which the hub then requires.
QList<FieldProblem> pitFieldProblems(const PitEntry& entry);
// Once the fields are right: the first missing guarantee document, or empty.
QString pitDocumentProblem(const PitEntry& entry);

// A PIT request as it goes to the hub.
struct PitSubmission
{
    QString accountNumber;
    QString bankName;
    std::optional<ChosenFile> ownershipDocument;
    std::optional<ChosenFile> guaranteePhoto;
    QString guarantee;
    QString reason;
    qint64 amount = 0;
    qint64 tenor = 1;

    // The texts trimmed and the amount read; documents chosen for a larger amount stay behind below
    // Rp 10.000.000.
    static PitSubmission of(const PitEntry& entry, std::optional<ChosenFile> ownershipDocument,
                            std::optional<ChosenFile> guaranteePhoto);
};

struct KasbonProduct
{
    qint64 id = 0;
    QString label;
    QString brand;
    QString itemCode;
    qint64 price = 0;

    static KasbonProduct from(const QJsonObject& product);
};
QList<KasbonProduct> readProducts(const QList<QJsonObject>& products);

struct KasbonFigures
{
    qint64 unitPrice = 0;
    qint64 quantity = 1;
    qint64 total = 0;
    qint64 monthlyInstallment = 0;

    // The quantity counts from 1 to 9999 whatever is typed.
    static KasbonFigures of(const std::optional<KasbonProduct>& product, const QString& quantityText, int tenor);
};

// The first product with the id, or nothing.
std::optional<KasbonProduct> findProduct(const QList<KasbonProduct>& products, std::optional<qint64> id);

// The fields' problems in the form's order: product, quantity.
QList<FieldProblem> kasbonFieldProblems(bool productChosen, const QString& quantityText);

// A product kasbon request as it goes to the hub.
struct KasbonSubmission
{
    QString note;
    qint64 tenor = 1;
    std::optional<ChosenFile> photo;
    qint64 productId = 0;
    qint64 quantity = 1;
};

// What the form says once the hub took a request: the reply's "message", else the fallback.
QString sentMessage(const QJsonObject& reply, const QString& fallback);

} // namespace FormRules
