/*
 * Formats JSON values as the short texts of the academy and meeting screens. The date functions
 * share one pattern: take the value's text, try parseIsoDateTime, and fall back to the raw text,
 * or "-" when it is empty. Those that show a clock time from a full timestamp convert with inWib
 * first, while date keeps the day as written. Scores pass through decimalNumber and then
 * numberText, which drops the decimals of whole numbers.
 */
#include "academy/academy_text.h"

#include "iso_date_time.h"
#include "json_reader.h"

#include <QLocale>

#include <cmath>

namespace {

const QString dot = QStringLiteral(" \u2022 ");

QString dayMonthYear(const QDate& date)
{
    return shortDate(date);
}

// The number written as a whole number when it is one, else with the given decimals.
QString numberText(double number, int decimals)
{
    if (!std::isfinite(number)) {
        number = 0;
    }
    // Tested before rounding: with two decimals 85 gives "85" and 85.5 gives "85.50", but 84.999
    // is not whole and gives "85.00".
    if (std::trunc(number) == number) {
        return QString::number(number, 'f', 0);
    }
    return QString::number(number, 'f', decimals);
}

// Reads with the C locale, so the decimal sign is a point whatever the computer's language. Text
// that is no number counts as 0.
double decimalNumber(const QString& text)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? number : 0;
}

} // namespace

namespace AcademyText {

QString date(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    return dayMonthYear(parsed->date);
}

QString dateRange(const QJsonValue& first, const QJsonValue& second)
{
    const QString a = date(first);
    const QString b = date(second);
    const QLatin1String none("-");
    // Compares the formatted texts, so two times on the same day collapse into one date. It also
    // covers both being missing, which gives a single "-".
    if (a == b || b == none) {
        return a;
    }
    if (a == none) {
        return b;
    }
    return a + QStringLiteral(" - ") + b;
}

QString dateTime(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    // Day and clock are both taken after the conversion, so they belong together: 20:00 UTC on 5
    // May becomes 03:00 on 6 May, where date would still show the 5th.
    const QDateTime wib = parsed->inWib();
    return dayMonthYear(wib.date()) + dot + clockTime(wib.time());
}

QString classTimeLabel(const QJsonValue& value)
{
    const QString text = Json::text(value, QString()).trimmed();
    if (text.isEmpty() || text == QLatin1String("-")) {
        return QStringLiteral("-");
    }
    // Cuts the seconds from "08:00:00", leaving "08:00"; a text of up to four characters such as
    // "8:00" is kept whole.
    return (text.size() > 4 ? text.left(5) : text) + QStringLiteral(" s/d selesai");
}

QString joinPresent(const QStringList& parts)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            present.append(part);
        }
    }
    return present.join(dot);
}

QString classSchedule(const QJsonValue& date, const QJsonValue& startTime)
{
    // The parameter hides the function of the same name, hence the qualified call. Both parts give
    // "-" rather than an empty text, so joinPresent drops neither and a session without date and
    // time reads "- • -".
    return joinPresent({AcademyText::date(date), classTimeLabel(startTime)});
}

QString sessionTitle(const QJsonValue& meetingNo, const QJsonValue& topic)
{
    return QStringLiteral("Sesi ") + Json::text(meetingNo, QStringLiteral("-")) + QStringLiteral(" - ") +
           Json::text(topic, QStringLiteral("Pertemuan"));
}

QString meetingLine(const QJsonValue& meetingNo, const QJsonValue& topic)
{
    // The topic falls back to an empty text, not a placeholder, so that joinPresent leaves out the
    // separator along with it.
    return joinPresent(
        {QStringLiteral("Pertemuan ") + Json::text(meetingNo, QStringLiteral("-")), Json::text(topic, QString())});
}

QString attendanceDateTime(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    const QDateTime wib = parsed->inWib();
    return dayMonthYear(wib.date()) + dot + clockTime(wib.time()) + QStringLiteral(" WIB");
}

QString attendanceTime(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    return clockTime(parsed->inWib().time()) + QStringLiteral(" WIB");
}

QString resultScoreText(const QJsonValue& value)
{
    return numberText(decimalNumber(Json::text(value, QStringLiteral("0"))), 2);
}

QString reviewPointsText(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    // Separates an answer without points from one with zero: empty gives "-", while "0" gives "0".
    if (text.isEmpty()) {
        return QStringLiteral("-");
    }
    return numberText(decimalNumber(text), 1);
}

Tone assessmentTone(const QString& label)
{
    // The whole label must match, so "Kurang Benar" is not taken for "Benar". Spaces are not
    // trimmed; a label with extra ones is neutral.
    const QString lower = label.toLower();
    if (lower == QLatin1String("benar")) {
        return Tone::success;
    }
    if (lower == QLatin1String("kurang benar")) {
        return Tone::warning;
    }
    if (lower == QLatin1String("salah")) {
        return Tone::danger;
    }
    return Tone::neutral;
}

} // namespace AcademyText

namespace MeetingText {

QString formatMeetingCheckIn(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    if (text.isEmpty()) {
        return QStringLiteral("-");
    }
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text;
    }
    const QDateTime wib = parsed->inWib();
    // The date is put together by hand because this format wants a numeric month, unlike the month
    // names of dayMonthYear. Day, month and year come from the converted moment, as the clock
    // does.
    return twoDigits(wib.date().day()) + u'/' + twoDigits(wib.date().month()) + u'/' +
           QString::number(wib.date().year()) + u' ' + clockTime(wib.time());
}

} // namespace MeetingText
