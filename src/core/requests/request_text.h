// How the request screens write hub values: cleaned texts, dates with times, month counts.
#pragma once

#include <QJsonValue>
#include <QString>

namespace RequestText {

// The value's text form trimmed; the fallback when that is empty.
QString cleanText(const QJsonValue& value, const QString& fallback = QStringLiteral("-"));
// "05 Mar 2025 14:07" in local time; a value that is no date is cleaned instead.
QString formatDateTime(const QJsonValue& value);
// "6 Bulan"; "-" below one month or for a value that is no whole number.
QString formatMonths(const QJsonValue& value);

} // namespace RequestText
