// The dialogs of a decision on a request: "Data Approval" with the fields the hub asks for, and
// "Reject Pengajuan" with its note.
#pragma once

#include "kit/dialog.h"
#include "requests/approval_form.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

class DropDown;
class QLineEdit;

class ApprovalDialog : public Dialog
{
    Q_OBJECT

public:
    ApprovalDialog(QWidget* inWindow, std::shared_ptr<Approval::FormState> state);

    // The filled-in result, or nothing when the dialog was dismissed.
    static QCoro::Task<std::optional<QJsonObject>> ask(QWidget* inWindow, QList<Approval::Field> fields);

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
    explicit RejectDialog(QWidget* inWindow, std::shared_ptr<QString> note);

    // The note trimmed, or nothing when the dialog was dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* inWindow);

protected:
    void opened() override;

private:
    QWidget* m_note;
};
