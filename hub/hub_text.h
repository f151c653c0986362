// Dates and times as the hub writes them in replies and in notification texts.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace HubText {

// "14 Des 2026"
QString dateLabel(const QDate& date);
QDate parseDate(const QString& isoDate);
// The local date and "HH:mm" as one local date-time; invalid when either does not parse.
QDateTime at(const QString& isoDate, const QString& time);
// ISO 8601 with the local offset.
QString iso(const QDateTime& at);

} // namespace HubText
