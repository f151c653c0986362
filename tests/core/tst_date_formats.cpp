/*
 * Checks the parser for ISO dates and the functions that write dates, times and scores on the
 * request, academy, notification and home screens. Expected texts use Indonesian month names and
 * WIB, which is UTC+7, whatever zone the computer is in. Input without an offset is taken as WIB
 * already; input with one is converted. Most tables pair one JSON value with the text of several
 * functions, which shows where screens deliberately differ on the same input.
 */
#include "academy/academy_text.h"
#include "home/dashboard_rules.h"
#include "iso_date_time.h"
#include "notifications/notification_readers.h"
#include "requests/request_text.h"

#include <QJsonObject>
#include <QTest>

#include <functional>

using DateReader = std::function<QString(const QJsonValue&)>;
// QtTest stores column values as meta-types, so std::function must be declared as one before
// addColumn can use it. The declaration has to stand at namespace level, ahead of that use.
Q_DECLARE_METATYPE(DateReader)

// Runs with the computer at UTC+7 (Asia/Jakarta) unless a test says otherwise; CTest runs it again
// with the computer at UTC and at UTC+8 (Asia/Makassar), where every text must read the same.
class TestDateFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthNames();
    void isoParser_data();
    void isoParser();
    void requestScreens_data();
    void requestScreens();
    void academy_data();
    void academy();
    void attendanceDoesNotDependOnZone();
    void sameMomentOnEveryComputer_data();
    void sameMomentOnEveryComputer();
    void scores_data();
    void scores();
    void homeLabels_data();
    void homeLabels();
};

void TestDateFormats::monthNames()
{
    QStringList names;
    // Runs one step past both ends of the year: months 0 and 13 must give an empty text, not a
    // failure or a neighbouring month.
    for (int month = 0; month <= 13; ++month) {
        names.append(monthAbbreviation(month));
    }
    QCOMPARE(names,
             (QStringList{"", "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des", ""}));
    QCOMPARE(shortDate(QDate(2027, 1, 5)), QStringLiteral("05 Jan 2027"));
    // The day is padded to two digits, but the year is written as it is, so 999 gets no leading
    // zero.
    QCOMPARE(shortDate(QDate(999, 8, 17)), QStringLiteral("17 Agu 999"));
}

// Expected values show the moment in WIB down to the millisecond. A date alone means midnight, and
// a time without an offset is kept unchanged.
void TestDateFormats::isoParser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wib"); // empty: does not parse
    QTest::newRow("date") << "2025-03-05"
                          << "2025-03-05 00:00:00.000";
    QTest::newRow("T and minutes") << "2025-03-05T14:07"
                                   << "2025-03-05 14:07:00.000";
    // Digits beyond the millisecond are cut off: .123456 becomes .123.
    QTest::newRow("blank, seconds, fraction") << "2025-03-05 14:07:09.123456"
                                              << "2025-03-05 14:07:09.123";
    QTest::newRow("zulu to WIB") << "2025-03-05T07:00:00Z"
                                 << "2025-03-05 14:00:00.000";
    // 23:30 at +09:00 is 14:30 UTC, which is 21:30 WIB on the same day.
    QTest::newRow("offset") << "2025-03-05T23:30:00+09:00"
                            << "2025-03-05 21:30:00.000";
    // An offset west of UTC is added back: 10:00 at -0100 is 11:00 UTC, hence 18:00 WIB.
    QTest::newRow("compact offset") << "2025-03-05T10:00-0100"
                                    << "2025-03-05 18:00:00.000";
    QTest::newRow("hour offset") << "2025-03-05T10:00+07"
                                 << "2025-03-05 10:00:00.000";
    QTest::newRow("crosses midnight") << "2025-12-31T20:00:00Z"
                                      << "2026-01-01 03:00:00.000";
    // An impossible day is refused; it does not roll over into March.
    QTest::newRow("invalid day") << "2025-02-30"
                                 << "";
    QTest::newRow("invalid hour") << "2025-03-05T25:00"
                                  << "";
    QTest::newRow("hour only") << "2025-03-05T14"
                               << "";
    // The whole text must match. A regular expression ending in a plain $ would let this final
    // newline through, so the row guards the end of the pattern.
    QTest::newRow("trailing newline") << "2025-03-05\n"
                                      << "";
    QTest::newRow("surrounding blank") << " 2025-03-05"
                                       << "";
    QTest::newRow("words") << "kemarin"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDateFormats::isoParser()
{
    QFETCH(QString, text);
    QFETCH(QString, wib);
    const auto parsed = parseIsoDateTime(text);
    // Success is checked before the value, and an empty expectation doubles as "must not parse",
    // so no further column is needed.
    QCOMPARE(parsed.has_value(), !wib.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->inWib().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), wib);
    }
}

// One value goes to three functions. Those for date-times and plain text hand back what they
// cannot interpret, trimmed, whereas formatMonths gives "-" unless it finds a whole number above
// zero.
void TestDateFormats::requestScreens_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("clean");
    QTest::addColumn<QString>("months");
    QTest::newRow("date-time") << QJsonValue("2025-03-05T07:00:00Z") << "05 Mar 2025 14:00"
                               << "2025-03-05T07:00:00Z"
                               << "-";
    QTest::newRow("months as number") << QJsonValue(6) << "6"
                                      << "6"
                                      << "6 Bulan";
    QTest::newRow("months as text") << QJsonValue(" 12 ") << "12"
                                    << "12"
                                    << "12 Bulan";
    // Zero is a real value for plain text but not a duration, so only the months column shows "-".
    QTest::newRow("zero months") << QJsonValue(0) << "0"
                                 << "0"
                                 << "-";
    QTest::newRow("blank") << QJsonValue("   ") << "-"
                           << "-"
                           << "-";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "-"
                             << "-"
                             << "-";
    QTest::newRow("words") << QJsonValue(" baru saja ") << "baru saja"
                           << "baru saja"
                           << "-";
}

void TestDateFormats::requestScreens()
{
    QFETCH(QJsonValue, value);
    QTEST(RequestText::formatDateTime(value), "dateTime");
    QTEST(RequestText::cleanText(value), "clean");
    QTEST(RequestText::formatMonths(value), "months");
    // The second argument replaces the usual "-" when the text is blank.
    QCOMPARE(RequestText::cleanText(QJsonValue(" "), QStringLiteral("Tidak ada")), QStringLiteral("Tidak ada"));
}

void TestDateFormats::academy_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("checkIn");
    const QString dot = QStringLiteral(" \u2022 ");
    QTest::newRow("date") << QJsonValue("2025-05-05") << "05 Mei 2025"
                          << "05 Mei 2025" + dot + "00:00"
                          << "05/05/2025 00:00";
    // date() keeps the day as written, the 4th, while the other two convert: 20:30 UTC plus 7
    // hours is 03:30 on the 5th. The two results may therefore name different days for one value.
    QTest::newRow("zulu: date as written, time in WIB") << QJsonValue("2025-05-04T20:30:00Z") << "04 Mei 2025"
                                                        << "05 Mei 2025" + dot + "03:30"
                                                        << "05/05/2025 03:30";
    QTest::newRow("not a date") << QJsonValue("Minggu depan") << "Minggu depan"
                                << "Minggu depan"
                                << "Minggu depan";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Null) << "-"
                             << "-"
                             << "-";
}

void TestDateFormats::academy()
{
    QFETCH(QJsonValue, value);
    QTEST(AcademyText::date(value), "date");
    QTEST(AcademyText::dateTime(value), "dateTime");
    QTEST(MeetingText::formatMeetingCheckIn(value), "checkIn");

    // A range of equal days shrinks to one date, and a range with one end missing shows the other
    // end alone. Undefined, null and empty text all count as missing; with both ends missing the
    // result is "-".
    QCOMPARE(AcademyText::dateRange(QJsonValue("2025-05-05"), QJsonValue("2025-05-05")), QStringLiteral("05 Mei 2025"));
    QCOMPARE(AcademyText::dateRange(QJsonValue(QJsonValue::Undefined), QJsonValue("2025-05-07")),
             QStringLiteral("07 Mei 2025"));
    QCOMPARE(AcademyText::dateRange(QJsonValue("2025-05-05"), QJsonValue("")), QStringLiteral("05 Mei 2025"));
    QCOMPARE(AcademyText::dateRange(QJsonValue("2025-05-05"), QJsonValue("2025-05-07")),
             QStringLiteral("05 Mei 2025 - 07 Mei 2025"));
    QCOMPARE(AcademyText::dateRange(QJsonValue(), QJsonValue()), QStringLiteral("-"));
    // Seconds are dropped, but a one-digit hour is not padded, as "8:00" in the next check shows.
    // A lone dash between blanks counts as no time.
    QCOMPARE(AcademyText::classTimeLabel(QJsonValue("07:30:00")), QStringLiteral("07:30 s/d selesai"));
    QCOMPARE(AcademyText::classTimeLabel(QJsonValue("8:00")), QStringLiteral("8:00 s/d selesai"));
    QCOMPARE(AcademyText::classTimeLabel(QJsonValue(" - ")), QStringLiteral("-"));
    QCOMPARE(AcademyText::classTimeLabel(QJsonValue("")), QStringLiteral("-"));
}

// These texts end in a fixed "WIB", so the clock time before it must be computed for UTC+7. Using
// the computer's own zone would print a wrong time under that label.
void TestDateFormats::attendanceDoesNotDependOnZone()
{
    // Also run by CTest with the computer in America/New_York.
    const QString dot = QStringLiteral(" \u2022 ");
    QCOMPARE(AcademyText::attendanceDateTime(QJsonValue("2025-05-05T01:30:00Z")), "05 Mei 2025" + dot + "08:30 WIB");
    QCOMPARE(AcademyText::attendanceDateTime(QJsonValue("2025-05-05T23:30:00+07:00")),
             "05 Mei 2025" + dot + "23:30 WIB");
    // 17:00 UTC is exactly midnight in WIB and must be written 00:00, not 24:00.
    QCOMPARE(AcademyText::attendanceTime(QJsonValue("2025-05-05T17:00:00Z")), QStringLiteral("00:00 WIB"));
    QCOMPARE(AcademyText::attendanceTime(QJsonValue("")), QStringLiteral("-"));
    QCOMPARE(AcademyText::attendanceDateTime(QJsonValue("nanti")), QStringLiteral("nanti"));
}

// Each row carries the function to call along with its input, so one test body covers screens
// whose functions live in different places.
void TestDateFormats::sameMomentOnEveryComputer_data()
{
    using Reader = DateReader;
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");
    const QString dot = QStringLiteral(" \u2022 ");
    // Adapts a function that reads a whole notification to one that takes a single value, by
    // placing the value as starts_at in a payload with a fixed end of 08:30 WIB. The function
    // pointer is captured by copy because the returned reader outlives this call.
    const auto meeting = [](QString (*part)(const QJsonObject&)) {
        return Reader([part](const QJsonValue& start) {
            QJsonObject payload{{"starts_at", start}, {"ends_at", "2027-01-05T08:30:00+07:00"}};
            return part(QJsonObject{{"payload", payload}});
        });
    };
    // The hub writes moments with their offset; a meeting at 06:30 WIB is 23:30 UTC the day before.
    QTest::newRow("meeting sheet date") << meeting(NotificationReaders::meetingDateFromNotification)
                                        << QJsonValue("2027-01-04T23:30:00Z") << "05 Jan 2027";
    QTest::newRow("meeting sheet time") << meeting(NotificationReaders::meetingTimeFromNotification)
                                        << QJsonValue("2027-01-04T23:30:00Z") << "06:30 - 08:30";
    // The payload carries an end time here too, but the training text ignores it and closes with
    // "s/d selesai".
    QTest::newRow("training time labelled WIB") << meeting(NotificationReaders::trainingTimeFromNotification)
                                                << QJsonValue("2027-01-05T06:30:00+07:00") << "06:30 WIB s/d selesai";
    QTest::newRow("attendance open until")
        << Reader(AcademyText::dateTime) << QJsonValue("2027-01-05T09:30:00+07:00") << "05 Jan 2027" + dot + "09:30";
    QTest::newRow("meeting check-in") << Reader(MeetingText::formatMeetingCheckIn) << QJsonValue("2027-01-05T00:00:00Z")
                                      << "05/01/2027 07:00";
    QTest::newRow("request submitted") << Reader(RequestText::formatDateTime) << QJsonValue("2027-01-04T17:30:00Z")
                                       << "05 Jan 2027 00:30";
    // 15:00 at +08:00 is 07:00 UTC, hence 14:00 WIB.
    QTest::newRow("management period") << Reader(NotificationReaders::formatDateTime)
                                       << QJsonValue("2027-01-05T15:00:00+08:00") << "05 Jan 2027, 14:00";
    // 18:00 UTC is 01:00 WIB on the next day, and this label follows the converted day, unlike
    // AcademyText::date.
    QTest::newRow("home date") << Reader(HomeText::dateLabel) << QJsonValue("2027-01-04T18:00:00Z") << "05 Jan 2027";
    QTest::newRow("written without a zone is WIB")
        << Reader(AcademyText::dateTime) << QJsonValue("2027-01-05T06:30:00") << "05 Jan 2027" + dot + "06:30";
    QTest::newRow("attendance") << Reader(AcademyText::attendanceDateTime) << QJsonValue("2027-01-05T00:15:00Z")
                                << "05 Jan 2027" + dot + "07:15 WIB";
}

void TestDateFormats::sameMomentOnEveryComputer()
{
    using Reader = DateReader;
    QFETCH(Reader, reader);
    QFETCH(QJsonValue, value);
    QTEST(reader(value), "text");
}

// The two score texts round differently. Results show no decimals for whole numbers and two
// otherwise, so 85.5 becomes 85.50; review points show at most one, so 2.27 becomes 2.3.
void TestDateFormats::scores_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("review");
    QTest::newRow("whole") << QJsonValue(85.0) << "85"
                           << "85";
    QTest::newRow("half") << QJsonValue(85.5) << "85.50"
                          << "85.5";
    QTest::newRow("rounded") << QJsonValue("2.27") << "2.27"
                             << "2.3";
    QTest::newRow("text") << QJsonValue(" 90 ") << "90"
                          << "90";
    // Absent or empty input is a zero result but "-" in the review. Words that are no number give
    // 0 in both, so the review does tell "nothing given" from "unreadable".
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0"
                             << "-";
    QTest::newRow("empty") << QJsonValue("") << "0"
                           << "-";
    QTest::newRow("words") << QJsonValue("lulus") << "0"
                           << "0";
}

void TestDateFormats::scores()
{
    QFETCH(QJsonValue, value);
    QTEST(AcademyText::resultScoreText(value), "result");
    QTEST(AcademyText::reviewPointsText(value), "review");
}

// The relative texts are counted from 5 March 2025, the day the test passes in.
void TestDateFormats::homeLabels_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("relative");
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("today") << QJsonValue("2025-03-05") << "05 Mar 2025"
                           << "Hari ini";
    // A past date reads the same as today; no negative count of days is shown.
    QTest::newRow("past") << QJsonValue("2025-03-01T10:00:00") << "01 Mar 2025"
                          << "Hari ini";
    // Calendar days are counted, not hours: 23:59 on the 6th is still tomorrow, although nearly 48
    // hours after the start of the 5th.
    QTest::newRow("tomorrow, late in the day") << QJsonValue("2025-03-06T23:59:00") << "06 Mar 2025"
                                               << "Besok";
    // The day is taken after conversion: 18:00 UTC on the 5th is 01:00 WIB on the 6th, hence
    // tomorrow.
    QTest::newRow("tomorrow by zone") << QJsonValue("2025-03-05T18:00:00Z") << "06 Mar 2025"
                                      << "Besok";
    QTest::newRow("in a week") << QJsonValue("2025-03-12") << "12 Mar 2025"
                               << "7 hari lagi";
    QTest::newRow("not a date") << QJsonValue("TBA") << "TBA"
                                << "Terjadwal";
    QTest::newRow("missing") << none << "-"
                             << "Terjadwal";
}

void TestDateFormats::homeLabels()
{
    QFETCH(QJsonValue, value);
    QTEST(HomeText::dateLabel(value), "date");
    // Today is passed in, so the result does not depend on the clock of the computer running the
    // test.
    QTEST(HomeText::relativeLabel(value, QDate(2025, 3, 5)), "relative");
    QCOMPARE(HomeText::homeClassTime(QStringLiteral("09:15:00")), QStringLiteral("09:15 s/d selesai"));
    QCOMPARE(HomeText::homeTwoDigits(7), QStringLiteral("07"));
    // Two digits is a minimum width; a longer number is not cut.
    QCOMPARE(HomeText::homeTwoDigits(123), QStringLiteral("123"));
}

// No time zone is set in the code, so it comes from the environment of the process. That lets one
// program be run again under other zones.
QTEST_GUILESS_MAIN(TestDateFormats)
#include "tst_date_formats.moc"
