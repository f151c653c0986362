/*
 * Checks how the meetings part of a server reply becomes what the screens show: the split into
 * upcoming and past, display texts, attendance colours, detail rows, the link to the minutes and
 * the dialog after a check-in. Rows give raw JSON, which is parsed and passed to the record types
 * as the application would receive it. Results are flattened into strings or string lists, so that
 * one comparison covers content and order and a failure is readable. Incomplete or wrongly typed
 * input gets as much attention as complete input, since it has to end in fallback texts.
 */
#include "json_reader.h"
#include "meetings/meeting_records.h"
#include "tone_name.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "json_fixture.h"

using namespace MeetingRecords;

namespace {

const QString dot = QStringLiteral(" \u2022 ");

using JsonFixture::json;

// Reduces meetings to their titles in list order, which is enough to see both which ones were
// chosen and how they are sorted.
QStringList titles(const QList<Meeting>& meetings)
{
    QStringList titles;
    for (const Meeting& meeting : meetings) {
        titles.append(meeting.title);
    }
    return titles;
}

} // namespace

class TestMeetingRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sections_data();
    void sections();
    void meetingTexts_data();
    void meetingTexts();
    void attendanceTone_data();
    void attendanceTone();
    void detailRows();
    void minutes_data();
    void minutes();
    void findById_data();
    void findById();
    void checkInResult_data();
    void checkInResult();
};

void TestMeetingRecords::sections_data()
{
    QTest::addColumn<QByteArray>("overview");
    QTest::addColumn<QStringList>("upcoming");
    QTest::addColumn<QStringList>("history");

    // Both sections keep the order of the reply; nothing is sorted by date. Cancelled meetings go
    // to the history with the finished ones.
    QTest::newRow("split in list order") << QByteArray(R"({"meetings":[
        {"title":"A","status_key":"upcoming"},{"title":"B","status_key":"done"},
        {"title":"C","status_key":"upcoming"},{"title":"D","status_key":"cancelled"}]})")
                                         << QStringList{"A", "C"} << QStringList{"B", "D"};
    // History is the default: a meeting with a missing or null key is still listed there.
    QTest::newRow("no status key: history") << QByteArray(R"({"meetings":[{"title":"A"},{"title":"B",
        "status_key":null}]})") << QStringList{}
                                            << QStringList{"A", "B"};
    // The key is compared with its case, so "Upcoming" counts as any other value and lands in the
    // history.
    QTest::newRow("only exactly upcoming")
        << QByteArray(R"({"meetings":[{"title":"A","status_key":"Upcoming"}]})") << QStringList{} << QStringList{"A"};
    // Elements that are not objects are dropped before the split and do not become meetings full
    // of fallbacks.
    QTest::newRow("other elements skipped") << QByteArray(R"({"meetings":[1,{"title":"A","status_key":"upcoming"},
        "x"]})") << QStringList{"A"} << QStringList{};
    QTest::newRow("no list") << QByteArray(R"({"meetings":{"title":"A"}})") << QStringList{} << QStringList{};
    QTest::newRow("no meetings") << QByteArray("{}") << QStringList{} << QStringList{};
}

void TestMeetingRecords::sections()
{
    QFETCH(QByteArray, overview);
    const MeetingList list = MeetingList::fromOverview(json(overview));
    QTEST(titles(list.upcoming), "upcoming");
    QTEST(titles(list.history), "history");
    // Catches a meeting that is lost between the sections or put into both, since the full list
    // must be as long as the two together.
    QCOMPARE(list.all.size(), list.upcoming.size() + list.history.size());
}

void TestMeetingRecords::meetingTexts_data()
{
    QTest::addColumn<QByteArray>("item");
    // The order of the texts must match the list built in the test function; a failure reports the
    // index within it.
    QTest::addColumn<QStringList>("texts"); // title, status, schedule line, room, attendance, notes, minutes line

    // The notes lose their outer blanks, and the date is written with the Indonesian month name.
    QTest::newRow("complete") << QByteArray(R"({"title":"Rapat Area","status_label":"Akan Datang",
        "date":"2025-05-05","start_time":"08:00","end_time":"20:00","room":"Lt. 3","attendance_label":"Hadir",
        "notes":"  Bawa laporan.  ","mom_available":true,"mom_name":"Notulen.pdf"})")
                              << QStringList{"Rapat Area", "Akan Datang", "05 Mei 2025" + dot + "08:00 - 20:00",
                                             "Lt. 3",      "Hadir",       "Bawa laporan.",
                                             "Notulen.pdf"};
    // In the schedule line the date and both times fall back separately: "- - -" is a missing
    // start, the dash between the times and a missing end. Notes have no placeholder and stay
    // empty.
    QTest::newRow("nothing")
        << QByteArray("{}")
        << QStringList{
               "Meeting", "Meeting", "-" + dot + "- - -", "-", "Belum Diisi", "", "MoM belum diupload oleh admin."};
    // Available minutes without a name get a general text, so the line does not turn blank.
    QTest::newRow("minutes without name")
        << QByteArray(R"({"mom_available":true})")
        << QStringList{"Meeting", "Meeting", "-" + dot + "- - -", "-", "Belum Diisi", "", "Dokumen MoM tersedia."};
    // Only a JSON true makes the minutes available. The text "true" does not, and the name beside
    // it is then left out.
    QTest::newRow("available as text")
        << QByteArray(R"({"mom_available":"true","mom_name":"Notulen.pdf"})")
        << QStringList{
               "Meeting", "Meeting", "-" + dot + "- - -", "-", "Belum Diisi", "", "MoM belum diupload oleh admin."};
}

void TestMeetingRecords::meetingTexts()
{
    QFETCH(QByteArray, item);
    const Meeting meeting = Meeting::fromItem(json(item));
    // The list is in its own parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas within the braces.
    QTEST((QStringList{meeting.title, meeting.statusLabel, meeting.scheduleLine(), meeting.room,
                       meeting.attendanceLabel, meeting.notes, meeting.minutesLine()}),
          "texts");
}

void TestMeetingRecords::attendanceTone_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tone");
    QTest::newRow("present") << "Hadir"
                             << "success";
    // The label contains "hadir" as well, so a rule that merely looked for that word would colour
    // an absence as success. Case must not matter either.
    QTest::newRow("absent, any case") << "TIDAK hadir"
                                      << "danger";
    QTest::newRow("permission") << "Izin"
                                << "warning";
    QTest::newRow("not filled") << "Belum Diisi"
                                << "warning";
}

void TestMeetingRecords::attendanceTone()
{
    QFETCH(QString, label);
    // Qualified because the bare name would mean the test slot of this class.
    QTEST(toneName(MeetingRecords::attendanceTone(label)), "tone");
    // The same label is also sent through a parsed item, to make sure the stored tone agrees with
    // the function's.
    const Meeting meeting = Meeting::fromItem(QJsonObject{{QStringLiteral("attendance_label"), label}});
    QTEST(toneName(meeting.attendanceTone), "tone");
}

void TestMeetingRecords::detailRows()
{
    const Meeting meeting = Meeting::fromItem(json(R"({"date":"2025-05-05","start_time":"08:00","end_time":"09:00",
        "room":"Lt. 3","attendance_label":"Tidak Hadir"})"));
    QStringList rows;
    for (const DetailRow& row : meeting.detailRows()) {
        // Writes a row as "label=value", followed by a blank and the tone if there is one. A tone
        // appearing on a row that should have none therefore fails the comparison too.
        rows.append(row.label + u'=' + row.value + (row.tone ? u' ' + toneName(*row.tone) : QString()));
    }
    // The attendance row alone carries a tone. The title is not among the rows.
    QCOMPARE(rows, (QStringList{"Tanggal=05 Mei 2025", "Waktu=08:00 - 09:00", "Ruangan=Lt. 3",
                                "Kehadiran=Tidak Hadir danger"}));
}

void TestMeetingRecords::minutes_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("link"); // "title|address", or "none"

    // The blanks around the address are removed before it is judged and returned.
    QTest::newRow("named document") << QByteArray(R"({"mom_available":true,"mom_name":"Notulen.pdf",
        "mom_url":"  http://127.0.0.1:8787/files/mom/2/x  "})")
                                    << "Notulen.pdf|http://127.0.0.1:8787/files/mom/2/x";
    // The link depends on the address, not on mom_available, which is missing here. A blank name
    // counts like a missing one and gets the general title.
    QTest::newRow("blank name") << QByteArray(R"({"mom_name":"  ","mom_url":"https://intranet/mom.pdf"})")
                                << "Minutes of Meeting|https://intranet/mom.pdf";
    QTest::newRow("no name") << QByteArray(R"({"mom_url":"https://intranet/mom.pdf"})")
                             << "Minutes of Meeting|https://intranet/mom.pdf";
    QTest::newRow("MoM belum tersedia: empty address")
        << QByteArray(R"({"mom_available":true,"mom_name":"Notulen.pdf","mom_url":""})") << "none";
    QTest::newRow("MoM belum tersedia: missing address") << QByteArray(R"({"mom_available":true})") << "none";
    QTest::newRow("MoM belum tersedia: blank address") << QByteArray(R"({"mom_url":"   "})") << "none";
    // A relative path is refused and not completed with some base address.
    QTest::newRow("MoM belum tersedia: no scheme") << QByteArray(R"({"mom_url":"files/mom/2/x"})") << "none";
    // A blank in the host makes the address invalid as a whole, whereas one in the path, as in the
    // next row, can be encoded.
    QTest::newRow("MoM belum tersedia: no URI") << QByteArray(R"({"mom_url":"http://exa mple.com/"})") << "none";
    QTest::newRow("a space, encoded") << QByteArray(R"({"mom_available":true,"mom_url":"https://intranet/mom 2.pdf"})")
                                      << "Minutes of Meeting|https://intranet/mom%202.pdf";
    // The bar becomes %7C, so the one left in the expected text is the separator between title and
    // address.
    QTest::newRow("a bar, encoded") << QByteArray(R"({"mom_available":true,"mom_url":"https://intranet/mom|2.pdf"})")
                                    << "Minutes of Meeting|https://intranet/mom%7C2.pdf";
    // Well formed but still refused: the rows that yield a link use http or https, while ftp,
    // javascript and file give none even when the minutes are marked available.
    QTest::newRow("MoM belum tersedia: not the web")
        << QByteArray(R"({"mom_available":true,"mom_url":"ftp://intranet/mom.pdf"})") << "none";
    // The raw string needs the delimiter js because the content itself contains a closing
    // parenthesis followed by a quote, which would end a plain one early.
    QTest::newRow("MoM belum tersedia: a script") << QByteArray(R"js({"mom_url":"javascript:alert(1)"})js") << "none";
    QTest::newRow("MoM belum tersedia: a file") << QByteArray(R"({"mom_url":"file:///etc/passwd"})") << "none";
}

void TestMeetingRecords::minutes()
{
    QFETCH(QByteArray, item);
    // An empty optional means there is nothing to open; the caller then has the message checked
    // below to show.
    const std::optional<MinutesLink> link = Meeting::fromItem(json(item)).minutesLink();
    QTEST(link ? link->title + u'|' + link->url : QStringLiteral("none"), "link");
    QCOMPARE(Meeting::minutesMissingMessage(), QStringLiteral("MoM belum tersedia. Silakan refresh lalu coba lagi."));
}

void TestMeetingRecords::findById_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QString>("found");

    QTest::newRow("number matches text") << QJsonValue("2") << "B";
    QTest::newRow("number") << QJsonValue(3) << "C";
    // Two meetings share the id 1, A and E. The search stops at the first in list order, so E
    // cannot be reached by its id.
    QTest::newRow("first of two") << QJsonValue(1) << "A";
    QTest::newRow("gone") << QJsonValue(9) << "none";
    // Without an id the search matches a meeting that has none either, here D, and does not come
    // back empty.
    QTest::newRow("missing matches missing") << QJsonValue(QJsonValue::Null) << "D";
}

void TestMeetingRecords::findById()
{
    QFETCH(QJsonValue, id);
    const MeetingList list = MeetingList::fromOverview(json(R"({"meetings":[{"id":1,"title":"A"},
        {"id":"2","title":"B","status_key":"upcoming"},{"id":3,"title":"C"},{"title":"D"},{"id":1,"title":"E"}]})"));
    // The wanted id passes through Meeting::fromItem like those in the list, so both sides have
    // the same form when compared. A null id becomes an object without the key, the way a reply
    // would lack it.
    const QJsonObject wanted = Json::isMissing(id) ? QJsonObject() : QJsonObject{{QStringLiteral("id"), id}};
    const std::optional<Meeting> meeting = list.find(Meeting::fromItem(wanted).id);
    QTEST(meeting ? meeting->title : QStringLiteral("none"), "found");
}

void TestMeetingRecords::checkInResult_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("lines");

    // The time is shown as written in the reply, 08:30, with its offset +07:00 left out of the
    // display.
    QTest::newRow("new") << QByteArray(R"({"message":"Absensi meeting berhasil.","data":{"already_checked_in":false,
        "checked_in_at":"2025-05-05T08:30:00+07:00","meeting":{"title":"Rapat Area","date":"2025-05-05",
        "start_time":"08:00","end_time":"20:00","room":"Lt. 3"}}})")
                         << "Absensi Meeting Berhasil"
                         << "success"
                         << "Absensi meeting berhasil."
                         << QStringList{"Meeting=Rapat Area", "Tanggal=05 Mei 2025", "Waktu=08:00 - 20:00",
                                        "Ruangan=Lt. 3", "Check-in=05/05/2025 08:30"};
    // The flag changes title and tone, from success to info, while the message is taken from the
    // reply. The timestamp may have a blank in place of the T.
    QTest::newRow("already") << QByteArray(R"({"message":"Anda sudah tercatat hadir.",
        "data":{"already_checked_in":true,"checked_in_at":"2025-05-05 08:30:00","meeting":{"title":"Rapat"}}})")
                             << "Sudah Absen"
                             << "info"
                             << "Anda sudah tercatat hadir."
                             << QStringList{"Meeting=Rapat", "Tanggal=-", "Waktu=- - -", "Ruangan=-",
                                            "Check-in=05/05/2025 08:30"};
    // A meeting that is text instead of an object leaves the lines in place with dashes. A time
    // that cannot be parsed is shown as received, and a missing flag counts as a first check-in.
    QTest::newRow("no meeting object") << QByteArray(R"({"message":"Absensi meeting berhasil.",
        "data":{"checked_in_at":"kemarin","meeting":"Rapat"}})")
                                       << "Absensi Meeting Berhasil"
                                       << "success"
                                       << "Absensi meeting berhasil."
                                       << QStringList{"Meeting=-", "Tanggal=-", "Waktu=- - -", "Ruangan=-",
                                                      "Check-in=kemarin"};
}

void TestMeetingRecords::checkInResult()
{
    QFETCH(QByteArray, result);
    // The namespace is needed here too, as this slot has the function's name.
    const CheckInResult dialog = MeetingRecords::checkInResult(json(result));
    QTEST(dialog.title, "title");
    QTEST(toneName(dialog.tone), "tone");
    QTEST(dialog.message, "message");
    QStringList lines;
    for (const CheckInResult::Line& line : dialog.lines) {
        // Label and value are joined so that the comparison covers the order of the lines as well
        // as their texts.
        lines.append(line.label + u'=' + line.value);
    }
    QTEST(lines, "lines");
}

// Runs on a core application without a display; tones are therefore compared by name and not by
// rendered colour.
QTEST_GUILESS_MAIN(TestMeetingRecords)
#include "tst_meeting_records.moc"
