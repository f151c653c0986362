// The hub's notion of now, in its own zone: Western Indonesian Time (UTC+7, the "WIB" of its texts),
// whatever the computer's zone. Tests may fix it to make time windows predictable.
#pragma once

#include <QDateTime>

class HubClock
{
public:
    static constexpr int utcOffsetSeconds = 7 * 3600;

    QDateTime now() const
    {
        return (m_fixed.isValid() ? m_fixed : QDateTime::currentDateTimeUtc()).toOffsetFromUtc(utcOffsetSeconds);
    }
    void fix(const QDateTime& at) { m_fixed = at; }

    // A date and time of the hub's zone.
    static QDateTime at(const QDate& date, const QTime& time)
    {
        return QDateTime(date, time, Qt::OffsetFromUTC, utcOffsetSeconds);
    }
    // An ISO 8601 time; one that names no zone is a time of the hub's zone. Invalid when it does not parse.
    static QDateTime read(const QString& iso)
    {
        const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODate);
        return parsed.isValid() && parsed.timeSpec() == Qt::LocalTime ? at(parsed.date(), parsed.time()) : parsed;
    }

private:
    QDateTime m_fixed;
};
