/*
 * Reads hub date texts strictly and writes the date pieces the screens use. parseIsoDateTime keeps
 * the clock fields and the zone as written; inWib then turns them into one moment at UTC+7, so a
 * date or time for display is taken from its result and not from the raw fields. Month names come
 * from the fixed Indonesian locale.
 */
#include "iso_date_time.h"

#include "indonesian_locale.h"

#include <QRegularExpression>

QDateTime IsoDateTime::inWib() const
{
    // Without a zone the shift is zero: 20:30 stays 20:30, while 20:30Z becomes 03:30 on the next
    // day.
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds.value_or(wibOffsetSeconds))
        .toOffsetFromUtc(wibOffsetSeconds);
}

QDate todayInWib()
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(wibOffsetSeconds).date();
}

std::optional<IsoDateTime> parseIsoDateTime(QStringView text)
{
    // The zone group is nested in the time group, so a date with a zone but no time does not
    // match. `\z` is needed because `$` would also accept a line break at the end.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
                       R"( ?(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?)?\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    IsoDateTime result;
    result.date = QDate(number(1), number(2), number(3));
    // The pattern checks only digits; QDate refuses days such as 2025-02-30.
    if (!result.date.isValid()) {
        return std::nullopt;
    }
    result.time = QTime(0, 0);
    if (match.hasCaptured(4)) {
        int milliseconds = 0;
        if (match.hasCaptured(7)) {
            // Cut or padded to three digits: ".5" gives 500 and ".123456" gives 123.
            milliseconds = match.captured(7).left(3).leftJustified(3, u'0').toInt();
        }
        result.time = QTime(number(4), number(5), match.hasCaptured(6) ? number(6) : 0, milliseconds);
        if (!result.time.isValid()) {
            return std::nullopt;
        }
        if (match.hasCaptured(8)) {
            result.offsetSeconds = 0;
        } else if (match.hasCaptured(9)) {
            const int hours = number(10);
            const int minutes = match.hasCaptured(11) ? number(11) : 0;
            if (hours > 23 || minutes > 59) {
                return std::nullopt;
            }
            const int sign = match.capturedView(9) == u"-" ? -1 : 1;
            result.offsetSeconds = sign * (hours * 3600 + minutes * 60);
        }
    }
    return result;
}

QString monthAbbreviation(int month)
{
    return indonesianLocale().monthName(month, QLocale::ShortFormat);
}

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

QString shortDate(const QDate& date)
{
    return twoDigits(date.day()) + u' ' + monthAbbreviation(date.month()) + u' ' + QString::number(date.year());
}

QString clockTime(const QTime& time)
{
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}
