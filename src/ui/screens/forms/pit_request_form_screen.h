// Filing a PIT request: a cash amount paid out to the staff member's account and paid back monthly.
#pragma once

#include "forms/form_rules.h"
#include "screens/forms/request_form_screen.h"

class ComputedAmountRow;
class DropDown;
class FilePickerRow;
class QLineEdit;

class PitRequestFormScreen : public RequestFormScreen
{
    Q_OBJECT

public:
    explicit PitRequestFormScreen(QWidget* parent = nullptr);

    // Worked out anew from the amount and tenor inputs on each call; nothing is cached.
    FormRules::PitFigures figures() const;
    QLineEdit* bankName() const { return m_bankName; }
    QLineEdit* accountNumber() const { return m_accountNumber; }
    QLineEdit* amount() const { return m_amount; }
    DropDown* tenor() const { return m_tenor; }
    QPlainTextEdit* reason() const { return m_reason; }
    QPlainTextEdit* guarantee() const { return m_guarantee; }
    FormField* guaranteeField() const { return m_guaranteeField; }
    FilePickerRow* ownershipDocument() const { return m_ownership; }
    FilePickerRow* guaranteePhoto() const { return m_photo; }
    ComputedAmountRow* installmentRow() const { return m_installment; }
    QWidget* documentSection() const { return m_documents; }

protected:
    bool hasInput() const override;
    SendAction::Send prepareSend() override;

private:
    // A snapshot of the inputs: later edits do not reach an entry already taken.
    FormRules::PitEntry entry() const;
    void updateFigures();

    // Members are initialised in this order, and m_bankName, m_accountNumber and m_amount are read
    // out of the field declared just above them, so each field has to stay ahead of its input.
    FormField* m_bankField;
    QLineEdit* m_bankName;
    FormField* m_accountField;
    QLineEdit* m_accountNumber;
    FormField* m_amountField;
    QLineEdit* m_amount;
    DropDown* m_tenor;
    ComputedAmountRow* m_installment;
    FormField* m_reasonField;
    QPlainTextEdit* m_reason;
    FormField* m_guaranteeField;
    QPlainTextEdit* m_guarantee;
    // Parent of both document rows and their heading, so hiding this one widget hides all three.
    QWidget* m_documents;
    FilePickerRow* m_ownership;
    FilePickerRow* m_photo;
};
