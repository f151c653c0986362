/*
 * Feeds small JSON answers to the Academy record readers and compares the titles, lines, tones,
 * buttons and links that come out. Most checks are tables: a function ending in _data fills rows
 * of input and expected values, and the slot of the same name without that ending runs once for
 * each row. The helpers at the top turn structured results, such as links, metrics and states,
 * into plain words, so that a row can state them as text. Each test parses its own input and
 * leaves nothing behind, so the tests do not depend on their order. Many rows give a member in the
 * wrong JSON type, since the readers must still yield something to show.
 */
#include "academy/academy_records.h"
#include "academy/academy_text.h"
#include "academy/trainer_session_records.h"
#include "academy/training_detail_records.h"
#include "tone_name.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "json_fixture.h"

using namespace AcademyRecords;
using namespace TrainingDetailRecords;
using namespace TrainerSessionRecords;

namespace {

// The separator between two parts of a line, a bullet with a blank on each side. It is a QString,
// so an expression such as "Studio" + dot + "Jakarta" joins into a QString; two bare literals
// could not be added.
const QString dot = QStringLiteral(" \u2022 ");

using JsonFixture::json;

// "quiz 12 (reloads)", "detail 3", "nothing".
QString linkText(const AcademyLink& link)
{
    QString screen;
    // There is no default case, so a compiler that checks switches over enums can point here when
    // a new screen is added.
    switch (link.screen) {
    case AcademyLink::Screen::none:
        // Returns before the id is used: a link to nowhere has no number in its text, so rows that
        // expect "nothing" say nothing about the id or the reload flag.
        return QStringLiteral("nothing");
    case AcademyLink::Screen::trainingDetail:
        screen = QStringLiteral("detail");
        break;
    case AcademyLink::Screen::quiz:
        screen = QStringLiteral("quiz");
        break;
    case AcademyLink::Screen::trainerSession:
        screen = QStringLiteral("trainer");
        break;
    }
    // A quiz link with id 12 that reloads gives "quiz" + " " + "12" + " (reloads)"; without the
    // flag the last part is empty and the text ends at the number.
    return screen + u' ' + QString::number(link.id) + (link.reloadsOnReturn ? QStringLiteral(" (reloads)") : QString());
}

// Joins each label and value as "Kehadiran=2" and keeps the order, so that one list comparison
// checks the wording, the values, the number of metrics and their sequence.
QStringList metricTexts(const QList<AcademyMetric>& metrics)
{
    QStringList texts;
    for (const AcademyMetric& metric : metrics) {
        texts.append(metric.label + u'=' + metric.value);
    }
    return texts;
}

QString stateName(AttendanceBlock::State state)
{
    switch (state) {
    case AttendanceBlock::State::scanOpen:
        return QStringLiteral("scan open");
    case AttendanceBlock::State::recorded:
        return QStringLiteral("recorded");
    case AttendanceBlock::State::notOpen:
        return QStringLiteral("not open");
    case AttendanceBlock::State::closed:
        return QStringLiteral("closed");
    case AttendanceBlock::State::unavailable:
        return QStringLiteral("unavailable");
    }
    // Reached only by a value outside the enumeration. The empty text matches no row of the
    // attendance table, so such a state fails the test.
    return {};
}

// The same label=value form as for the metrics, here for the lines of the check-in dialog; a line
// that is missing, added or moved changes the list.
QStringList checkInLines(const CheckInResult& result)
{
    QStringList lines;
    for (const CheckInResult::Line& line : result.lines) {
        lines.append(line.label + u'=' + line.value);
    }
    return lines;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order of their
// declaration. A table belongs to its test by name alone: if only one of the two is renamed, the
// test runs without rows and its QFETCH finds no data.
class TestAcademyRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharedTexts();
    void overviewSections_data();
    void overviewSections();
    void overviewLists();
    void trainingCard_data();
    void trainingCard();
    void taskCard_data();
    void taskCard();
    void teachingCard_data();
    void teachingCard();

    void hero_data();
    void hero();
    void progressOrSummary_data();
    void progressOrSummary();
    void sessionHeading_data();
    void sessionHeading();
    void attendanceBlock_data();
    void attendanceBlock();
    void attendanceLines_data();
    void attendanceLines();
    void attendanceOnlyWithItsMember();
    void quizBlock_data();
    void quizBlock();
    void practicalBlock_data();
    void practicalBlock();
    void checkInResult_data();
    void checkInResult();

    void trainerHeroAndSummary();
    void attendanceWindow_data();
    void attendanceWindow();
    void participant_data();
    void participant();
    void qrSheet();
};

void TestAcademyRecords::sharedTexts()
{
    // An empty part disappears together with its separator, so there is no double bullet in the
    // middle, and a list of empty parts gives an empty text and not a lone bullet.
    QCOMPARE(AcademyText::joinPresent({"Studio", "", "Jakarta"}), "Studio" + dot + "Jakarta");
    QCOMPARE(AcademyText::joinPresent({"", ""}), QString());
    // The date gets the Indonesian month name and the time loses its seconds: "08:00:00" becomes
    // "08:00". The end is the fixed "s/d selesai", because the schedule takes a start time and no
    // end time.
    QCOMPARE(AcademyText::classSchedule(QJsonValue("2025-05-05"), QJsonValue("08:00:00")),
             "05 Mei 2025" + dot + "08:00 s/d selesai");
    QCOMPARE(AcademyText::sessionTitle(QJsonValue(2), QJsonValue("Teknik Layering")),
             QStringLiteral("Sesi 2 - Teknik Layering"));
    // The first dash stands for the missing number, the second is the fixed separator before the
    // topic, and "Pertemuan" replaces the missing topic.
    QCOMPARE(AcademyText::sessionTitle(QJsonValue(), QJsonValue()), QStringLiteral("Sesi - - Pertemuan"));
    // Unlike the session title, this line has no substitute for the topic: an empty or missing one
    // drops out with its bullet. The number may come as a JSON number or as text, and a dash
    // stands in when there is none.
    QCOMPARE(AcademyText::meetingLine(QJsonValue(2), QJsonValue("Teknik Layering")),
             "Pertemuan 2" + dot + "Teknik Layering");
    QCOMPARE(AcademyText::meetingLine(QJsonValue("3"), QJsonValue("")), QStringLiteral("Pertemuan 3"));
    QCOMPARE(AcademyText::meetingLine(QJsonValue(), QJsonValue()), QStringLiteral("Pertemuan -"));
    // Capitals do not matter. "Kurang benar" contains "benar" and must still be a warning, so a
    // reader that looks for "benar" has to rule out the longer wording first; otherwise a partly
    // right answer would show as success.
    QCOMPARE(toneName(AcademyText::assessmentTone(QStringLiteral("BENAR"))), QStringLiteral("success"));
    QCOMPARE(toneName(AcademyText::assessmentTone(QStringLiteral("Kurang benar"))), QStringLiteral("warning"));
    QCOMPARE(toneName(AcademyText::assessmentTone(QStringLiteral("salah"))), QStringLiteral("danger"));
    QCOMPARE(toneName(AcademyText::assessmentTone(QStringLiteral("Belum Dinilai"))), QStringLiteral("neutral"));
}

void TestAcademyRecords::overviewSections_data()
{
    // Each row has to stream one value for each column, in this order and of the column's type. A
    // plain literal is accepted for a QString column, but the input column needs an explicit
    // QByteArray.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("message");

    // Shown when no role is recognised. The rows below pin down that a capability counts only as
    // the JSON value true: the text "true", the number 1 and a list in place of the object all
    // leave the account without a role.
    const QString none = QStringLiteral("Akun ini belum terdaftar sebagai peserta, trainer, atau penilai di Academy.");
    QTest::newRow("empty answer") << QByteArray("{}") << QStringList{} << none;
    QTest::newRow("participant as text") << QByteArray(R"({"capabilities":{"participant":"true"}})") << QStringList{}
                                         << none;
    QTest::newRow("participant as number")
        << QByteArray(R"({"capabilities":{"participant":1}})") << QStringList{} << none;
    QTest::newRow("capabilities no object") << QByteArray(R"({"capabilities":[true]})") << QStringList{} << none;
    // An evaluator has no section here, yet the message stays empty. The message therefore depends
    // on the roles and cannot be derived from an empty list of sections.
    QTest::newRow("evaluator only") << QByteArray(R"({"capabilities":{"evaluator":true}})") << QStringList{}
                                    << QString();
    // Expected sections are written as title|text for an empty list. One capability gives two
    // sections, in the order in which the screen must show them.
    QTest::newRow("participant") << QByteArray(R"({"capabilities":{"participant":true}})")
                                 << QStringList{"Training Saya|Belum ada training yang terdaftar.",
                                                "Tugas Academy|Belum ada quiz atau praktik yang perlu dipantau."}
                                 << QString();
    QTest::newRow("trainer") << QByteArray(R"({"capabilities":{"trainer":true}})")
                             << QStringList{"Jadwal Mengajar Saya|Belum ada jadwal mengajar yang aktif."} << QString();
    // The teaching section has the gap mark only when the participant's sections come before it;
    // in the row above, where it stands alone, the same section has none.
    QTest::newRow("participant and trainer: a gap before teaching")
        << QByteArray(R"({"capabilities":{"participant":true,"trainer":true}})")
        << QStringList{"Training Saya|Belum ada training yang terdaftar.",
                       "Tugas Academy|Belum ada quiz atau praktik yang perlu dipantau.",
                       "gap|Jadwal Mengajar Saya|Belum ada jadwal mengajar yang aktif."}
        << QString();
}

void TestAcademyRecords::overviewSections()
{
    QFETCH(QByteArray, data);
    const AcademyOverview overview = AcademyOverview::fromData(json(data));
    QStringList sections;
    for (const OverviewSection& section : overview.sections()) {
        // Folds the gap, the title and the empty text into one string for each section, so that a
        // row checks all three and the order of the sections in a single comparison.
        sections.append((section.gapBefore ? QStringLiteral("gap|") : QString()) + section.title + u'|' +
                        section.emptyText);
    }
    QTEST(sections, "sections");
    QTEST(overview.noRoleMessage(), "message");
}

void TestAcademyRecords::overviewLists()
{
    // The lists hold stray values among the objects: a number, a text, and an object where a list
    // belongs. The readers must skip them without giving up the good entries.
    const AcademyOverview overview = AcademyOverview::fromData(json(R"({
        "trainings": [{"title": "A"}, 5, {"title": "B"}],
        "tasks": [{"title": "Q"}, "x"],
        "trainer_sessions": {"id": 1}})"));
    // The size is compared first because a failed QCOMPARE leaves the function, so the index below
    // is not used on a list that is too short. The 5 is dropped and not turned into an empty card,
    // which is why "B" is at index 1.
    QCOMPARE(overview.trainings.size(), 2);
    QCOMPARE(overview.trainings[1].title, QStringLiteral("B"));
    QCOMPARE(overview.tasks.size(), 1);
    // An object in place of the list is not taken as a single entry; it gives no teaching cards at
    // all.
    QVERIFY(overview.teaching.isEmpty());
}

void TestAcademyRecords::trainingCard_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QStringList>("texts"); // title, dates, status label
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("link");

    // Both ids are given and the batch id wins: the link is "detail 3" and not "detail 9". The two
    // dates differ, so they show as a range.
    QTest::newRow("complete") << QByteArray(R"({"batch_id":3,"id":9,"title":"Basic","start_date":"2025-05-05",
        "end_date":"2025-05-07","progress_percent":40,"status_label":"Berlangsung","status_key":"ongoing"})")
                              << QStringList{"Basic", "05 Mei 2025 - 07 Mei 2025", "Berlangsung"} << 40 << "info"
                              << "detail 3";
    QTest::newRow("nothing") << QByteArray("{}") << QStringList{"-", "-", "Aktif"} << 0 << "info"
                             << "nothing";
    QTest::newRow("id when no batch id") << QByteArray(R"({"id":"9"})") << QStringList{"-", "-", "Aktif"} << 0 << "info"
                                         << "detail 9";
    // A JSON null counts as no batch id, so the reader goes on to the id, just as when the member
    // is missing.
    QTest::newRow("batch id null: id") << QByteArray(R"({"batch_id":null,"id":9})") << QStringList{"-", "-", "Aktif"}
                                       << 0 << "info"
                                       << "detail 9";
    // A batch id that is given but is not a number does not fall back. The id 9 might belong to
    // something else than the batch, so the card leads nowhere instead of to a doubtful training.
    QTest::newRow("batch id no number: nothing, not the id")
        << QByteArray(R"({"batch_id":"abc","id":9})") << QStringList{"-", "-", "Aktif"} << 0 << "info"
        << "nothing";
    // The card limits the percentage to 0 to 100: 130 becomes 100 here and -5 becomes 0 in the
    // next row, so the bar gets a value it can draw.
    QTest::newRow("over 100: full bar") << QByteArray(R"({"progress_percent":130})") << QStringList{"-", "-", "Aktif"}
                                        << 100 << "info"
                                        << "nothing";
    QTest::newRow("below 0: empty bar") << QByteArray(R"({"progress_percent":-5})") << QStringList{"-", "-", "Aktif"}
                                        << 0 << "info"
                                        << "nothing";
    // Digits in a text are read as a number, while a text without a number counts as 0, as the
    // following row shows.
    QTest::newRow("percent as digits") << QByteArray(R"({"progress_percent":"75"})") << QStringList{"-", "-", "Aktif"}
                                       << 75 << "info"
                                       << "nothing";
    QTest::newRow("percent no number") << QByteArray(R"({"progress_percent":"banyak"})")
                                       << QStringList{"-", "-", "Aktif"} << 0 << "info"
                                       << "nothing";
    QTest::newRow("completed") << QByteArray(R"({"status_key":"completed","status_label":"Selesai"})")
                               << QStringList{"-", "-", "Selesai"} << 0 << "success"
                               << "nothing";
    // The tone comes from the status key and the wording from the status label, each with its own
    // default. With only the key given, the card has the danger tone and still says "Aktif".
    QTest::newRow("cancelled") << QByteArray(R"({"status_key":"cancelled"})") << QStringList{"-", "-", "Aktif"} << 0
                               << "danger"
                               << "nothing";
}

void TestAcademyRecords::trainingCard()
{
    QFETCH(QByteArray, item);
    const TrainingCard card = TrainingCard::fromItem(json(item));
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
    // without them the commas in the list would split it into several macro arguments.
    QTEST((QStringList{card.title, card.dates, card.statusLabel}), "texts");
    QTEST(card.progressPercent, "percent");
    QTEST(toneName(card.statusTone), "tone");
    QTEST(linkText(card.link), "link");
}

void TestAcademyRecords::taskCard_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<bool>("isQuiz");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("link");

    // A quiz opens by its session id, 12, and not by the batch id 3 that is also given. Unlike the
    // links of the training cards, each task link that leads somewhere asks for a reload on
    // return.
    QTest::newRow("open quiz") << QByteArray(R"({"type":"quiz","session_id":12,"batch_id":3})") << true << "success"
                               << "quiz 12 (reloads)";
    QTest::newRow("quiz without session: its training")
        << QByteArray(R"({"type":"quiz","batch_id":3})") << true << "success"
        << "detail 3 (reloads)";
    // An unusable session id is treated like a missing one and the link goes to the training. This
    // differs from the training card, where an unusable batch id ends the search. The batch id "3"
    // is accepted as text.
    QTest::newRow("quiz session no number: its training")
        << QByteArray(R"({"type":"quiz","session_id":"x","batch_id":"3"})") << true << "success"
        << "detail 3 (reloads)";
    // A practical task leads to its training even when it has a session id, because the quiz
    // screen is only for tasks of type quiz.
    QTest::newRow("practical") << QByteArray(R"({"type":"practical","session_id":12,"batch_id":3})") << false
                               << "warning"
                               << "detail 3 (reloads)";
    QTest::newRow("practical completed") << QByteArray(R"({"type":"practical","is_completed":true})") << false
                                         << "success"
                                         << "nothing";
    // Completion needs the JSON value true. The text "true" leaves the task open, so the tone
    // stays warning where the row above has success.
    QTest::newRow("completed as text") << QByteArray(R"({"type":"practical","is_completed":"true"})") << false
                                       << "warning"
                                       << "nothing";
}

void TestAcademyRecords::taskCard()
{
    QFETCH(QByteArray, item);
    const TaskCard card = TaskCard::fromItem(json(item));
    QTEST(card.isQuiz, "isQuiz");
    QTEST(toneName(card.tone), "tone");
    QTEST(linkText(card.link), "link");
}

void TestAcademyRecords::teachingCard_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QStringList>("texts"); // training title, schedule, topic
    QTest::addColumn<QString>("link");

    QTest::newRow("complete") << QByteArray(R"({"id":7,"training_title":"Basic","session_date":"2025-05-05",
        "start_time":"07:30:00","topic":"Layering"})")
                              << QStringList{"Basic", "05 Mei 2025" + dot + "07:30 s/d selesai", "Layering"}
                              << "trainer 7 (reloads)";
    // The schedule keeps a dash for each missing half, so an empty item gives a dash on both sides
    // of the bullet, while a missing topic stays empty so that no line has to be shown for it.
    QTest::newRow("nothing") << QByteArray("{}") << QStringList{"-", "-" + dot + "-", ""} << "nothing";
}

void TestAcademyRecords::teachingCard()
{
    QFETCH(QByteArray, item);
    const TeachingCard card = TeachingCard::fromItem(json(item));
    QTEST((QStringList{card.trainingTitle, card.schedule, card.topic}), "texts");
    QTEST(linkText(card.link), "link");
}

void TestAcademyRecords::hero_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("texts"); // title, status, dates, location

    // Start and end on the same day give one date and not a range from that day to itself. Room
    // and branch are joined with the bullet.
    QTest::newRow("complete") << QByteArray(R"({"title":"Basic","status_label":"Berlangsung",
        "start_date":"2025-05-05","end_date":"2025-05-05","room":"Studio","room_branch":"Jakarta"})")
                              << QStringList{"Basic", "Berlangsung", "05 Mei 2025", "Studio" + dot + "Jakarta"};
    // The detail page has a default title of its own, "Academy Training", where the card in the
    // overview shows a dash for the same missing member.
    QTest::newRow("nothing") << QByteArray("{}") << QStringList{"Academy Training", "Aktif", "-", "-"};
    // An empty room drops out with its separator, so the branch stands alone; the dash appears
    // only when both are missing.
    QTest::newRow("branch only") << QByteArray(R"({"room":"","room_branch":"Jakarta"})")
                                 << QStringList{"Academy Training", "Aktif", "-", "Jakarta"};
}

void TestAcademyRecords::hero()
{
    QFETCH(QByteArray, data);
    const TrainingHero hero = TrainingDetail::fromData(json(data)).hero;
    QTEST((QStringList{hero.title, hero.statusLabel, hero.dates, hero.location}), "texts");
}

void TestAcademyRecords::progressOrSummary_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QStringList>("metrics");
    QTest::addColumn<QString>("next");

    // The bar and the figure part ways above 100: the bar stops at 100, while the metric repeats
    // the 130 that the hub sent. The attendance count "2" is text and reads the same as a number.
    QTest::newRow("participant") << QByteArray(R"({"access":{"participant":true},"progress_percent":130,
        "sessions_completed":1,"sessions_total":3,"attendance_present":"2"})")
                                 << "progress" << 100 << QStringList{"Sesi Selesai=1/3", "Kehadiran=2", "Progress=130%"}
                                 << QString();
    QTest::newRow("participant, nothing given")
        << QByteArray(R"({"access":{"participant":true}})") << "progress" << 0
        << QStringList{"Sesi Selesai=0/0", "Kehadiran=0", "Progress=0%"} << QString();
    // Access as text is no participant access, so the summary card appears. The 0 for the bar only
    // fills its column; a summary has no bar and the test does not compare it.
    QTest::newRow("participant as text: summary")
        << QByteArray(R"({"access":{"participant":"true"},"sessions_total":3})") << "summary" << 0
        << QStringList{"Total Sesi=3", "Sesi Selesai=0"} << QString();
    QTest::newRow("trainer with next session")
        << QByteArray(R"({"access":{"trainer":true},"sessions_total":3,"sessions_completed":1,
            "next_session":{"session_date":"2025-05-12","start_time":"09:00"}})")
        << "summary" << 0 << QStringList{"Total Sesi=3", "Sesi Selesai=1"} << "12 Mei 2025" + dot + "09:00 s/d selesai";
    // An empty object counts as no next session. Without this rule the schedule text would show
    // two dashes around a bullet for a meeting that does not exist.
    QTest::newRow("next session empty") << QByteArray(R"({"next_session":{}})") << "summary" << 0
                                        << QStringList{"Total Sesi=0", "Sesi Selesai=0"} << QString();
    QTest::newRow("next session no object") << QByteArray(R"({"next_session":"besok"})") << "summary" << 0
                                            << QStringList{"Total Sesi=0", "Sesi Selesai=0"} << QString();
}

void TestAcademyRecords::progressOrSummary()
{
    QFETCH(QByteArray, data);
    const TrainingDetail detail = TrainingDetail::fromData(json(data));
    // Exactly one of the two cards must be there: the comparison fails both when neither is set
    // and when both are. As a failure leaves the function, the else branch may use the summary
    // without asking again.
    QCOMPARE(detail.progress.has_value(), !detail.summary.has_value());
    if (detail.progress) {
        // The branch taken is itself the result: comparing its name with the column fails a row
        // that got the other card than it expects.
        QTEST(QStringLiteral("progress"), "card");
        QTEST(detail.progress->barPercent, "bar");
        QTEST(metricTexts(detail.progress->metrics), "metrics");
        // The progress card is not asked for a next session. This line checks the row itself, so
        // that no participant row can expect a text that would go uncompared.
        QTEST(QString(), "next");
    } else {
        QTEST(QStringLiteral("summary"), "card");
        QTEST(metricTexts(detail.summary->metrics), "metrics");
        QTEST(detail.summary->nextSession, "next");
    }
}

void TestAcademyRecords::sessionHeading_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QStringList>("texts"); // title, schedule, status, room, trainer

    QTest::newRow("complete") << QByteArray(R"({"meeting_no":2,"topic":"Teknik Layering","session_date":"2025-05-05",
        "start_time":"08:00:00","status_label":"Hari Ini","room":"Studio","trainer_name":"Rina"})")
                              << QStringList{"Sesi 2 - Teknik Layering", "05 Mei 2025" + dot + "08:00 s/d selesai",
                                             "Hari Ini", "Studio", "Rina"};
    // The missing members fall into two groups: title, schedule and status show substitutes, while
    // room and trainer stay empty. A null QString equals an empty one in these comparisons.
    QTest::newRow("nothing") << QByteArray("{}")
                             << QStringList{"Sesi - - Pertemuan", "-" + dot + "-", "-", QString(), QString()};
}

void TestAcademyRecords::sessionHeading()
{
    QFETCH(QByteArray, session);
    const SessionCard card = SessionCard::fromSession(json(session));
    QTEST((QStringList{card.title, card.schedule, card.statusLabel, card.room, card.trainer}), "texts");
}

void TestAcademyRecords::attendanceBlock_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QStringList>("windowLines");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("canScan");

    const QString opens = "05 Mei 2025" + dot + "07:30";
    // Used for two spellings of the same moment: 12:00 with the offset +07:00 and 05:00 in UTC.
    // Both must give this text, since times are shown in WIB, which is seven hours ahead of UTC.
    const QString closes = "05 Mei 2025" + dot + "12:00";
    QTest::newRow("scan possible") << QByteArray(R"({"attendance_status":"pending","attendance_can_scan":true,
        "attendance_close_at":"2025-05-05T12:00:00+07:00"})")
                                   << "scan open"
                                   << "Absensi aktif sampai " + closes << "success" << QStringList{}
                                   << "Scan QR Absensi" << true;
    // The permission to scan is asked before the recorded attendance: the participant is already
    // "hadir" with a check-in time, and still gets the scan button and the closing time, not the
    // recorded note.
    QTest::newRow("present and still open: scan")
        << QByteArray(R"({"attendance_status":"hadir",
        "checkin_at":"2025-05-05T01:30:00Z","attendance_can_scan":true,"attendance_close_at":"2025-05-05T05:00:00Z"})")
        << "scan open"
        << "Absensi aktif sampai " + closes << "success" << QStringList{} << "Scan QR Absensi" << true;
    // 01:30 in UTC plus seven hours is 08:30 WIB. With the attendance recorded and no scan allowed
    // there is nothing to press, so the button text is empty.
    QTest::newRow("present") << QByteArray(R"({"attendance_status":"hadir","checkin_at":"2025-05-05T01:30:00Z"})")
                             << "recorded"
                             << "Absensi tercatat pukul 08:30 WIB"
                             << "success" << QStringList{} << QString() << false;
    QTest::newRow("present without time") << QByteArray(R"({"attendance_status":"hadir"})") << "recorded"
                                          << "Absensi sudah tercatat"
                                          << "success" << QStringList{} << QString() << false;
    // Before the opening both times are listed and the note is the hub's own message. The button
    // keeps a text that names the reason, although scanning is not possible.
    QTest::newRow("not open") << QByteArray(R"({"attendance_status":"pending","attendance_window_status":"not_open",
        "attendance_window_message":"Absensi dibuka pukul 07:30.","attendance_open_at":"2025-05-05T07:30:00+07:00",
        "attendance_close_at":"2025-05-05T12:00:00+07:00"})")
                              << "not open"
                              << "Absensi dibuka pukul 07:30."
                              << "info" << QStringList{"Dibuka: " + opens, "Ditutup: " + closes}
                              << "Absensi Belum Dibuka" << false;
    QTest::newRow("not open, no times") << QByteArray(R"({"attendance_status":"pending",
        "attendance_window_status":"not_open"})")
                                        << "not open"
                                        << "Absensi belum tersedia."
                                        << "info" << QStringList{} << "Absensi Belum Dibuka" << false;
    // The opening time is given but left out, because only the closing time still matters once the
    // window is closed. The status "tidak_hadir" contains "hadir" and must not count as present.
    QTest::newRow("closed: no open time")
        << QByteArray(R"({"attendance_status":"tidak_hadir",
        "attendance_window_status":"closed","attendance_window_message":"Absensi sesi ini sudah ditutup.",
        "attendance_open_at":"2025-05-05T07:30:00+07:00","attendance_close_at":"2025-05-05T12:00:00+07:00"})")
        << "closed"
        << "Absensi sesi ini sudah ditutup."
        << "danger" << QStringList{"Ditutup: " + closes} << "Absensi Ditutup" << false;
    QTest::newRow("no window status") << QByteArray(R"({"attendance_status":null})") << "unavailable"
                                      << "Absensi belum tersedia."
                                      << "info" << QStringList{} << "Scan Tidak Tersedia" << false;
    // An open window alone does not allow a scan; the hub must also say that this participant can.
    // The state is then "unavailable", but the hub's message is kept as the note.
    QTest::newRow("window open but no scan for this participant")
        << QByteArray(R"({"attendance_status":"pending","attendance_window_status":"open",
            "attendance_window_message":"Absensi dibuka sampai pukul 12:00."})")
        << "unavailable"
        << "Absensi dibuka sampai pukul 12:00."
        << "info" << QStringList{} << "Scan Tidak Tersedia" << false;
    QTest::newRow("can scan as text") << QByteArray(R"({"attendance_status":"pending","attendance_can_scan":"true"})")
                                      << "unavailable"
                                      << "Absensi belum tersedia."
                                      << "info" << QStringList{} << "Scan Tidak Tersedia" << false;
    // A time that cannot be read as a date is shown as it came, so "tadi" appears after "Ditutup:
    // ". Only a missing time drops the line, as the row without times shows.
    QTest::newRow("close time not a date") << QByteArray(R"({"attendance_status":"pending",
        "attendance_window_status":"closed","attendance_close_at":"tadi"})")
                                           << "closed"
                                           << "Absensi belum tersedia."
                                           << "danger" << QStringList{"Ditutup: tadi"} << "Absensi Ditutup" << false;
}

void TestAcademyRecords::attendanceBlock()
{
    QFETCH(QByteArray, session);
    const AttendanceBlock block = AttendanceBlock::fromSession(json(session));
    QTEST(stateName(block.state), "state");
    QTEST(block.note, "note");
    QTEST(toneName(block.noteTone), "tone");
    QTEST(block.windowLines, "windowLines");
    QTEST(block.buttonText, "button");
    QTEST(block.canScan, "canScan");
    // The button exists exactly when it has a text. Checked on each row, this keeps the two from
    // drifting apart when a state is added.
    QCOMPARE(block.hasButton(), !block.buttonText.isEmpty());
}

void TestAcademyRecords::attendanceLines_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("attendance");
    QTest::addColumn<QString>("checkIn");

    QTest::newRow("present with time") << QByteArray(R"({"attendance_status":"hadir","attendance_label":"Hadir",
        "checkin_at":"2025-05-05T01:30:00Z"})")
                                       << true << "Kehadiran: Hadir"
                                       << "Jam absen: 05 Mei 2025" + dot + "08:30 WIB";
    // An empty time is like none: the participant still counts as present, but the check-in line
    // is empty and not a label without a value. The missing attendance label becomes a dash.
    QTest::newRow("present, empty time") << QByteArray(R"({"attendance_status":"hadir","checkin_at":""})") << true
                                         << "Kehadiran: -" << QString();
    // The check-in line depends on the status and not just on the time. A time with the status
    // "pending" is not shown, since it would contradict the line above it.
    QTest::newRow("time but not present") << QByteArray(R"({"attendance_status":"pending",
        "attendance_label":"Belum Absen","checkin_at":"2025-05-05T01:30:00Z"})")
                                          << false << "Kehadiran: Belum Absen" << QString();
    // The status is a key and is compared exactly, unlike the assessment texts, where capitals do
    // not matter.
    QTest::newRow("present in capitals is not hadir")
        << QByteArray(R"({"attendance_status":"HADIR"})") << false << "Kehadiran: -" << QString();
}

void TestAcademyRecords::attendanceLines()
{
    QFETCH(QByteArray, session);
    const AttendanceBlock block = AttendanceBlock::fromSession(json(session));
    QTEST(block.present, "present");
    QTEST(block.attendanceLine, "attendance");
    QTEST(block.checkInLine, "checkIn");
}

void TestAcademyRecords::attendanceOnlyWithItsMember()
{
    // The presence of attendance_status decides whether the block exists, not its value: the
    // permission to scan alone gives no block, while the member with a null does. A reader that
    // tests the value for null would lose the block of the second line.
    QVERIFY(!SessionCard::fromSession(json(R"({"attendance_can_scan":true})")).attendance);
    QVERIFY(SessionCard::fromSession(json(R"({"attendance_status":null})")).attendance);
}

void TestAcademyRecords::quizBlock_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QStringList>("lines"); // status, button (→ quiz id), score; "none" without a block

    // The block needs quiz_enabled as the JSON value true; a status label alone, or the text
    // "true" in the next row, does not bring it up.
    QTest::newRow("not enabled") << QByteArray(R"({"id":7,"quiz_status_label":"Selesai"})") << QStringList{"none"};
    QTest::newRow("enabled as text") << QByteArray(R"({"id":7,"quiz_enabled":"true"})") << QStringList{"none"};
    QTest::newRow("to do") << QByteArray(R"({"id":7,"quiz_enabled":true,"quiz_status_label":"Belum Dikerjakan",
        "quiz_status_key":"not_started","quiz_score":null})")
                           << QStringList{"Quiz: Belum Dikerjakan", "Buka Quiz → 7", ""};
    // The status key "completed" changes the button from "Buka Quiz" to "Lihat Hasil", whatever
    // the label says. The id comes as the text "7" and still gives the number 7.
    QTest::newRow("handed in") << QByteArray(R"({"id":"7","quiz_enabled":true,"quiz_status_label":"Selesai",
        "quiz_status_key":"completed","quiz_score":67})")
                               << QStringList{"Quiz: Selesai", "Lihat Hasil → 7", "Nilai: 67"};
    // The score is repeated as it was sent, without rounding, so "85.5" stays "85.5". No status
    // key means the quiz still has to be opened.
    QTest::newRow("score as given") << QByteArray(R"({"id":7,"quiz_enabled":true,"quiz_score":"85.5"})")
                                    << QStringList{"Quiz: -", "Buka Quiz → 7", "Nilai: 85.5"};
    // Without a usable id the block and its button remain, but there is no session to open; the
    // optional id is empty.
    QTest::newRow("id no number: button does nothing")
        << QByteArray(R"({"id":"tujuh","quiz_enabled":true})") << QStringList{"Quiz: -", "Buka Quiz → nothing", ""};
}

void TestAcademyRecords::quizBlock()
{
    QFETCH(QByteArray, session);
    const SessionCard card = SessionCard::fromSession(json(session));
    // A single "none" stands for a missing block. An existing block gives three entries, even when
    // some are empty, so the two cases cannot be confused.
    QStringList lines{QStringLiteral("none")};
    if (card.quiz) {
        lines =
            QStringList{card.quiz->statusLine,
                        card.quiz->buttonText + QStringLiteral(" → ") +
                            (card.quiz->sessionId ? QString::number(*card.quiz->sessionId) : QStringLiteral("nothing")),
                        card.quiz->scoreLine};
    }
    QTEST(lines, "lines");
}

void TestAcademyRecords::practicalBlock_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QStringList>("lines"); // status, score, improvement; "none" without a block

    QTest::newRow("not enabled") << QByteArray(R"({"practical_status_label":"Lulus"})") << QStringList{"none"};
    // A null score and a null note give empty lines, not labels followed by a dash; only the
    // status line has a substitute.
    QTest::newRow("waiting") << QByteArray(R"({"practical_exam_enabled":true,"practical_status_label":"Belum Dinilai",
        "practical_score":null,"practical_improvement_note":null})")
                             << QStringList{"Praktik: Belum Dinilai", "", ""};
    QTest::newRow("graded") << QByteArray(R"({"practical_exam_enabled":true,"practical_status_label":"Dinilai",
        "practical_score":80,"practical_result":"Lulus","practical_improvement_note":"Rapikan garis."})")
                            << QStringList{"Praktik: Dinilai", "Nilai: 80 Lulus", "Perbaikan: Rapikan garis."};
    // Score and result are joined with a blank between them even when the result is missing:
    // "Nilai: " + "75" + " ". The blank at the end is part of the expected text, so trimming it in
    // the reader fails this row.
    QTest::newRow("score without result: trailing blank")
        << QByteArray(R"({"practical_exam_enabled":true,"practical_score":"75"})")
        << QStringList{"Praktik: -", "Nilai: 75 ", ""};
}

void TestAcademyRecords::practicalBlock()
{
    QFETCH(QByteArray, session);
    const SessionCard card = SessionCard::fromSession(json(session));
    QStringList lines{QStringLiteral("none")};
    if (card.practical) {
        lines = QStringList{card.practical->statusLine, card.practical->scoreLine, card.practical->improvementLine};
    }
    QTEST(lines, "lines");
}

void TestAcademyRecords::checkInResult_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("lines");

    // The session line puts a "P" before the meeting number and joins the topic with the bullet.
    // The time 01:30 in UTC shows as 08:30 WIB on the same day.
    QTest::newRow("new") << QByteArray(R"({"message":"Absensi berhasil.","data":{"already_checked_in":false,
        "checked_in_at":"2025-05-05T01:30:00Z","status_label":"Hadir",
        "session":{"batch_title":"Basic","meeting_no":2,"topic":"Layering"}}})")
                         << "Absensi Berhasil"
                         << "success"
                         << "Absensi berhasil."
                         << QStringList{"Training=Basic", "Sesi=P2" + dot + "Layering",
                                        "Jam Absen=05 Mei 2025" + dot + "08:30 WIB", "Status=Hadir"};
    // The four lines stay in place when their members are missing: training and time show a dash,
    // the session line loses its topic, and the status says "Hadir".
    QTest::newRow("already") << QByteArray(R"({"message":"Anda sudah tercatat hadir.",
        "data":{"already_checked_in":true,"session":{"meeting_no":2}}})")
                             << "Sudah Absen"
                             << "info"
                             << "Anda sudah tercatat hadir."
                             << QStringList{"Training=-", "Sesi=P2", "Jam Absen=-", "Status=Hadir"};
    // The operation gives the message, its own when the hub gave none; the record falls back to nothing else.
    QTest::newRow("nothing") << QByteArray("{}") << "Absensi Berhasil"
                             << "success"
                             << "" << QStringList{"Training=-", "Sesi=P-", "Jam Absen=-", "Status=Hadir"};
    // Only the JSON value true marks an earlier check-in. As text it is ignored, and the dialog
    // reports a new check-in with the success tone.
    QTest::newRow("already as text") << QByteArray(R"({"message":"Absensi berhasil.",
        "data":{"already_checked_in":"true"}})")
                                     << "Absensi Berhasil"
                                     << "success"
                                     << "Absensi berhasil."
                                     << QStringList{"Training=-", "Sesi=P-", "Jam Absen=-", "Status=Hadir"};
    QTest::newRow("the operation's message")
        << QByteArray(R"({"message":"Absensi berhasil."})") << "Absensi Berhasil"
        << "success"
        << "Absensi berhasil." << QStringList{"Training=-", "Sesi=P-", "Jam Absen=-", "Status=Hadir"};
}

void TestAcademyRecords::checkInResult()
{
    QFETCH(QByteArray, result);
    // The full name is needed here: inside this class the bare name finds the test slot
    // checkInResult, which takes no argument, and not the reader.
    const CheckInResult dialog = TrainingDetailRecords::checkInResult(json(result));
    QTEST(dialog.title, "title");
    QTEST(toneName(dialog.tone), "tone");
    QTEST(dialog.message, "message");
    QTEST(checkInLines(dialog), "lines");
    // Ties the flag to the title in both directions, so code that asks the flag cannot disagree
    // with what the dialog says.
    QCOMPARE(dialog.alreadyCheckedIn, dialog.title == QLatin1String("Sudah Absen"));
}

void TestAcademyRecords::trainerHeroAndSummary()
{
    // The counts may mix types: "not_present" is the text "3" and shows like the numbers beside
    // it. The session's members are nested, while the summary is a member of its own at the top.
    const TrainerSession full = TrainerSession::fromData(json(R"({"session":{"training_title":"Basic","meeting_no":2,
        "topic":"Layering","session_date":"2025-05-05","start_time":"08:00:00","room":"Studio"},
        "summary":{"total":5,"present":2,"not_present":"3"}})"));
    QCOMPARE(
        (QStringList{full.hero.trainingTitle, full.hero.meetingLine, full.hero.schedule, full.hero.room}),
        (QStringList{"Basic", "Pertemuan 2" + dot + "Layering", "05 Mei 2025" + dot + "08:00 s/d selesai", "Studio"}));
    QCOMPARE(metricTexts(full.summary), (QStringList{"Peserta=5", "Hadir=2", "Belum Hadir=3"}));

    // An empty answer must still fill the page: a default title, dashes for the schedule and room,
    // zeros for the counts and no participants.
    const TrainerSession empty = TrainerSession::fromData(json("{}"));
    QCOMPARE((QStringList{empty.hero.trainingTitle, empty.hero.meetingLine, empty.hero.schedule, empty.hero.room}),
             (QStringList{"Academy Training", "Pertemuan -", "-" + dot + "-", "-"}));
    QCOMPARE(metricTexts(empty.summary), (QStringList{"Peserta=0", "Hadir=0", "Belum Hadir=0"}));
    QVERIFY(empty.participants.isEmpty());
}

void TestAcademyRecords::attendanceWindow_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("deadline");
    QTest::addColumn<bool>("qrButton"); // and the sheet, whether in the window or full screen

    // The close time passes through the same shift to WIB: 13:00 in UTC becomes 20:00. The button
    // needs both qr_enabled as the JSON value true and a code that is not empty; the next four
    // rows each break one of these conditions.
    QTest::newRow("open with code") << QByteArray(R"({"session":{"qr_enabled":true},"qr_value":"SRVQR1:x",
        "attendance_window":{"status":"open","message":"Absensi dibuka.","close_at":"2025-05-05T13:00:00Z"}})")
                                    << "Absensi dibuka."
                                    << "success"
                                    << "Batas absensi: 05 Mei 2025" + dot + "20:00 WIB" << true;
    // The message and the tone have separate sources: without a message the substitute text
    // appears, while the status "open" still gives the success tone.
    QTest::newRow("enabled, empty code: no button")
        << QByteArray(R"({"session":{"qr_enabled":true},"qr_value":"","attendance_window":{"status":"open"}})")
        << "Status absensi tidak tersedia."
        << "success" << QString() << false;
    QTest::newRow("code, enabled as text: no button")
        << QByteArray(R"({"session":{"qr_enabled":"true"},"qr_value":"SRVQR1:x"})") << "Status absensi tidak tersedia."
        << "neutral" << QString() << false;
    QTest::newRow("code, not enabled: no button")
        << QByteArray(R"({"session":{"qr_enabled":false},"qr_value":"SRVQR1:x"})") << "Status absensi tidak tersedia."
        << "neutral" << QString() << false;
    QTest::newRow("code, enabled missing: no button")
        << QByteArray(R"({"session":{},"qr_value":"SRVQR1:x"})") << "Status absensi tidak tersedia."
        << "neutral" << QString() << false;
    // A closed window is neutral here, whereas the participant's block shows it as danger. An
    // empty close time leaves the deadline empty instead of a label without a date.
    QTest::newRow("closed") << QByteArray(R"({"attendance_window":{"status":"closed","message":"Ditutup.",
        "close_at":""}})") << "Ditutup."
                            << "neutral" << QString() << false;
}

void TestAcademyRecords::attendanceWindow()
{
    QFETCH(QByteArray, data);
    const TrainerSession session = TrainerSession::fromData(json(data));
    // A reference into the session above, so the session has to stay a named variable; taking the
    // window from a temporary TrainerSession would leave the reference dangling.
    const AttendanceWindowCard& window = session.window;
    QTEST(window.message, "message");
    QTEST(toneName(window.tone), "tone");
    QTEST(window.deadline, "deadline");
    QTEST(window.showsQrButton, "qrButton");
    // The button and the sheet are compared with the same column, so a button that opens no sheet,
    // or a sheet without its button, fails the row.
    QTEST(session.qrSheet().has_value(), "qrButton");
}

void TestAcademyRecords::participant_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QStringList>("texts"); // name, details, status line
    QTest::addColumn<QString>("tone");
    QTest::addColumn<bool>("present");

    // With a time, the status line is built from the time and the label is not needed; the rows
    // below without a time show the label instead.
    QTest::newRow("present with time") << QByteArray(R"({"name":"Sari","branch":"Bandung","position":"Stylist",
        "attendance_status":"hadir","attendance_label":"Hadir","checkin_at":"2025-05-05T01:30:00Z"})")
                                       << QStringList{"Sari", "Bandung" + dot + "Stylist", "Hadir pukul 08:30 WIB"}
                                       << "success" << true;
    QTest::newRow("present without time: the label")
        << QByteArray(R"({"attendance_status":"hadir","attendance_label":"Hadir"})") << QStringList{"-", "", "Hadir"}
        << "success" << true;
    QTest::newRow("present, no time, no label")
        << QByteArray(R"({"attendance_status":"hadir"})") << QStringList{"-", "", "Belum Hadir"} << "success" << true;
    QTest::newRow("absent") << QByteArray(
                                   R"({"attendance_status":"alfa","attendance_label":"Alfa","position":"Kasir"})")
                            << QStringList{"-", "Kasir", "Alfa"} << "danger" << false;
    // The tone follows the status key: "izin" and "sakit" are a warning, "alfa" is danger, and a
    // missing status is neutral. The text follows the label, with "Belum Hadir" when there is
    // none.
    QTest::newRow("permission") << QByteArray(R"({"attendance_status":"izin"})") << QStringList{"-", "", "Belum Hadir"}
                                << "warning" << false;
    QTest::newRow("sick") << QByteArray(R"({"attendance_status":"sakit","branch":""})")
                          << QStringList{"-", "", "Belum Hadir"} << "warning" << false;
    QTest::newRow("pending") << QByteArray(R"({"attendance_label":"Belum Absen"})")
                             << QStringList{"-", "", "Belum Absen"} << "neutral" << false;
}

void TestAcademyRecords::participant()
{
    QFETCH(QByteArray, item);
    const ParticipantCard card = ParticipantCard::fromItem(json(item));
    QTEST((QStringList{card.name, card.details, card.statusLine}), "texts");
    QTEST(toneName(card.tone), "tone");
    QTEST(card.present, "present");
}

void TestAcademyRecords::qrSheet()
{
    const TrainerSession session = TrainerSession::fromData(json(R"({"qr_value":" SRVQR1:session:7 ",
        "session":{"training_title":"Basic","meeting_no":2,"start_time":"08:00:00","room":"Studio",
        "qr_enabled":true}})"));
    // Without an enabled code there is no sheet. QVERIFY leaves the function when the optional is
    // empty, so the lines after it can dereference the sheet.
    const std::optional<QrSheet> sheet = session.qrSheet();
    QVERIFY(sheet);
    // The code must reach the sheet unchanged, with the blanks at both ends: a scanner reads
    // exactly what is drawn, so the reader may not trim it.
    QCOMPARE(sheet->qrValue, QStringLiteral(" SRVQR1:session:7 "));
    QCOMPARE(sheet->sessionLine, "Basic" + dot + "P2");
    // The time line has the start time and the room but no date, unlike the schedule in the hero.
    QCOMPARE(sheet->timeLine, "08:00 s/d selesai" + dot + "Studio");

    const TrainerSession none = TrainerSession::fromData(json(R"({"session":{}})"));
    QVERIFY(!none.qrSheet());
    // The qr member is filled even when qrSheet() gives nothing. Its lines then hold dashes, so
    // callers must ask qrSheet() and not judge by the texts whether there is a code to show.
    QCOMPARE(none.qr.sessionLine, "-" + dot + "P-");
    QCOMPARE(none.qr.timeLine, "-" + dot + "-");
    QCOMPARE(TrainerSession::qrUnavailableMessage(), QStringLiteral("QR absensi belum tersedia."));
}

// Runs with a QCoreApplication and so needs no display; nothing tested here creates a window. The
// include that follows is needed because the class with Q_OBJECT is declared in a .cpp, and its
// generated code has to be compiled along with it.
QTEST_GUILESS_MAIN(TestAcademyRecords)
#include "tst_academy_records.moc"
