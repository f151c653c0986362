#include "hub_text.h"

#include <QTime>

namespace HubText {

QString dateLabel(const QDate& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                         "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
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
    return QDateTime(date, clock);
}

QString iso(const QDateTime& at)
{
    if (!at.isValid()) {
        return {};
    }
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace HubText
