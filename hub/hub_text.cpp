/*
 * Turns stored dates and "HH:mm" texts into moments of the hub's fixed zone, and writes moments
 * back as labels, reply stamps or database texts. span() builds on at(), and stamp() on iso(), so
 * the zone itself comes from HubClock alone.
 */
#include "hub_text.h"

#include "hub_clock.h"

#include <QTime>

namespace HubText {

QString dateLabel(const QDate& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                         "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    // Also guards the table below: an invalid date has month 0, which would index -1.
    if (!date.isValid()) {
        return QStringLiteral("-");
    }
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.year());
}

QDate parseDate(const QString& isoDate)
{
    return QDate::fromString(isoDate, Qt::ISODate);
}

QDateTime at(const QString& isoDate, const QString& time)
{
    const QDate date = parseDate(isoDate);
    const QTime clock = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!date.isValid() || !clock.isValid()) {
        return {};
    }
    return HubClock::at(date, clock);
}

Span span(const QString& isoDate, const QString& start, const QString& end)
{
    Span result{at(isoDate, start), at(isoDate, end)};
    // 19:00 to 01:00 ends on the next day; equal times give a full 24 hours.
    if (result.start.isValid() && result.end.isValid() && result.end <= result.start) {
        result.end = result.end.addDays(1);
    }
    return result;
}

QString iso(const QDateTime& at)
{
    if (!at.isValid()) {
        return {};
    }
    return at.toOffsetFromUtc(HubClock::utcOffsetSeconds).toString(Qt::ISODate);
}

QJsonValue stamp(const QString& stored)
{
    const QDateTime at = HubClock::read(stored);
    if (!at.isValid()) {
        // A text that does not read as a time is passed on unchanged.
        return stored.isEmpty() ? QJsonValue() : QJsonValue(stored);
    }
    return iso(at);
}

QString storedLocal(const QDateTime& at)
{
    // The fixed width makes text order the same as time order.
    return at.toOffsetFromUtc(HubClock::utcOffsetSeconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace HubText
