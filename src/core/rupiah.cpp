/*
 * Writes whole Rupiah amounts with dots between thousands and reads them back from typed text.
 * Both namespaces build on groupDigits and digitsValue, but differ in where the minus goes and in
 * what an emptied input shows.
 */
#include "rupiah.h"

#include "json_reader.h"
#include "whole_number.h"

#include <QVariant>

QString groupDigits(qint64 amount)
{
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    const QString digits = QString::number(magnitude);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever the digits left are a multiple of three: "1500000" gets one with
        // 6 left and one with 3 left, giving "1.500.000".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += u'.';
        }
        grouped += digits[i];
    }
    return grouped;
}

namespace {

QString onlyDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Only ASCII digits pass; "Rp", dots and a minus are all dropped, so "Rp 1.500" gives
        // "1500".
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

qint64 digitsValue(const QString& text)
{
    return parseWholeNumber(onlyDigits(text)).value_or(0);
}

} // namespace

namespace RequestScreens {

QString formatRupiah(const QJsonValue& value)
{
    return formatRupiahInput(parseWholeNumber(Json::text(value, QString())).value_or(0));
}

QString formatRupiahInput(qint64 amount)
{
    // The minus follows the prefix here, "Rp -5.000", but precedes it in
    // RequestForms::formatRupiah, "-Rp 5.000".
    return QStringLiteral("Rp ") + (amount < 0 ? QStringLiteral("-") : QString()) + groupDigits(amount);
}

qint64 parseDigits(const QString& text)
{
    return digitsValue(text);
}

TextEditValue ApprovalRupiahInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue)
{
    // An emptied input becomes "Rp 0".
    return TextEditValue::withCaretAtEnd(formatRupiahInput(parseDigits(newValue.text)));
}

} // namespace RequestScreens

namespace RequestForms {

QString formatRupiah(qint64 amount)
{
    return (amount < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("Rp ") + groupDigits(amount);
}

qint64 digitsToInt(const QString& text)
{
    return digitsValue(text);
}

qint64 toInt(const QJsonValue& value)
{
    // A number held as an integer is read directly; others go through their text form.
    if (value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong) {
        return value.toVariant().toLongLong();
    }
    return parseWholeNumber(Json::text(value, QString())).value_or(0);
}

TextEditValue RupiahInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue)
{
    const QString digits = onlyDigits(newValue.text);
    // Lets the input be cleared, where the approval formatter would show a zero amount.
    if (digits.isEmpty()) {
        return {};
    }
    return TextEditValue::withCaretAtEnd(formatRupiah(parseWholeNumber(digits).value_or(0)));
}

} // namespace RequestForms
