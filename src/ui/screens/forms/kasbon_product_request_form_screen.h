// Filing a product kasbon: a product from the hub's list on credit, paid back monthly.
#pragma once

#include "forms/form_rules.h"
#include "screens/forms/request_form_screen.h"

class ComputedAmountRow;
class DropDown;
class FilePickerRow;
class QLineEdit;

class KasbonProductRequestFormScreen : public RequestFormScreen
{
    Q_OBJECT

public:
    explicit KasbonProductRequestFormScreen(QWidget* parent = nullptr);

    // Comes back as an optional copy, so a caller has to handle the case of no product before
    // reading one.
    std::optional<FormRules::KasbonProduct> selectedProduct() const;
    FormRules::KasbonFigures figures() const;
    DropDown* product() const { return m_product; }
    QLineEdit* quantity() const { return m_quantity; }
    DropDown* tenor() const { return m_tenor; }
    QPlainTextEdit* note() const { return m_note; }
    FilePickerRow* photo() const { return m_photo; }
    ComputedAmountRow* totalRow() const { return m_total; }
    ComputedAmountRow* installmentRow() const { return m_installment; }
    // Puts a picture from the clipboard in as the product photo; false when there is none.
    bool pastePhoto();

protected:
    bool hasInput() const override;
    // Called by the base class's submitWith() only while no send is running and the page is ready;
    // an empty Send ends that submit with nothing sent.
    SendAction::Send prepareSend() override;

private:
    // Bundles the staff profile and the product list, so one load delivers both to showLoaded()
    // together.
    struct Loaded
    {
        FormRules::StaffProfile profile;
        QList<FormRules::KasbonProduct> products;
    };
    // Static, so the coroutine holds no pointer to the screen that could dangle if the form closes
    // while the load is still running.
    static QCoro::Task<Loaded> fetch();
    bool showLoaded(const Loaded& loaded);
    void updateFigures();

    QList<FormRules::KasbonProduct> m_products;
    FormField* m_productField;
    DropDown* m_product;
    QWidget* m_productRows;
    ComputedAmountRow* m_brand;
    ComputedAmountRow* m_itemCode;
    ComputedAmountRow* m_unitPrice;
    FormField* m_quantityField;
    QLineEdit* m_quantity;
    DropDown* m_tenor;
    ComputedAmountRow* m_total;
    ComputedAmountRow* m_installment;
    QPlainTextEdit* m_note;
    FilePickerRow* m_photo;
};
