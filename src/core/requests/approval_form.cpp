/*
 * Reads the hub's field descriptions into typed fields, holds the approver's answers while they
 * change, and builds the JSON that approving sends. Form::from() keeps the parsed fields and the
 * action; a FormState made from such fields takes the edits, and Form::payload() merges its
 * result() with the action. Drop-down choices and input texts live in two maps keyed by field
 * name, and an edit to a name that its map lacks changes nothing.
 */
#include "requests/approval_form.h"

#include "json_member_order.h"
#include "json_reader.h"
#include "rupiah.h"
#include "whole_number.h"

#include <cmath>

namespace Approval {

namespace {

// These names tie the deduction to the hub's fields: recalculatePitInstallment() looks its inputs
// up by exactly these spellings.
const QString amountName = QStringLiteral("approved_amount");
const QString deductionName = QStringLiteral("approved_deduction_amount");
const QString tenorName = QStringLiteral("approved_tenor_months");

QJsonValue optionValue(const QJsonObject& option)
{
    const auto text = Json::textForm(option.value(QLatin1String("value")));
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue inputValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const auto number = parseWholeNumber(trimmed)) {
        return QJsonValue(*number);
    }
    return QJsonValue(trimmed);
}

} // namespace

std::optional<QString> Option::valueText() const
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> Field::initialChoice() const
{
    return initialSelection.isString() ? std::optional<QString>(initialSelection.toString()) : std::nullopt;
}

bool isCurrencyField(const QString& name, const QString& type)
{
    return type == QLatin1String("currency") || name == amountName || name == deductionName;
}

QList<Field> fieldsFrom(const QJsonValue& approvalFields)
{
    QList<Field> fields;
    for (const QJsonObject& description : Json::mapList(approvalFields)) {
        Field field;
        field.name = Json::text(description.value(QLatin1String("name")), QString());
        field.label = Json::text(description.value(QLatin1String("label")), field.name);
        const QString type = Json::text(description.value(QLatin1String("type")), QStringLiteral("text"));
        const QJsonValue initial = description.value(QLatin1String("default"));
        if (type == QLatin1String("select")) {
            field.kind = FieldKind::Select;
            const QList<QJsonObject> options = Json::mapList(description.value(QLatin1String("options")));
            for (const QJsonObject& option : options) {
                const QString label = Json::text(option.value(QLatin1String("label")),
                                                 Json::text(option.value(QLatin1String("value")), QStringLiteral("-")));
                field.options.append({label, optionValue(option)});
            }
            field.initialSelection = QJsonValue(QJsonValue::Null);
            // The default and the option values both go through Json::textForm(), so they are
            // compared as text, not by JSON type. An option with a null value never matches.
            const auto wanted = Json::textForm(initial);
            const auto matches = [&wanted](const Option& option) {
                return wanted && option.value.isString() && option.value.toString() == *wanted;
            };
            // A default that no option carries is dropped for the first option, so the form does
            // not start on a choice the list lacks. Without options the selection stays null.
            if (std::any_of(field.options.cbegin(), field.options.cend(), matches)) {
                field.initialSelection = QJsonValue(*wanted);
            } else if (!field.options.isEmpty()) {
                field.initialSelection = field.options.first().value;
            }
        } else if (isCurrencyField(field.name, type)) {
            field.kind = FieldKind::Currency;
            field.initialText = Rupiah::format(Rupiah::digits(Json::text(initial, QString())));
        } else {
            field.kind = type == QLatin1String("number") ? FieldKind::Number : FieldKind::Text;
            field.initialText = Json::text(initial, QString());
        }
        fields.append(field);
    }
    return fields;
}

FormState::FormState(QList<Field> fields)
    : m_fields(std::move(fields))
{
    // A name used by two fields of the same map has one entry, and the later field's initial value
    // replaces the earlier one's.
    for (const Field& field : std::as_const(m_fields)) {
        if (field.name.isEmpty()) {
            continue;
        }
        if (field.kind == FieldKind::Select) {
            m_selections.insert(field.name, field.initialSelection);
        } else {
            m_texts.insert(field.name, field.initialText);
        }
    }
}

QString FormState::editText(const QString& name, const QString& text)
{
    // Unnamed fields and drop-downs have no entry here; their text goes back as it came and is not
    // stored.
    if (!m_texts.contains(name)) {
        return text;
    }
    const auto field =
        std::find_if(m_fields.cbegin(), m_fields.cend(), [&name](const Field& f) { return f.name == name; });
    QString shown = text;
    if (field != m_fields.cend() && field->kind == FieldKind::Currency) {
        shown = Rupiah::ApprovalInputFormatter::formatEditUpdate({}, TextEditValue::withCaretAtEnd(text)).text;
    }
    // Stored before the recalculation, which reads the amount back from m_texts.
    m_texts.insert(name, shown);
    if (name == amountName) {
        recalculatePitInstallment();
    }
    return shown;
}

void FormState::select(const QString& name, const QJsonValue& value)
{
    // result() sends every entry of m_selections, so an unknown name must not be inserted here.
    if (!m_selections.contains(name)) {
        return;
    }
    m_selections.insert(name, value);
    if (name == tenorName) {
        recalculatePitInstallment();
    }
}

void FormState::choose(const QString& name, const std::optional<QString>& value)
{
    select(name, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
}

// Writes the monthly deduction as the amount divided by the tenor, rounded to a whole number:
// 1000000 over 3 months gives 333333, and 100 over 8 gives 12.5, rounded to 13. It overwrites a
// deduction typed by hand at the next change of amount or tenor. Since editText() returns just the
// text of the edited field, the new deduction has to be read through text().
void FormState::recalculatePitInstallment()
{
    if (!m_texts.contains(amountName) || !m_texts.contains(deductionName)) {
        return;
    }
    const qint64 amount = Rupiah::digits(m_texts.value(amountName));
    const qint64 months = parseWholeNumber(Json::text(m_selections.value(tenorName), QString())).value_or(0);
    // Without a positive amount and tenor the old deduction stays; this also keeps the division
    // away from zero.
    if (amount > 0 && months > 0) {
        const auto deduction = qint64(std::llround(double(amount) / double(months)));
        m_texts.insert(deductionName, Rupiah::format(deduction));
    }
}

QJsonObject FormState::result() const
{
    QJsonObject result;
    for (auto it = m_selections.cbegin(); it != m_selections.cend(); ++it) {
        result.insert(it.key(), it.value());
    }
    for (const Field& field : m_fields) {
        // Drop-downs have no entry in m_texts, so they are skipped here and keep the value
        // inserted above.
        if (field.name.isEmpty() || !m_texts.contains(field.name)) {
            continue;
        }
        const QString text = m_texts.value(field.name).trimmed();
        result.insert(field.name,
                      field.kind == FieldKind::Currency ? QJsonValue(Rupiah::digits(text)) : inputValue(text));
    }
    return result;
}

QJsonObject payload(const QJsonValue& approveAction, const QJsonObject& result)
{
    QJsonObject body;
    // A default-constructed Form holds an undefined action, which is left out of the body here.
    if (!Json::isMissing(approveAction) && !result.contains(QLatin1String("action"))) {
        body.insert(QStringLiteral("action"), approveAction);
    }
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        body.insert(it.key(), it.value());
    }
    return body;
}

Form Form::from(const QJsonValue& approvalFields, const QJsonValue& approveAction)
{
    Form form;
    form.m_fields = fieldsFrom(approvalFields);
    form.m_action = approveAction;
    return form;
}

QJsonObject Form::payload(const std::optional<FormState>& answers) const
{
    // The qualified name is needed: inside this class a plain payload would find the member
    // itself. Without answers the body holds at most the action.
    return Approval::payload(m_action, answers ? answers->result() : QJsonObject());
}

} // namespace Approval
