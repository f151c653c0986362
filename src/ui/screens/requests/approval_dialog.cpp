#include "screens/requests/approval_dialog.h"

#include "kit/drop_down.h"
#include "kit/form_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using Approval::Field;
using Approval::FieldKind;

namespace {

QVariant optionData(const QJsonValue& value)
{
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

QJsonValue optionValue(const QVariant& data)
{
    return data.isValid() ? QJsonValue(data.toString()) : QJsonValue(QJsonValue::Null);
}

} // namespace

ApprovalDialog::ApprovalDialog(QWidget* inWindow, std::shared_ptr<Approval::FormState> state)
    : Dialog(inWindow, QStringLiteral("Data Approval"))
    , m_state(std::move(state))
{
    setObjectName(QStringLiteral("approvalDialog"));
    setWide(true);
    auto* fields = new QWidget;
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const Field& field : m_state->fields()) {
        layout->addWidget(createInput(field));
    }
    // Many fields scroll inside the dialog instead of pushing the buttons off the window.
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("approvalFields"));
    scroller->setWidget(fields);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setMinimumHeight(std::min(fields->sizeHint().height(), 420));
    contentLayout()->addWidget(scroller);
    addButton(QStringLiteral("Batal"), QVariant());
    addButton(QStringLiteral("Lanjut Approve"), true, true)->setObjectName(QStringLiteral("continueApproveButton"));
}

QWidget* ApprovalDialog::createInput(const Field& field)
{
    if (field.kind == FieldKind::Select) {
        auto* dropDown = new DropDown(field.label);
        for (const Approval::Option& option : field.options) {
            dropDown->addOption(option.label, optionData(option.value));
        }
        dropDown->setCurrentIndex(-1);
        dropDown->selectValue(optionData(field.initialSelection));
        if (!m_first) {
            m_first = dropDown;
        }
        if (!field.name.isEmpty()) {
            m_dropDowns.insert(field.name, dropDown);
            connect(dropDown, &QComboBox::activated, this, [this, dropDown, name = field.name] {
                m_state->select(name, optionValue(dropDown->value()));
                sync();
            });
        }
        return new FormField(field.label, dropDown);
    }
    auto* form = new FormField(field.label);
    QLineEdit* input = form->lineEdit();
    input->setAccessibleName(field.label);
    input->setText(field.name.isEmpty() ? field.initialText : m_state->text(field.name));
    if (!m_first) {
        m_first = input;
    }
    if (field.kind == FieldKind::Currency || field.kind == FieldKind::Number) {
        input->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    if (field.kind == FieldKind::Number) {
        input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input));
    }
    if (!field.name.isEmpty()) {
        m_texts.insert(field.name, input);
        connect(input, &QLineEdit::textEdited, this, [this, name = field.name](const QString& text) {
            m_state->editText(name, text);
            sync();
        });
    }
    return form;
}

void ApprovalDialog::opened()
{
    if (m_first) {
        m_first->setFocus();
    }
}

void ApprovalDialog::sync()
{
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const QString text = m_state->text(it.key());
        if (it.value()->text() != text) {
            it.value()->setText(text);
        }
    }
}

QCoro::Task<std::optional<QJsonObject>> ApprovalDialog::ask(QWidget* inWindow, QList<Approval::Field> fields)
{
    auto state = std::make_shared<Approval::FormState>(std::move(fields));
    auto* dialog = new ApprovalDialog(inWindow, state);
    auto waiting = dialog->exec();
    const QVariant answer = co_await std::move(waiting);
    if (!answer.toBool()) {
        co_return std::nullopt;
    }
    co_return state->result();
}

RejectDialog::RejectDialog(QWidget* inWindow, std::shared_ptr<QString> note)
    : Dialog(inWindow, QStringLiteral("Reject Pengajuan"))
    , m_note(nullptr)
{
    setObjectName(QStringLiteral("rejectDialog"));
    auto* input = new QPlainTextEdit;
    input->setObjectName(QStringLiteral("rejectNote"));
    input->setTabChangesFocus(true);
    const int line = input->fontMetrics().lineSpacing();
    input->setMinimumHeight(3 * line + 24);
    input->setMaximumHeight(5 * line + 24);
    connect(input, &QPlainTextEdit::textChanged, this, [input, note] { *note = input->toPlainText(); });
    auto* field = new FormField(QStringLiteral("Catatan reject"), input);
    input->setAccessibleName(QStringLiteral("Catatan reject"));
    m_note = input;
    contentLayout()->addWidget(field);
    addButton(QStringLiteral("Batal"), QVariant());
    addButton(QStringLiteral("Reject"), true, true)->setObjectName(QStringLiteral("confirmRejectButton"));
}

void RejectDialog::opened()
{
    m_note->setFocus();
}

QCoro::Task<std::optional<QString>> RejectDialog::ask(QWidget* inWindow)
{
    auto note = std::make_shared<QString>();
    auto* dialog = new RejectDialog(inWindow, note);
    auto waiting = dialog->exec();
    const QVariant answer = co_await std::move(waiting);
    if (!answer.toBool()) {
        co_return std::nullopt;
    }
    co_return note->trimmed();
}
