/*
 * Asks an approver for the data of an approval, or for the note of a rejection. Callers use the
 * static ask methods: they create the dialog, wait for its answer and turn a dismissal into
 * nullopt. In the approval dialog the inputs and a shared FormState work in a loop: an edit goes
 * to the state, which may change other texts, and sync writes these back. The reject dialog holds
 * its text in the note itself and closes with true when that is not blank.
 */
#include "screens/requests/approval_dialog.h"

#include "kit/drop_down.h"
#include "kit/form_field.h"
#include "kit/spacing.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using Approval::Field;
using Approval::FieldKind;

namespace {

// An option without a value becomes an invalid QVariant, while an empty text stays a valid one, so
// optionValue can tell the two apart on the way back.
QVariant optionData(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

std::optional<QString> optionValue(const QVariant& data)
{
    return data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
}

const QString noteMissing = QStringLiteral("Catatan reject wajib diisi.");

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
    layout->setSpacing(Spacing::item);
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
    // Short forms show whole and long ones stop at 420 pixels: a hint of 300 gives 300, a hint of
    // 700 gives 420 and the rest scrolls.
    scroller->setMinimumHeight(std::min(fields->sizeHint().height(), 420));
    contentLayout()->addWidget(scroller);
    // The invalid QVariant reads as false in ask, the same as no approval.
    addButton(QStringLiteral("Batal"), QVariant());
    addButton(QStringLiteral("Lanjut Approve"), true, true)->setObjectName(QStringLiteral("continueApproveButton"));
}

// Builds the input for one field and returns it wrapped in a FormField. A field with a name is
// registered under it and tied to the state; one without a name shows its initial value, and its
// edits do not reach the state. The first input made is kept for the focus in opened.
QWidget* ApprovalDialog::createInput(const Field& field)
{
    if (field.kind == FieldKind::Select) {
        auto* dropDown = new DropDown(field.label);
        for (const Approval::Option& option : field.options) {
            dropDown->addOption(option.label, optionData(option.valueText()));
        }
        // A combo box makes its first option current by itself; this clears that, so that the
        // initial choice alone decides what is selected.
        dropDown->setCurrentIndex(-1);
        dropDown->selectValue(optionData(field.initialChoice()));
        if (!m_first) {
            m_first = dropDown;
        }
        if (!field.name.isEmpty()) {
            m_dropDowns.insert(field.name, dropDown);
            // activated comes from the user's choice and not from a selection set by code, so the
            // state hears of real choices.
            connect(dropDown, &QComboBox::activated, this, [this, dropDown, name = field.name] {
                m_state->choose(name, optionValue(dropDown->value()));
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
    // The hint above merely suggests a digit keyboard; the validator is what keeps other
    // characters out. It also accepts an empty text.
    if (field.kind == FieldKind::Number) {
        input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input));
    }
    if (!field.name.isEmpty()) {
        m_texts.insert(field.name, input);
        // textEdited is not emitted by setText, so the writes of sync do not come back here and
        // start a loop.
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
        // Writing an equal text would still move the caret to the end, which would disturb typing
        // in the middle of a field.
        if (it.value()->text() != text) {
            it.value()->setText(text);
        }
    }
}

// The state is shared with the dialog, so the answer can be read here even if the dialog is gone
// by then. The caller gets a copy.
QCoro::Task<std::optional<Approval::FormState>> ApprovalDialog::ask(QWidget* inWindow, QList<Approval::Field> fields)
{
    auto state = std::make_shared<Approval::FormState>(std::move(fields));
    auto* dialog = new ApprovalDialog(inWindow, state);
    auto waiting = dialog->exec();
    const QVariant answer = co_await std::move(waiting);
    if (!answer.toBool()) {
        co_return std::nullopt;
    }
    co_return std::optional<Approval::FormState>(*state);
}

RejectDialog::RejectDialog(QWidget* inWindow)
    : Dialog(inWindow, QStringLiteral("Reject Pengajuan"))
    , m_note(new QPlainTextEdit)
    , m_field(new FormField(QStringLiteral("Catatan reject"), m_note))
{
    setObjectName(QStringLiteral("rejectDialog"));
    m_note->setObjectName(QStringLiteral("rejectNote"));
    // Tab leaves the note for the buttons instead of typing a tab character.
    m_note->setTabChangesFocus(true);
    // The note is between three and five lines high, plus 24 pixels: a line spacing of 18 gives 78
    // to 114.
    const int line = m_note->fontMetrics().lineSpacing();
    m_note->setMinimumHeight(3 * line + 24);
    m_note->setMaximumHeight(5 * line + 24);
    m_note->setAccessibleName(QStringLiteral("Catatan reject"));
    // The error goes as soon as there is a note.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_field->error().isEmpty() && !m_note->toPlainText().trimmed().isEmpty()) {
            m_field->setError(QString());
            m_note->setAccessibleDescription(QString());
        }
    });
    contentLayout()->addWidget(m_field);
    addButton(QStringLiteral("Batal"), QVariant());
    QPushButton* reject = addButton(QStringLiteral("Reject"), true, true, true);
    reject->setObjectName(QStringLiteral("confirmRejectButton"));
    // Reject closes the dialog only with a note.
    disconnect(reject, &QPushButton::clicked, this, nullptr);
    connect(reject, &QPushButton::clicked, this, &RejectDialog::confirm);
}

void RejectDialog::opened()
{
    m_note->setFocus();
}

void RejectDialog::confirm()
{
    if (!m_note->toPlainText().trimmed().isEmpty()) {
        finish(true);
        return;
    }
    m_field->setError(noteMissing);
    m_note->setAccessibleDescription(noteMissing);
    m_note->setFocus();
    // The focus may already be in the note, so the changed description is announced explicitly to
    // assistive tools.
    QAccessibleEvent alert(m_note, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&alert);
}

QCoro::Task<std::optional<QString>> RejectDialog::ask(QWidget* inWindow)
{
    auto* dialog = new RejectDialog(inWindow);
    // The note lives inside the dialog, and the guarded pointer turns null if it is destroyed
    // during the wait; that counts as a dismissal.
    const QPointer<QPlainTextEdit> note = dialog->m_note;
    auto waiting = dialog->exec();
    const QVariant answer = co_await std::move(waiting);
    if (!answer.toBool() || !note) {
        co_return std::nullopt;
    }
    co_return note->toPlainText().trimmed();
}
