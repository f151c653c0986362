// The data behind the approval dialog: the fields the hub asks for, what they hold while the dialog
// is open, the PIT deduction that follows the amount and tenor, and the payload that is sent.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace Approval {

enum class FieldKind
{
    Select,
    Currency,
    Number,
    Text,
};

struct Option
{
    QString label;
    // The option's value as text, or null when it has none.
    QJsonValue value;

    // The same for the widgets: the value's text, or nothing.
    std::optional<QString> valueText() const;
};

struct Field
{
    // Empty for a description without a name: its input shows, but nothing of it is sent.
    QString name;
    QString label;
    FieldKind kind = FieldKind::Text;
    QList<Option> options;
    // Where the field starts: the chosen value of a drop-down, or the text of an input.
    QJsonValue initialSelection;
    QString initialText;

    // The drop-down's first choice as its value's text, or nothing.
    std::optional<QString> initialChoice() const;
};

// "type" currency, or the names of the approved amount and the monthly deduction.
bool isCurrencyField(const QString& name, const QString& type);

// The descriptions of "approval_fields", in order; elements that are no objects are dropped.
QList<Field> fieldsFrom(const QJsonValue& approvalFields);

// What the dialog's inputs hold while it is open.
class FormState
{
public:
    explicit FormState(QList<Field> fields);

    const QList<Field>& fields() const { return m_fields; }
    QString text(const QString& name) const { return m_texts.value(name); }
    QJsonValue selection(const QString& name) const { return m_selections.value(name); }

    // An edit of a text input; a currency input keeps its Rupiah form (the text it ends up with is
    // returned). Editing the approved amount recalculates the deduction.
    QString editText(const QString& name, const QString& text);
    // A choice in a drop-down; choosing the tenor recalculates the deduction.
    void select(const QString& name, const QJsonValue& value);
    // The same by the chosen option's value text; nothing for an option without a value.
    void choose(const QString& name, const std::optional<QString>& value);

    // Every drop-down's choice, then every input's value: a currency input as its whole number, any
    // other as a whole number when it reads as one, else its trimmed text.
    QJsonObject result() const;

private:
    void recalculatePitInstallment();

    QList<Field> m_fields;
    QMap<QString, QString> m_texts;
    QMap<QString, QJsonValue> m_selections;
};

// "action" first when the hub gave one, then the dialog's result (which wins on the same name).
QJsonObject payload(const QJsonValue& approveAction, const QJsonObject& result);

// What approving one request asks for and sends: the hub's "approval_fields" and "approve_action".
class Form
{
public:
    Form() = default;
    static Form from(const QJsonValue& approvalFields, const QJsonValue& approveAction);

    const QList<Field>& fields() const { return m_fields; }
    // With fields, approving asks for them first; without, one press approves.
    bool asks() const { return !m_fields.isEmpty(); }

    // What is sent: the action, then what the dialog's inputs held when the approver went on.
    QJsonObject payload(const std::optional<FormState>& answers) const;

private:
    QList<Field> m_fields;
    QJsonValue m_action = QJsonValue(QJsonValue::Undefined);
};

} // namespace Approval
