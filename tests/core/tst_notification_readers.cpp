/*
 * Checks the readers that turn a notification's JSON into the texts shown to the user: kind,
 * title, date, time, place, notes, trainers, session label and links. Each table-driven check
 * parses its row's JSON with one small helper, passes the object to the readers and compares their
 * answers with the row's remaining columns. Many rows leave a value out of the payload, or make it
 * unusable, to pin what is then read from the message and which default is left when that fails
 * too. Nothing here sets the time zone, so the expected local times depend on the computer's own
 * setting.
 */
#include "notifications/notification_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace NotificationReaders;

namespace {

// A JSON text that does not parse gives a null document, whose object() is empty. A typing slip in
// a row therefore shows up as default texts such as "-" and not as a parse error, so check the
// row's JSON first when all its fields fail at once.
QJsonObject notification(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Runs with the computer at UTC+7 (Asia/Jakarta), as the examples assume.
class TestNotificationReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots through the meta-object and pairs a slot with its table by the
    // name plus "_data". Renaming one half of a pair leaves the other without rows, and its QFETCH
    // then has nothing to fetch.
    void kindsAndTitles_data();
    void kindsAndTitles();
    void meetingFields_data();
    void meetingFields();
    void trainingFields_data();
    void trainingFields();
    void meetingLabel_data();
    void meetingLabel();
    void dateTimeAndPeriod_data();
    void dateTimeAndPeriod();
    void urls_data();
    void urls();
    void longRepetitiveMessage();
};

void TestNotificationReaders::kindsAndTitles_data()
{
    // The streamed values must have exactly the column's type. Qt Test stores a bare string
    // literal as QString, which suits the text columns, so the JSON is wrapped in QByteArray by
    // hand.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<bool>("training");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("meetingStatus");
    QTest::addColumn<QString>("trainingStatus");

    // The fixed heading for the type replaces the sent title "X". "ACADEMY" is the training
    // label's default for a type it does not know, just as "MEETING" is the meeting label's
    // default in the rows below.
    QTest::newRow("meeting created")
        << QByteArray(R"({"source_app": "academy", "source_type": "meeting_created", "title": "X"})") << true << false
        << "Undangan Meeting"
        << "UNDANGAN BARU"
        << "ACADEMY";
    QTest::newRow("meeting updated") << QByteArray(R"({"source_app": "academy", "source_type": "meeting_updated"})")
                                     << true << false << "Meeting Diperbarui"
                                     << "JADWAL DIPERBARUI"
                                     << "ACADEMY";
    QTest::newRow("meeting cancelled") << QByteArray(R"({"source_app": "academy", "source_type": "meeting_cancelled"})")
                                       << true << false << "Meeting Dibatalkan"
                                       << "DIBATALKAN"
                                       << "ACADEMY";
    // The capital A makes the source differ from "academy", so the notification is neither kind
    // and keeps its own title. The status label still reads "UNDANGAN BARU", which shows that it
    // goes by source_type alone, whatever the source.
    QTest::newRow("other app") << QByteArray(
                                      R"({"source_app": "Academy", "source_type": "meeting_created", "title": "Info"})")
                               << false << false << "Info"
                               << "UNDANGAN BARU"
                               << "ACADEMY";
    // A title sent as the number 5 is shown as the text "5"; the reader must not treat a
    // non-string as missing. The next row, without any title, gets "-".
    QTest::newRow("enrolment") << QByteArray(
                                      R"({"source_app": "academy", "source_type": "training_enrollment", "title": 5})")
                               << false << true << "5"
                               << "MEETING"
                               << "PENDAFTARAN BARU";
    QTest::newRow("reminder") << QByteArray(R"({"source_app": "academy", "source_type": "session_reminder_h1"})")
                              << false << true << "-"
                              << "MEETING"
                              << "PENGINGAT SESI";
    QTest::newRow("schedule created") << QByteArray(
                                             R"({"source_app": "academy", "source_type": "session_schedule_created"})")
                                      << false << true << "-"
                                      << "MEETING"
                                      << "JADWAL BARU";
    QTest::newRow("schedule updated") << QByteArray(
                                             R"({"source_app": "academy", "source_type": "session_schedule_updated"})")
                                      << false << true << "-"
                                      << "MEETING"
                                      << "JADWAL DIPERBARUI";
    QTest::newRow("helpdesk") << QByteArray(R"({"source_app": "helpdesk", "title": "PIT disetujui"})") << false << false
                              << "PIT disetujui"
                              << "MEETING"
                              << "ACADEMY";
}

void TestNotificationReaders::kindsAndTitles()
{
    QFETCH(QByteArray, json);
    const QJsonObject n = notification(json.constData());
    // QTEST compares with the named column of the current row. The first mismatch leaves the
    // function, so the later readers are not checked for that row.
    QTEST(isMeetingNotification(n), "meeting");
    QTEST(isTrainingNotification(n), "training");
    QTEST(notificationDisplayTitle(n), "title");
    QTEST(meetingStatusLabel(n), "meetingStatus");
    QTEST(trainingStatusLabel(n), "trainingStatus");
}

void TestNotificationReaders::meetingFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("fields"); // title, date, time, location, notes

    // The Z times move seven hours to local time: 07:00 becomes 14:00 and 08:30 becomes 15:30. The
    // blanks around the title are trimmed.
    QTest::newRow("payload")
        << QByteArray(R"({"payload": {"meeting_title": " Rapat Area ", "starts_at": "2025-03-05T07:00:00Z",
        "ends_at": "2025-03-05T08:30:00Z", "meeting_location": "Ruang 2", "meeting_notes": "Bawa laptop"}})")
        << QStringList{"Rapat Area", "05 Mar 2025", "14:00 - 15:30", "Ruang 2", "Bawa laptop"};
    // A title of blanks counts as missing, so the message supplies it. The date is the text
    // between "Jadwal" and the comma before the time, weekday included, and the place stops at the
    // full stop before "Catatan:".
    QTest::newRow("invitation message, blank payload title")
        << QByteArray(
               R"({"payload": {"meeting_title": "  "}, "message": "Anda diundang ke meeting Evaluasi Q1. Jadwal Senin, 10 Mar 2025, 09:00 - 10:30 di lokasi Kantor Pusat. Catatan: Bawa data penjualan"})")
        << QStringList{"Evaluasi Q1", "Senin, 10 Mar 2025", "09:00 - 10:30", "Kantor Pusat", "Bawa data penjualan"};
    QTest::newRow("update message")
        << QByteArray(
               R"({"message": "Jadwal meeting diperbarui: Briefing Pagi. Jadwal 11 Mar 2025, 08:00-08:30, lokasi Zoom"})")
        << QStringList{"Briefing Pagi", "meeting diperbarui: Briefing Pagi. Jadwal 11 Mar 2025", "08:00-08:30", "Zoom",
                       ""};
    // The name stands between "Meeting" and "dibatalkan" here, so a cancellation needs a different
    // pattern from the invitation and the update.
    QTest::newRow("cancel message") << QByteArray(R"({"message": "Meeting Town Hall dibatalkan."})")
                                    << QStringList{"Town Hall", "-", "-", "-", ""};
    QTest::newRow("nothing to read") << QByteArray(R"({"message": "Halo"})")
                                     << QStringList{"Meeting", "-", "-", "-", ""};
    // The readers fall back one by one: the date can still use starts_at, while the time range
    // needs an end that parses and so comes from the message. A start without a zone is taken as
    // local time, which keeps 5 March as it is.
    QTest::newRow("end does not parse: time from message")
        << QByteArray(
               R"({"payload": {"starts_at": "2025-03-05 09:00", "ends_at": "nanti"}, "message": "Jadwal x, 09:00 - 11:00"})")
        << QStringList{"Meeting", "05 Mar 2025", "09:00 - 11:00", "-", ""};
    // The doubled backslash leaves the escape for the JSON parser, which turns it into a real
    // no-break space. The title must be found although ordinary spaces are missing on both sides
    // of it.
    QTest::newRow("no-break spaces count as spaces")
        << QByteArray("{\"message\": \"Anda diundang ke meeting\\u00a0Kickoff.\\u00a0Jadwal besok\"}")
        << QStringList{"Kickoff", "-", "-", "-", ""};
    // A title may not run over a line break. With the break inside the name no pattern fits, and
    // the default "Meeting" is expected instead of half a name; the next two rows ask the same for
    // the Unicode separators.
    QTest::newRow("a carriage return ends a line")
        << QByteArray("{\"message\": \"Anda diundang ke meeting Rapat\\rPagi. Jadwal besok\"}")
        << QStringList{"Meeting", "-", "-", "-", ""};
    QTest::newRow("a line separator ends a line")
        << QByteArray("{\"message\": \"Anda diundang ke meeting Rapat\\u2028Pagi. Jadwal besok\"}")
        << QStringList{"Meeting", "-", "-", "-", ""};
    QTest::newRow("a paragraph separator ends a line")
        << QByteArray("{\"message\": \"Meeting Town\\u2029Hall dibatalkan.\"}")
        << QStringList{"Meeting", "-", "-", "-", ""};
    // The place has to be followed by a known ending or by the end of the whole text. The line
    // break after "Aula" is neither, so the place stays "-", while the notes on the second line
    // are still found.
    QTest::newRow("end anchors at the very end only") << QByteArray(R"({"message": "lokasi Aula\nCatatan: baris dua"})")
                                                      << QStringList{"Meeting", "-", "-", "-", "baris dua"};
}

void TestNotificationReaders::meetingFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, fields);
    const QJsonObject n = notification(json.constData());
    // The indexes follow the order given at the column, so every row needs all five entries, with
    // "-" or an empty text for what is missing.
    QCOMPARE(meetingTitleFromNotification(n), fields[0]);
    QCOMPARE(meetingDateFromNotification(n), fields[1]);
    QCOMPARE(meetingTimeFromNotification(n), fields[2]);
    QCOMPARE(meetingLocationFromNotification(n), fields[3]);
    QCOMPARE(meetingNotesFromNotification(n), fields[4]);
}

void TestNotificationReaders::trainingFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("fields"); // title, date, time, location, topic, trainers

    // With a start but no end the time becomes open-ended: 02:00 Z is 09:00 local, followed by
    // "s/d selesai". Trainer names are trimmed, the empty one is dropped, and the rest are joined
    // with a comma.
    QTest::newRow("payload")
        << QByteArray(R"({"payload": {"training_title": "Basic Coloring", "starts_at": "2025-03-05T02:00:00Z",
            "training_location": "Studio A", "training_topic": "Teori warna", "trainer_names": [" Andi ", "", "Rina"]}})")
        << QStringList{"Basic Coloring", "05 Mar 2025", "09:00 WIB s/d selesai",
                       "Studio A",       "Teori warna", "Andi, Rina"};
    QTest::newRow("enrolment message")
        << QByteArray(
               R"({"message": "Anda telah terdaftar di Advanced Cutting. Jadwal pertama: Senin, 10 Mar 2025, 09:00 WIB s/d selesai di Academy Bandung \u2014 Dasar potong."})")
        << QStringList{"Advanced Cutting", "Senin, 10 Mar 2025", "09:00 WIB s/d selesai",
                       "Advanced Cutting", "Dasar potong",       ""};
    // A lone "13:00" is neither a range nor an open-ended time, so the time stays "-" although the
    // date before it is read. One trainer may also come as a plain text instead of a list.
    QTest::newRow("session message")
        << QByteArray(
               R"({"message": "Hair Spa Class. Pertemuan 2 dijadwalkan 12 Mar 2025, 13:00 di Ruang 3.", "payload": {"trainer_names": " Dewi "}})")
        << QStringList{"Hair Spa Class", "12 Mar 2025", "-", "Ruang 3", "", "Dewi"};
    // The title ends before the session mark ", P3", and the date is the one after "Menjadi",
    // which names the new schedule.
    QTest::newRow("update message")
        << QByteArray(
               R"({"message": "Jadwal Make Up Dasar, P3 diperbarui. Menjadi 14 Mar 2025, 10:00 WIB s/d selesai"})")
        << QStringList{"Make Up Dasar", "14 Mar 2025", "10:00 WIB s/d selesai", "-", "", ""};
    // Without starts_at the date comes from session_date and the time from time_label, which is
    // shown as sent.
    QTest::newRow("session date only")
        << QByteArray(R"({"payload": {"session_date": "2025-03-20", "time_label": "08:00 - 10:00"}})")
        << QStringList{"Academy Training", "20 Mar 2025", "08:00 - 10:00", "-", "", ""};
    QTest::newRow("patterns ignore case, the topic's does not")
        << QByteArray(R"({"message": "ANDA TELAH TERDAFTAR DI Nail Art."})")
        << QStringList{"Nail Art", "-", "-", "Nail Art", "", ""};
}

void TestNotificationReaders::trainingFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, fields);
    const QJsonObject n = notification(json.constData());
    QCOMPARE(trainingTitleFromNotification(n), fields[0]);
    QCOMPARE(trainingDateFromNotification(n), fields[1]);
    QCOMPARE(trainingTimeFromNotification(n), fields[2]);
    QCOMPARE(trainingLocationFromNotification(n), fields[3]);
    QCOMPARE(trainingTopicFromNotification(n), fields[4]);
    QCOMPARE(trainingTrainersFromNotification(n), fields[5]);
}

void TestNotificationReaders::meetingLabel_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("label");
    QTest::newRow("number") << QByteArray(R"({"payload": {"meeting_no": 3}})") << "P3";
    // Digits sent as text are trimmed and read as a number, so " 04 " becomes P4. The next row
    // takes its label from the message, where P03 keeps its zero, since 0 does not count as a
    // session number.
    QTest::newRow("digits") << QByteArray(R"({"payload": {"meeting_no": " 04 "}})") << "P4";
    QTest::newRow("zero falls to message")
        << QByteArray(R"({"payload": {"meeting_no": 0}, "message": "Kelas X, P03 diperbarui"})") << "P03";
    QTest::newRow("long form") << QByteArray(R"({"message": "Pertemuan 12 dimulai"})") << "P12";
    // The P3 inside "SP3" must not match, because the mark has to start a word; the search goes on
    // and finds "Pertemuan 5".
    QTest::newRow("not inside a word") << QByteArray(R"({"message": "SP3 dan Pertemuan 5"})") << "P5";
    QTest::newRow("enrolment") << QByteArray(R"({"source_type": "training_enrollment"})") << "Pertemuan pertama";
    QTest::newRow("nothing") << QByteArray("{}") << "-";
}

void TestNotificationReaders::meetingLabel()
{
    QFETCH(QByteArray, json);
    QTEST(trainingMeetingLabel(notification(json.constData())), "label");
}

void TestNotificationReaders::dateTimeAndPeriod_data()
{
    QTest::addColumn<QJsonValue>("start");
    QTest::addColumn<QJsonValue>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("period");
    // QJsonObject returns an undefined value for a key it does not hold, so this stands for a
    // field that was not sent. Null, an empty text and blanks are tried below and must count as
    // missing too.
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("both") << QJsonValue("2025-03-05 14:07") << QJsonValue("2025-03-06T00:00:00+07:00")
                          << "05 Mar 2025, 14:07"
                          << "05 Mar 2025, 14:07 - 06 Mar 2025, 00:00";
    QTest::newRow("zulu") << QJsonValue("2025-03-05T07:00:00.123Z") << none << "05 Mar 2025, 14:00"
                          << "Mulai 05 Mar 2025, 14:00";
    // A date without a time is read as midnight. "Des" is the Indonesian short form of December,
    // so month names may not come from an English locale.
    QTest::newRow("only end") << QJsonValue("  ") << QJsonValue("2025-12-31") << "-"
                              << "Sampai 31 Des 2025, 00:00";
    // Text that is no date is shown unchanged instead of being replaced by "-", and it still gets
    // the prefix for a period without an end.
    QTest::newRow("no date") << QJsonValue("besok pagi") << QJsonValue(QJsonValue::Null) << "besok pagi"
                             << "Mulai besok pagi";
    QTest::newRow("neither") << none << QJsonValue("") << "-"
                             << "-";
}

void TestNotificationReaders::dateTimeAndPeriod()
{
    QFETCH(QJsonValue, start);
    QFETCH(QJsonValue, end);
    QTEST(formatDateTime(start), "startText");
    QTEST(formatManagementPeriod(start, end), "period");
}

void TestNotificationReaders::urls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    // The closing full stop is cut before duplicates are compared; otherwise both forms of the
    // same link would be listed.
    QTest::newRow("repeat with full stop") << "Buka https://hub.sarvento.co.id/a lalu https://hub.sarvento.co.id/a."
                                           << QStringList{"https://hub.sarvento.co.id/a"};
    // The scheme is matched in any case and kept as written. A run of closing marks such as "),"
    // or "]." is cut as a whole, and the links keep their order in the text.
    QTest::newRow("capital scheme, brackets")
        << "(lihat HTTP://x.id/p?q=1), dan [http://y.id]." << QStringList{"HTTP://x.id/p?q=1", "http://y.id"};
    QTest::newRow("only punctuation after scheme") << "https://..." << QStringList{"https://"};
    QTest::newRow("none") << "tidak ada tautan" << QStringList{};
}

void TestNotificationReaders::urls()
{
    QFETCH(QString, text);
    QTEST(extractUrls(text), "urls");
}

void TestNotificationReaders::longRepetitiveMessage()
{
    // Many partial matches and no closing word: each pattern must still finish quickly.
    QString message;
    // One round is 72 characters, so the message grows to 144,000. Each round opens several
    // patterns again without closing them, the case in which a careless pattern goes back over the
    // text again and again.
    for (int i = 0; i < 2000; ++i) {
        message += QStringLiteral("diundang ke meeting x. Jadwal pertama: a, Menjadi b, lokasi c Pertemuan ");
    }
    const QJsonObject n{{"message", message}, {"source_type", "training_enrollment"}};
    QCOMPARE(meetingTitleFromNotification(n), QStringLiteral("x"));
    // No ending follows the first "lokasi", so the place runs on into the next rounds. Only its
    // beginning is compared, since the rest is very long.
    QVERIFY(meetingLocationFromNotification(n).startsWith(QStringLiteral("c Pertemuan diundang ke meeting x. Jadwal")));
    QCOMPARE(trainingDateFromNotification(n), QStringLiteral("-"));
    // "Pertemuan" is never followed by a number here, so the label falls through to the one for an
    // enrolment, which is why source_type is set above.
    QCOMPARE(trainingMeetingLabel(n), QStringLiteral("Pertemuan pertama"));
    QVERIFY(extractUrls(message).isEmpty());
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNotificationReaders)
#include "tst_notification_readers.moc"
