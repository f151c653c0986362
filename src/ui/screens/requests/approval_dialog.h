// The dialogs of a decision on a request: "Data Approval" with the fields the hub asks for, and
// "Reject Pengajuan" with its note.
#pragma once

#include "kit/dialog.h"
#include "requests/approval_form.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class DropDown;
class FormField;
class QLineEdit;
class QPlainTextEdit;

class ApprovalDialog : public Dialog
{
    Q_OBJECT

public:
    ApprovalDialog(QWidget* inWindow, std::shared_ptr<Approval::FormState> state);

    // What the inputs held when the approver went on, or nothing when the dialog was dismissed.
    static QCoro::Task<std::optional<Approval::FormState>> ask(QWidget* inWindow, QList<Approval::Field> fields);

    QLineEdit* textInput(const QString& name) const { return m_texts.value(name); }
    DropDown* dropDown(const QString& name) const { return m_dropDowns.value(name); }

protected:
    void opened() override;

private:
    QWidget* createInput(const Approval::Field& field);
    // Puts what the state holds into the inputs it changed (the caret goes to the end).
    void sync();

    std::shared_ptr<Approval::FormState> m_state;
    QMap<QString, QLineEdit*> m_texts;
    QMap<QString, DropDown*> m_dropDowns;
    QWidget* m_first = nullptr;
};

class RejectDialog : public Dialog
{
    Q_OBJECT

public:
    explicit RejectDialog(QWidget* inWindow);

    // The note trimmed, never empty, or nothing when the dialog was dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* inWindow);

    QPlainTextEdit* noteInput() const { return m_note; }
    FormField* noteField() const { return m_field; }

protected:
    void opened() override;

private:
    // A note of blanks is no note: the field says so and the dialog stays.
    void confirm();

    QPlainTextEdit* m_note;
    FormField* m_field;
};
