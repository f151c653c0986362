#include "screens/forms/pit_request_form_screen.h"

#include "forms/form_service.h"
#include "kit/app_style.h"
#include "kit/drop_down.h"
#include "kit/file_picker_row.h"
#include "kit/filtered_line_edit.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "rupiah.h"
#include "screens/forms/computed_amount_row.h"
#include "screens/forms/profile_card.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A single-line input whose every edit passes the filter.
FilteredLineEdit* filteredInput(FilteredLineEdit::Filter filter)
{
    auto* input = new FilteredLineEdit;
    input->setFilter(std::move(filter));
    return input;
}

} // namespace

PitRequestFormScreen::PitRequestFormScreen(QWidget* parent)
    : RequestFormScreen(QStringLiteral("Buat Pengajuan PIT"), QStringLiteral("Kirim Pengajuan PIT"), parent)
    , m_bankField(new FormField(QStringLiteral("Nama Bank")))
    , m_bankName(m_bankField->lineEdit())
    , m_accountField(new FormField(QStringLiteral("Nomor Rekening"),
                                   filteredInput([](const TextEditValue&, const TextEditValue& edited) {
                                       return FormRules::digitsOnly(edited);
                                   })))
    , m_accountNumber(m_accountField->lineEdit())
    , m_amountField(new FormField(QStringLiteral("Nominal Pengajuan"),
                                  filteredInput(&Rupiah::FormInputFormatter::formatEditUpdate)))
    , m_amount(m_amountField->lineEdit())
    , m_tenor(new DropDown(QStringLiteral("Tenor Cicilan")))
    , m_installment(new ComputedAmountRow(QStringLiteral("Perkiraan Cicilan per Bulan")))
    , m_reason(multiLineInput(QStringLiteral("Alasan Pengajuan PIT")))
    , m_guarantee(multiLineInput(QStringLiteral("Jaminan")))
    , m_documents(new QWidget)
{
    setObjectName(QStringLiteral("pitRequestForm"));
    m_reasonField = new FormField(QStringLiteral("Alasan Pengajuan PIT *"), m_reason);
    m_guaranteeField = new FormField(QStringLiteral("Jaminan"), m_guarantee);
    m_ownership =
        filePicker(QStringLiteral("1. BPKB / SERTIFIKAT *"),
                   QStringLiteral("Upload foto atau scan BPKB kendaraan / sertifikat bangunan. PDF / JPG / "
                                  "PNG, maksimal 10 MB."),
                   {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});
    m_photo = filePicker(QStringLiteral("2. FOTO KENDARAAN / BANGUNAN *"),
                         QStringLiteral("Upload foto kendaraan atau bangunan yang dijadikan jaminan. JPG / JPEG / PNG, "
                                        "maksimal 10 MB."),
                         {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});

    m_bankName->setObjectName(QStringLiteral("pitBankName"));
    m_accountNumber->setObjectName(QStringLiteral("pitAccountNumber"));
    m_accountNumber->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setObjectName(QStringLiteral("pitAmount"));
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setPlaceholderText(QStringLiteral("Rp 0"));
    connect(m_amount, &QLineEdit::textChanged, this, &PitRequestFormScreen::updateFigures);
    for (const auto& [months, label] : FormRules::tenorChoices()) {
        m_tenor->addOption(label, months);
    }
    connect(m_tenor, &QComboBox::currentIndexChanged, this, &PitRequestFormScreen::updateFigures);
    for (FormField* field : {m_bankField, m_accountField, m_amountField, m_reasonField, m_guaranteeField}) {
        clearsErrorOnChange(field);
    }

    formLayout()->addWidget(sectionTitle(QStringLiteral("Rincian PIT"),
                                         QStringLiteral("Data karyawan otomatis mengikuti akun yang login.")));
    QVBoxLayout* inputs = inputCard();
    inputs->addWidget(m_bankField);
    inputs->addWidget(m_accountField);
    inputs->addWidget(m_amountField);
    inputs->addWidget(new FormField(QStringLiteral("Tenor Cicilan"), m_tenor));
    inputs->addWidget(m_installment);
    inputs->addWidget(m_reasonField);
    inputs->addWidget(m_guaranteeField);
    m_documents->setObjectName(QStringLiteral("guaranteeDocuments"));
    auto* documents = new QVBoxLayout(m_documents);
    documents->setContentsMargins(0, Spacing::tight, 0, 0);
    documents->setSpacing(Spacing::item);
    documents->addWidget(new TextLabel(QStringLiteral("Dokumen Jaminan"), AppStyle::Role::heading, m_documents));
    documents->addWidget(m_ownership);
    documents->addWidget(m_photo);
    inputs->addWidget(m_documents);
    updateFigures();

    page()->setLoader([] { return FormService::staffProfile(); },
                      [this](const FormRules::StaffProfile& profile) {
                          profileCard()->setProfile(profile);
                          return true;
                      });
    page()->reload();
}

FormRules::PitFigures PitRequestFormScreen::figures() const
{
    // A tenor value that does not convert to a number counts as 0 here, so PitFigures::of() has to
    // cope with 0 months as well as with an empty amount.
    return FormRules::PitFigures::of(m_amount->text(), m_tenor->value().toInt());
}

void PitRequestFormScreen::updateFigures()
{
    const FormRules::PitFigures now = figures();
    m_installment->setValue(Rupiah::format(now.installment, Rupiah::Minus::beforeSymbol));
    // Chosen documents stay while the section hides, and come back with it.
    m_documents->setVisible(now.needsGuaranteeDocuments);
    // From the same amount the hub wants the guarantee described.
    m_guaranteeField->setHint(
        now.needsGuaranteeDocuments ? QStringLiteral("Wajib diisi untuk pengajuan mulai Rp 10.000.000.") : QString());
}

FormRules::PitEntry PitRequestFormScreen::entry() const
{
    FormRules::PitEntry entry;
    entry.bankName = m_bankName->text();
    entry.accountNumber = m_accountNumber->text();
    entry.amountText = m_amount->text();
    entry.reason = m_reason->toPlainText();
    entry.tenor = m_tenor->value().toInt();
    // The pickers are read whether or not their section is visible, so a file chosen before the
    // amount was lowered still counts as present.
    entry.hasOwnershipDocument = m_ownership->file().has_value();
    entry.hasGuaranteePhoto = m_photo->file().has_value();
    entry.guarantee = m_guarantee->toPlainText();
    return entry;
}

bool PitRequestFormScreen::hasInput() const
{
    // The tenor is left out: changing only that choice lets the form close without a question.
    // Files count even while their section is hidden.
    return !m_bankName->text().isEmpty() || !m_accountNumber->text().isEmpty() || !m_amount->text().isEmpty() ||
           !m_reason->toPlainText().isEmpty() || !m_guarantee->toPlainText().isEmpty() || m_ownership->file() ||
           m_photo->file();
}

SendAction::Send PitRequestFormScreen::prepareSend()
{
    const FormRules::PitEntry now = entry();
    // Problems are keyed by field name so each can be looked up below. Should one field have two
    // problems, the later message replaces the earlier one.
    QMap<QString, QString> problems;
    for (const FormRules::FieldProblem& problem : FormRules::pitFieldProblems(now)) {
        problems.insert(problem.field, problem.message);
    }
    // value() gives an empty string for a missing key, which showProblems() takes as "no problem".
    // Each key that pitFieldProblems() can return therefore needs its row here, spelled the same;
    // an unlisted one would not stop the send. The rows follow the order on screen, since the
    // first one with a problem gets the focus.
    if (!showProblems({{m_bankField, problems.value(QStringLiteral("bankName"))},
                       {m_accountField, problems.value(QStringLiteral("accountNumber"))},
                       {m_amountField, problems.value(QStringLiteral("amount"))},
                       {m_reasonField, problems.value(QStringLiteral("reason"))},
                       {m_guaranteeField, problems.value(QStringLiteral("guarantee"))}})) {
        return {};
    }
    // Documents are checked only once the fields pass, and their problem goes to the message bar
    // because it is not tied to one of the fields above.
    if (const QString missing = FormRules::pitDocumentProblem(now); !missing.isEmpty()) {
        showMessage(missing);
        return {};
    }
    // Built from the same snapshot that was just checked. Both files are passed on even when the
    // section is hidden, which leaves it to PitSubmission::of() to weigh them against the entry.
    FormRules::PitSubmission submission = FormRules::PitSubmission::of(now, m_ownership->file(), m_photo->file());
    // The submission moves into the lambda because the send runs after this method has returned;
    // edits made meanwhile do not change what is sent.
    return [submission = std::move(submission)] { return FormService::createPit(submission); };
}
