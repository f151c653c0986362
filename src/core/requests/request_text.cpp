/*
 * Turns raw hub values into display text. Each function starts from the value's text form, and one
 * it cannot interpret ends as cleaned text or a dash, never as an error.
 */
#include "requests/request_text.h"

#include "iso_date_time.h"
#include "json_reader.h"
#include "whole_number.h"

namespace RequestText {

QString cleanText(const QJsonValue& value, const QString& fallback)
{
    const QString text = Json::text(value, QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

QString formatDateTime(const QJsonValue& value)
{
    const auto parsed = parseIsoDateTime(Json::text(value, QString()));
    if (!parsed) {
        return cleanText(value);
    }
    const QDateTime wib = parsed->inWib();
    return shortDate(wib.date()) + u' ' + clockTime(wib.time());
}

QString formatMonths(const QJsonValue& value)
{
    // Text that does not parse counts as 0 and so takes the dash, like zero and negative counts.
    const qint64 months = parseWholeNumber(Json::text(value, QString())).value_or(0);
    return months < 1 ? QStringLiteral("-") : QString::number(months) + QStringLiteral(" Bulan");
}

} // namespace RequestText
