// Dates and times as the hub writes them in replies and in notification texts. Every time stamp is a
// moment written in the hub's zone with its offset ("2026-12-18T20:00:00+07:00"), so that a reader that
// writes WIB and one that writes the computer's local time both show the moment meant.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

namespace HubText {

// "14 Des 2026"
QString dateLabel(const QDate& date);
QDate parseDate(const QString& isoDate);
// The date and "HH:mm" as a time of the hub's zone; invalid when either does not parse.
QDateTime at(const QString& isoDate, const QString& time);
// A class or meeting from its date and its "HH:mm" times; one whose end is not after its start ends the
// next day (an evening class that runs past midnight).
struct Span
{
    QDateTime start;
    QDateTime end;
};
Span span(const QString& isoDate, const QString& start, const QString& end);
// ISO 8601 in the hub's zone with its offset; empty for an invalid time.
QString iso(const QDateTime& at);
// A stored time stamp (with or without an offset; one without is of the hub's zone) as a reply writes
// it; null when there is none.
QJsonValue stamp(const QString& stored);
// The stored form of a time stamp for the columns that the database compares and moves: the hub's
// local time without an offset.
QString storedLocal(const QDateTime& at);

} // namespace HubText
