/*
 * Moves rupiah amounts between hub values, typed text and grouped display text. Both edit filters
 * reduce the field to its digits and format the number afresh on each edit, so separators are
 * never repaired in place: "Rp 1.5000" becomes "Rp 15.000".
 */
#include "rupiah.h"

#include "indonesian_locale.h"
#include "json_reader.h"
#include "whole_number.h"

#include <QVariant>

namespace Rupiah {

namespace {

QString onlyDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

} // namespace

QString groupDigits(qint64 amount)
{
    // Negating as unsigned also covers the lowest qint64, where -amount would overflow.
    return indonesianLocale().toString(amount < 0 ? quint64(0) - quint64(amount) : quint64(amount));
}

QString format(qint64 amount, Minus minus)
{
    if (amount < 0 && minus == Minus::beforeSymbol) {
        return QStringLiteral("-Rp ") + groupDigits(amount);
    }
    return QStringLiteral("Rp ") + indonesianLocale().toString(amount);
}

QString format(const QJsonValue& value)
{
    return format(Rupiah::amount(value));
}

qint64 amount(const QJsonValue& value)
{
    // A number stored as a 64-bit integer is taken directly, keeping digits that a double would
    // round beyond 2^53.
    if (value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong) {
        return value.toVariant().toLongLong();
    }
    return parseWholeNumber(Json::text(value, QString())).value_or(0);
}

qint64 digits(const QString& text)
{
    return parseWholeNumber(onlyDigits(text)).value_or(0);
}

TextEditValue FormInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue)
{
    const QString typed = onlyDigits(newValue.text);
    if (typed.isEmpty()) {
        return {};
    }
    // A typed minus is already gone here, and digits too long for a qint64 give "Rp 0".
    return TextEditValue::withCaretAtEnd(format(parseWholeNumber(typed).value_or(0), Minus::beforeSymbol));
}

TextEditValue ApprovalInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue)
{
    return TextEditValue::withCaretAtEnd(format(digits(newValue.text)));
}

} // namespace Rupiah
