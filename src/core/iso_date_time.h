// The one ISO 8601 reader of hub dates, and the small date pieces the screens write with.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A date or date-time as the hub wrote it.
struct IsoDateTime
{
    QDate date;
    QTime time; // midnight for a date alone
    // Seconds east of UTC when the text named a zone (Z or an offset).
    std::optional<int> offsetSeconds;

    // The moment in Western Indonesian Time (UTC+7), the organisation's clock, whatever the computer's
    // zone; a text without a zone already is WIB, as the hub writes its calendar.
    QDateTime inWib() const;
};

// Seconds east of UTC of Western Indonesian Time.
inline constexpr int wibOffsetSeconds = 7 * 3600;

// Today's date in WIB.
QDate todayInWib();

// A calendar date, optionally followed by T or a blank and hh:mm[:ss[.fraction]], optionally
// followed by Z or an offset (+07:00, +0700, +07). Surrounding white space is not allowed.
std::optional<IsoDateTime> parseIsoDateTime(QStringView text);

// The Indonesian short month name: "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt",
// "Nov", "Des"; empty outside 1 to 12.
QString monthAbbreviation(int month);
// The number left-padded with "0" to at least two characters.
QString twoDigits(int number);
// "05 Mar 2025".
QString shortDate(const QDate& date);
// "14:07".
QString clockTime(const QTime& time);
