#include "screens/forms/pit_request_form_screen.h"

#include "api_service.h"
#include "json_reader.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/drop_down.h"
#include "kit/file_picker_row.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/text_label.h"
#include "rupiah.h"
#include "screens/forms/chosen_file.h"
#include "screens/forms/computed_amount_row.h"
#include "screens/forms/profile_card.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

PitRequestFormScreen::PitRequestFormScreen(QWidget* parent)
    : RequestFormScreen(QStringLiteral("Buat Pengajuan PIT"), QStringLiteral("Kirim Pengajuan PIT"), parent)
    , m_bankField(new FormField(QStringLiteral("Nama Bank")))
    , m_bankName(m_bankField->lineEdit())
    , m_accountField(new FormField(QStringLiteral("Nomor Rekening")))
    , m_accountNumber(m_accountField->lineEdit())
    , m_amountField(new FormField(QStringLiteral("Nominal Pengajuan")))
    , m_amount(m_amountField->lineEdit())
    , m_tenor(new DropDown(QStringLiteral("Tenor Cicilan")))
    , m_installment(new ComputedAmountRow(QStringLiteral("Perkiraan Cicilan per Bulan")))
    , m_reason(multiLineInput(QStringLiteral("Alasan Pengajuan PIT")))
    , m_guarantee(multiLineInput(QStringLiteral("Jaminan")))
    , m_documents(new QWidget)
{
    setObjectName(QStringLiteral("pitRequestForm"));
    m_reasonField = new FormField(QStringLiteral("Alasan Pengajuan PIT *"), m_reason);
    m_ownership =
        filePicker(QStringLiteral("1. BPKB / SERTIFIKAT *"),
                   QStringLiteral("Upload foto atau scan BPKB kendaraan / sertifikat bangunan. PDF / JPG / "
                                  "PNG, maksimal 10 MB."),
                   {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});
    m_photo = filePicker(QStringLiteral("2. FOTO KENDARAAN / BANGUNAN *"),
                         QStringLiteral("Upload foto kendaraan atau bangunan yang dijadikan jaminan. JPG / JPEG / PNG, "
                                        "maksimal 10 MB."),
                         {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});

    m_bankName->setAccessibleName(QStringLiteral("Nama Bank"));
    m_accountNumber->setAccessibleName(QStringLiteral("Nomor Rekening"));
    m_accountNumber->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setAccessibleName(QStringLiteral("Nominal Pengajuan"));
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setPlaceholderText(QStringLiteral("Rp 0"));
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString& text) {
        const TextEditValue shown = RequestForms::RupiahInputFormatter::formatEditUpdate(
            {}, {text, m_amount->cursorPosition(), m_amount->cursorPosition()});
        m_amount->setText(shown.text);
        m_amount->setCursorPosition(shown.selectionExtent);
        updateFigures();
    });
    for (const auto& [months, label] : FormRules::tenorChoices()) {
        m_tenor->addOption(label, months);
    }
    connect(m_tenor, &QComboBox::currentIndexChanged, this, &PitRequestFormScreen::updateFigures);

    formLayout()->addWidget(sectionTitle(QStringLiteral("Rincian PIT"),
                                         QStringLiteral("Data karyawan otomatis mengikuti akun yang login.")));
    auto* card = new Card;
    card->setObjectName(QStringLiteral("inputCard"));
    auto* inputs = new QVBoxLayout(card);
    inputs->setContentsMargins(18, 18, 18, 18);
    inputs->setSpacing(14);
    inputs->addWidget(m_bankField);
    inputs->addWidget(m_accountField);
    inputs->addWidget(m_amountField);
    inputs->addWidget(new FormField(QStringLiteral("Tenor Cicilan"), m_tenor));
    inputs->addWidget(m_installment);
    inputs->addWidget(m_reasonField);
    inputs->addWidget(new FormField(QStringLiteral("Jaminan"), m_guarantee));
    m_documents->setObjectName(QStringLiteral("guaranteeDocuments"));
    auto* documents = new QVBoxLayout(m_documents);
    documents->setContentsMargins(0, 6, 0, 0);
    documents->setSpacing(14);
    documents->addWidget(new TextLabel(QStringLiteral("Dokumen Jaminan"), AppStyle::Role::heading, m_documents));
    documents->addWidget(m_ownership);
    documents->addWidget(m_photo);
    inputs->addWidget(m_documents);
    formLayout()->addWidget(card);
    updateFigures();

    page()->setLoader([] { return ApiService::staffProfile(); },
                      [this](const QJsonObject& profile) {
                          profileCard()->setProfile(profile);
                          return true;
                      });
    page()->reload();
}

FormRules::PitFigures PitRequestFormScreen::figures() const
{
    return FormRules::PitFigures::of(m_amount->text(), m_tenor->value().toInt());
}

void PitRequestFormScreen::updateFigures()
{
    const FormRules::PitFigures now = figures();
    m_installment->setValue(RequestForms::formatRupiah(now.installment));
    // Chosen documents stay while the section hides, and come back with it.
    m_documents->setVisible(now.needsGuaranteeDocuments);
}

FormRules::PitEntry PitRequestFormScreen::entry() const
{
    FormRules::PitEntry entry;
    entry.bankName = m_bankName->text();
    entry.accountNumber = m_accountNumber->text();
    entry.amountText = m_amount->text();
    entry.reason = m_reason->toPlainText();
    entry.tenor = m_tenor->value().toInt();
    entry.hasOwnershipDocument = m_ownership->file().has_value();
    entry.hasGuaranteePhoto = m_photo->file().has_value();
    return entry;
}

bool PitRequestFormScreen::hasInput() const
{
    return !m_bankName->text().isEmpty() || !m_accountNumber->text().isEmpty() || !m_amount->text().isEmpty() ||
           !m_reason->toPlainText().isEmpty() || !m_guarantee->toPlainText().isEmpty() || m_ownership->file() ||
           m_photo->file();
}

SendAction::Send PitRequestFormScreen::prepareSend()
{
    const FormRules::PitEntry now = entry();
    QMap<QString, QString> problems;
    for (const FormRules::FieldProblem& problem : FormRules::pitFieldProblems(now)) {
        problems.insert(problem.field, problem.message);
    }
    if (!showProblems({{m_bankField, problems.value(QStringLiteral("bankName"))},
                       {m_accountField, problems.value(QStringLiteral("accountNumber"))},
                       {m_amountField, problems.value(QStringLiteral("amount"))},
                       {m_reasonField, problems.value(QStringLiteral("reason"))}})) {
        return {};
    }
    if (const QString missing = FormRules::pitDocumentProblem(now); !missing.isEmpty()) {
        showMessage(missing);
        return {};
    }
    const FormRules::PitFigures sums = figures();
    std::optional<ApiService::ChosenFile> ownership;
    std::optional<ApiService::ChosenFile> photo;
    // Documents chosen for a larger amount stay behind when the amount went below the limit.
    if (sums.needsGuaranteeDocuments) {
        ownership = ChosenFiles::forUpload(m_ownership->file());
        photo = ChosenFiles::forUpload(m_photo->file());
    }
    const QString account = m_accountNumber->text().trimmed();
    const QString bank = m_bankName->text().trimmed();
    const QString guarantee = m_guarantee->toPlainText().trimmed();
    const QString reason = m_reason->toPlainText().trimmed();
    const qint64 amount = sums.amount;
    const qint64 tenor = now.tenor;
    return [account, bank, ownership, photo, guarantee, reason, amount, tenor]() -> QCoro::Task<QString> {
        return send(account, bank, ownership, photo, guarantee, reason, amount, tenor);
    };
}

QCoro::Task<QString> PitRequestFormScreen::send(QString account, QString bank,
                                                std::optional<ApiService::ChosenFile> ownership,
                                                std::optional<ApiService::ChosenFile> photo, QString guarantee,
                                                QString reason, qint64 amount, qint64 tenor)
{
    auto sending =
        ApiService::createPitRequest(std::move(account), std::move(bank), std::move(ownership), std::move(photo),
                                     std::move(guarantee), std::move(reason), amount, tenor);
    const QJsonObject reply = co_await std::move(sending);
    co_return Json::text(reply.value(QLatin1String("message")), QStringLiteral("Pengajuan PIT berhasil dikirim."));
}
