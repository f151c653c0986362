#include "screens/forms/kasbon_product_request_form_screen.h"

#include "async_task.h"
#include "forms/form_service.h"
#include "kit/drop_down.h"
#include "kit/file_picker_row.h"
#include "kit/filtered_line_edit.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "rupiah.h"
#include "screens/forms/computed_amount_row.h"
#include "screens/forms/profile_card.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

FilteredLineEdit* digitsInput()
{
    auto* input = new FilteredLineEdit;
    input->setFilter([](const TextEditValue&, const TextEditValue& edited) { return FormRules::digitsOnly(edited); });
    return input;
}

} // namespace

KasbonProductRequestFormScreen::KasbonProductRequestFormScreen(QWidget* parent)
    : RequestFormScreen(QStringLiteral("Buat Kasbon Product"), QStringLiteral("Kirim Kasbon Product"), parent)
    , m_product(new DropDown(QStringLiteral("Produk")))
    , m_productRows(new QWidget)
    , m_brand(new ComputedAmountRow(QStringLiteral("Brand")))
    , m_itemCode(new ComputedAmountRow(QStringLiteral("Kode Produk")))
    , m_unitPrice(new ComputedAmountRow(QStringLiteral("Harga Satuan")))
    , m_quantityField(new FormField(QStringLiteral("Quantity"), digitsInput()))
    , m_quantity(m_quantityField->lineEdit())
    , m_tenor(new DropDown(QStringLiteral("Tenor Angsuran")))
    , m_total(new ComputedAmountRow(QStringLiteral("Total Harga")))
    , m_installment(new ComputedAmountRow(QStringLiteral("Perkiraan Angsuran per Bulan")))
    , m_note(multiLineInput(QStringLiteral("Catatan (opsional)")))
{
    setObjectName(QStringLiteral("kasbonProductRequestForm"));
    m_productField = new FormField(QStringLiteral("Produk"), m_product);
    m_photo =
        filePicker(QStringLiteral("Upload Foto Produk (opsional)"), QStringLiteral("JPG / PNG / PDF, maksimal 10 MB"),
                   {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")});
    m_product->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_product->setMinimumContentsLength(12);
    connect(m_product, &QComboBox::currentIndexChanged, this, &KasbonProductRequestFormScreen::updateFigures);
    m_quantity->setObjectName(QStringLiteral("kasbonQuantity"));
    m_quantity->setText(QStringLiteral("1"));
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_quantity, &QLineEdit::textChanged, this, &KasbonProductRequestFormScreen::updateFigures);
    for (const auto& [months, label] : FormRules::tenorChoices()) {
        m_tenor->addOption(label, months);
    }
    connect(m_tenor, &QComboBox::currentIndexChanged, this, &KasbonProductRequestFormScreen::updateFigures);
    clearsErrorOnChange(m_productField);
    clearsErrorOnChange(m_quantityField);

    formLayout()->addWidget(sectionTitle(QStringLiteral("Produk yang Diajukan"),
                                         QStringLiteral("Harga berasal dari master Kasbon Product Helpdesk.")));
    QVBoxLayout* inputs = inputCard();
    inputs->addWidget(m_productField);
    auto* rows = new QVBoxLayout(m_productRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::tight);
    rows->addWidget(m_brand);
    rows->addWidget(m_itemCode);
    rows->addWidget(m_unitPrice);
    inputs->addWidget(m_productRows);
    inputs->addWidget(m_quantityField);
    inputs->addWidget(new FormField(QStringLiteral("Tenor Angsuran"), m_tenor));
    inputs->addWidget(m_total);
    inputs->addWidget(m_installment);
    inputs->addWidget(new FormField(QStringLiteral("Catatan (opsional)"), m_note));
    inputs->addWidget(m_photo);

    // A picture copied elsewhere (a screenshot, say) goes in as the photo; text inputs keep their paste.
    auto* paste = ShortcutRegistry::make(ShortcutRegistry::Id::pasteProductPhoto, this, Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &KasbonProductRequestFormScreen::pastePhoto);

    page()->setLoader([] { return fetch(); }, [this](const Loaded& loaded) { return showLoaded(loaded); });
    updateFigures();
    page()->reload();
}

QCoro::Task<KasbonProductRequestFormScreen::Loaded> KasbonProductRequestFormScreen::fetch()
{
    // Both requests run at once; the load fails when either does.
    auto loading = AsyncTask::both(FormService::staffProfile(), FormService::kasbonProducts());
    auto [profile, products] = co_await std::move(loading);
    co_return Loaded{std::move(profile), std::move(products)};
}

bool KasbonProductRequestFormScreen::showLoaded(const Loaded& loaded)
{
    profileCard()->setProfile(loaded.profile);
    m_products = loaded.products;
    // Clearing and refilling would otherwise emit currentIndexChanged and calculate from a
    // half-filled list. With the signals held back, the figures have to be updated by hand at the
    // end.
    const QSignalBlocker quiet(m_product);
    m_product->clear();
    for (const FormRules::KasbonProduct& product : m_products) {
        m_product->addOption(product.label, product.id);
    }
    // The first product is chosen after every load.
    m_product->setCurrentIndex(m_products.isEmpty() ? -1 : 0);
    updateFigures();
    return true;
}

// Looks the product up by its id, not by its position in the list. An invalid value is passed on
// as no id, because toLongLong() would turn it into 0, which reads like a real id.
std::optional<FormRules::KasbonProduct> KasbonProductRequestFormScreen::selectedProduct() const
{
    const QVariant id = m_product->value();
    return FormRules::findProduct(m_products, id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
}

// Both the rows on show and the quantity sent come from here, so the user sends the same quantity
// the total was worked out from.
FormRules::KasbonFigures KasbonProductRequestFormScreen::figures() const
{
    return FormRules::KasbonFigures::of(selectedProduct(), m_quantity->text(), m_tenor->value().toInt());
}

void KasbonProductRequestFormScreen::updateFigures()
{
    const std::optional<FormRules::KasbonProduct> product = selectedProduct();
    m_productRows->setVisible(product.has_value());
    if (product) {
        m_brand->setValue(product->brand);
        m_itemCode->setValue(product->itemCode);
        m_unitPrice->setValue(Rupiah::format(product->price, Rupiah::Minus::beforeSymbol));
    }
    const FormRules::KasbonFigures now = figures();
    m_total->setValue(Rupiah::format(now.total, Rupiah::Minus::beforeSymbol));
    m_installment->setValue(Rupiah::format(now.monthlyInstallment, Rupiah::Minus::beforeSymbol));
}

// Encodes the clipboard picture as PNG in memory and hands it to the photo picker under a name
// made from the current time; one pasted at 14:07:09 ends in _140709.png. Returns false when there
// is no picture or it can't be encoded, and otherwise the picker's own answer.
bool KasbonProductRequestFormScreen::pastePhoto()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) {
        return false;
    }
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The clipboard can announce an image that still converts to a null QImage, so hasImage()
    // alone is not enough.
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        return false;
    }
    const QString name = QStringLiteral("Screenshot_%1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    return m_photo->chooseBytes(name, png);
}

// Compares with the state a fresh form starts in: quantity 1, no note, no photo, first tenor. An
// emptied quantity counts as input. The product is left out, as one is chosen after a load without
// the user doing anything.
bool KasbonProductRequestFormScreen::hasInput() const
{
    return m_quantity->text() != QLatin1String("1") || !m_note->toPlainText().isEmpty() || m_photo->file() ||
           m_tenor->currentIndex() > 0;
}

// Returns an empty function when the form can't be sent, after showing why; otherwise the function
// that sends it.
SendAction::Send KasbonProductRequestFormScreen::prepareSend()
{
    QMap<QString, QString> problems;
    for (const FormRules::FieldProblem& problem :
         FormRules::kasbonFieldProblems(m_product->value().isValid(), m_quantity->text())) {
        // Keyed by field, so if one field has several problems the last one is shown.
        problems.insert(problem.field, problem.message);
    }
    if (!showProblems({{m_productField, problems.value(QStringLiteral("product"))},
                       {m_quantityField, problems.value(QStringLiteral("quantity"))}})) {
        return {};
    }
    // The conversion to a product id further down needs a valid value; an invalid one would
    // silently become 0.
    if (!m_product->value().isValid()) {
        showMessage(QStringLiteral("Pilih produk terlebih dahulu."));
        return {};
    }
    FormRules::KasbonSubmission submission;
    submission.note = m_note->toPlainText().trimmed();
    submission.tenor = m_tenor->value().toInt();
    submission.photo = m_photo->file();
    submission.productId = m_product->value().toLongLong();
    submission.quantity = figures().quantity;
    // The submission is moved into the function, so edits made after this point don't change what
    // is sent.
    return [submission = std::move(submission)] { return FormService::createKasbon(submission); };
}
