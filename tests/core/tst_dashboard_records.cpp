/*
 * Checks how the dashboard's JSON becomes HomeData and what the home screen then shows. HomeData
 * and the signed-in AppUser together select a DashboardKind, and that kind decides the greeting
 * line, the metric cards, the latest notice, the section list and the plan of texts and counts.
 * The helpers below parse short JSON fragments, which many tests wrap in the members around the
 * value of interest, so a row shows just what varies. Much of the table data is incomplete or of
 * the wrong type on purpose: such values have to fall back to a default instead of failing.
 */
#include "home/dashboard_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace DashboardRecords;

namespace {

// JSON that does not parse yields an empty object without an error, so a broken fragment behaves
// like an empty dashboard.
QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// The second argument is the application list, left empty here. A test that needs applications
// calls fromDashboard itself.
HomeData home(const QByteArray& data)
{
    return HomeData::fromDashboard(object(data), {});
}

AppUser user(const QByteArray& json)
{
    return AppUser::fromApi(object(json));
}

// A user whose role does not make a leader. When a row with this user expects the leader kind, the
// dashboard data must have caused it.
const QByteArray staffUser = R"({"id": 1, "name": "Sari", "roles": ["staff"]})";

// Keeps the order of the cards, so comparing the names also checks the sorting.
QStringList names(const QList<AppRecords::AppCard>& cards)
{
    QStringList list;
    for (const AppRecords::AppCard& card : cards) {
        list.append(card.name);
    }
    return list;
}

// Names each application after its slug in capitals, so "pit" is recognised as "PIT" on the
// resulting card.
QList<QJsonObject> apps(const QStringList& slugs)
{
    QList<QJsonObject> list;
    for (const QString& slug : slugs) {
        list.append(QJsonObject{{"slug", slug}, {"name", slug.toUpper()}});
    }
    return list;
}

} // namespace

// Runs with the computer at UTC+7 (Asia/Jakarta), as the examples assume.
class TestDashboardRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selection_data();
    void selection();
    void greetingLine_data();
    void greetingLine();
    void greeting_data();
    void greeting();
    void summaryValues_data();
    void summaryValues();
    void summaryWhileLoading();
    void breakdown_data();
    void breakdown();
    void requestPreviews_data();
    void requestPreviews();
    void approvalTasks_data();
    void approvalTasks();
    void meetings_data();
    void meetings();
    void relativeLabels_data();
    void relativeLabels();
    void sessionTexts_data();
    void sessionTexts();
    void sessionTargets_data();
    void sessionTargets();
    void academyTasks_data();
    void academyTasks();
    void metrics_data();
    void metrics();
    void latestNotice_data();
    void latestNotice();
    void quickApps_data();
    void quickApps();
    void quickAppCard();
    void applicationsOfTheDashboard_data();
    void applicationsOfTheDashboard();
    void malformedMembers();
    void plans();
    void sections_data();
    void sections();
    void firstLoad_data();
    void firstLoad();
    void linksToTabs();
};

void TestDashboardRecords::selection_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<DashboardKind>("kind");

    // The rows fix an order of precedence: a trainer who is not also a participant comes first,
    // then a leader, then a trainee, and staff is what is left.
    QTest::newRow("nothing") << staffUser << QByteArray("{}") << DashboardKind::staff;
    // Digits in a string count as a number, so "3" makes this user a leader; the word in the next
    // row reads as 0 and does not.
    QTest::newRow("need action as text") << staffUser << QByteArray(R"({"summary": {"need_action": "3"}})")
                                         << DashboardKind::leader;
    QTest::newRow("need action as a word")
        << staffUser << QByteArray(R"({"summary": {"need_action": "tiga"}})") << DashboardKind::staff;
    QTest::newRow("helpdesk approval") << staffUser << QByteArray(R"({"summary": {"has_helpdesk_approval": true}})")
                                       << DashboardKind::leader;
    // Flags must be JSON booleans. The text "true" is ignored here, and again for the trainer
    // capability further down.
    QTest::newRow("helpdesk approval as text")
        << staffUser << QByteArray(R"({"summary": {"has_helpdesk_approval": "true"}})") << DashboardKind::staff;
    // A listed request is enough on its own, without a need_action count in the summary.
    QTest::newRow("requests needing action")
        << staffUser << QByteArray(R"({"need_action_requests": [{"id": 1}]})") << DashboardKind::leader;
    // The role is trimmed and lowercased before it is looked up.
    QTest::newRow("coach in capitals with blanks")
        << QByteArray(R"({"roles": ["  COACH "]})") << QByteArray("{}") << DashboardKind::leader;
    QTest::newRow("leader by role") << QByteArray(R"({"roles": [], "capabilities": {"leader_by_role": true}})")
                                    << QByteArray("{}") << DashboardKind::leader;
    // Both the role and the two waiting items point to a leader, yet the trainer kind wins. A
    // missing participant flag counts as false.
    QTest::newRow("trainer, participant missing")
        << QByteArray(R"({"roles": ["area_manager"]})")
        << QByteArray(R"({"summary": {"need_action": 2}, "academy": {"capabilities": {"trainer": true}}})")
        << DashboardKind::trainer;
    QTest::newRow("trainer as text") << staffUser << QByteArray(R"({"academy": {"capabilities": {"trainer": "true"}}})")
                                     << DashboardKind::staff;
    // Taking part cancels the trainer kind, so someone who does both sees the trainee's dashboard.
    QTest::newRow("trainer and participant")
        << staffUser << QByteArray(R"({"academy": {"capabilities": {"trainer": true, "participant": true}}})")
        << DashboardKind::trainee;
    // This row and the next two show that one sign of academy activity is enough. An empty object
    // still counts as an entry, since the length of the list matters and not its content.
    QTest::newRow("one active training") << staffUser
                                         << QByteArray(R"({"academy": {"summary": {"active_training_count": 1}}})")
                                         << DashboardKind::trainee;
    QTest::newRow("an upcoming session") << staffUser << QByteArray(R"({"academy": {"upcoming_sessions": [{}]}})")
                                         << DashboardKind::trainee;
    QTest::newRow("an academy task") << staffUser << QByteArray(R"({"academy": {"tasks": [{}]}})")
                                     << DashboardKind::trainee;
    // A leader stays a leader when taking part in a training, so the leader check must come before
    // the trainee check.
    QTest::newRow("leader taking part") << QByteArray(R"({"roles": ["hrd"]})")
                                        << QByteArray(R"({"academy": {"capabilities": {"participant": true}}})")
                                        << DashboardKind::leader;
}

void TestDashboardRecords::selection()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, data);
    // The fetched variable hides the helper of the same name, so the helper is reached through the
    // global scope.
    QTEST(dashboardKind(home(data), ::user(user)), "kind");
}

void TestDashboardRecords::greetingLine_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("line");

    // The same precedence as in selection: this user's role alone would give the leader's line,
    // but the trainer capability overrides it.
    QTest::newRow("trainer") << QByteArray(R"({"roles": ["hrd"]})")
                             << QByteArray(R"({"academy": {"capabilities": {"trainer": true}}})")
                             << "Selamat mengajar, cek jadwal dan kehadiran peserta hari ini.";
    QTest::newRow("leader") << QByteArray(R"({"roles": ["hrd"]})")
                            << QByteArray(R"({"academy": {"capabilities": {"participant": true}}})")
                            << "Selamat bekerja, berikut ringkasan tugas Anda hari ini.";
    QTest::newRow("no academy activity") << staffUser << QByteArray("{}")
                                         << "Selamat bekerja, semangat menjalani aktivitas hari ini!";
    // Being a participant as well brings the trainee's line, not the teaching one.
    QTest::newRow("trainer and participant")
        << staffUser << QByteArray(R"({"academy": {"capabilities": {"trainer": true, "participant": true}}})")
        << QString::fromUtf8("Selamat belajar, semangat menyelesaikan training hari ini 💪");
}

void TestDashboardRecords::greetingLine()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, data);
    // Qualified with the namespace because this slot has the same name as the function under test.
    QTEST(DashboardRecords::greetingLine(home(data), ::user(user)), "line");
}

void TestDashboardRecords::greeting_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("greeting");
    // AppUser keeps the blanks around a name, so they must be removed here before the first word
    // is taken.
    QTest::newRow("two words with blanks")
        << QByteArray(R"({"name": "  Budi Santoso  "})") << QString::fromUtf8("Halo, Budi 👋");
    // A name of blanks has no first word. AppUser's own fallback covers a missing name, so the
    // greeting needs one for blank and empty names.
    QTest::newRow("blank") << QByteArray(R"({"name": "   "})") << QString::fromUtf8("Halo, User 👋");
    QTest::newRow("empty") << QByteArray(R"({"name": ""})") << QString::fromUtf8("Halo, User 👋");
}

void TestDashboardRecords::greeting()
{
    QFETCH(QByteArray, user);
    QTEST(DashboardRecords::greeting(::user(user)), "greeting");
}

void TestDashboardRecords::summaryValues_data()
{
    QTest::addColumn<QByteArray>("summary");
    QTest::addColumn<QStringList>("values");
    // The values come in card order: approvals, active requests, new information, applications. A
    // number and the same digits as text look alike.
    QTest::newRow("numbers and digits")
        << QByteArray(R"({"need_action": 5, "active_requests": "5", "new_info": 0, "active_apps": 12})")
        << QStringList{"5", "5", "0", "12"};
    // A missing member, a word and a fraction are all shown as "0"; 2.5 is not rounded.
    QTest::newRow("missing, words and fractions")
        << QByteArray(R"({"active_requests": "dua", "new_info": 2.5})") << QStringList{"0", "0", "0", "0"};
}

void TestDashboardRecords::summaryValues()
{
    QFETCH(QByteArray, summary);
    QStringList values;
    // The row holds just the value of "summary", and the surrounding object is closed by the
    // appended brace. The false says that loading is over, so numbers are shown and not dashes.
    for (const SummaryCard& card : summaryCards(home(R"({"summary": )" + summary + '}').summary, false)) {
        values.append(card.value);
    }
    QTEST(values, "values");
}

void TestDashboardRecords::summaryWhileLoading()
{
    // The default summary would read as zeros. While loading, dashes take their place so that
    // "nothing there" is not confused with "not known yet".
    const QList<SummaryCard> cards = summaryCards({}, true);
    QCOMPARE(cards.size(), 4);
    for (const SummaryCard& card : cards) {
        QCOMPARE(card.value, QStringLiteral("-"));
    }
    // Cards are addressed by position, so changing their order breaks these checks as well as the
    // screen.
    QCOMPARE(cards.at(0).label, QStringLiteral("Approval Menunggu"));
    QCOMPARE(cards.at(0).tone, Tone::danger);
    QCOMPARE(cards.at(2).target, ShellTab::Info);
    QCOMPARE(cards.at(3).target, ShellTab::Apps);
}

void TestDashboardRecords::breakdown_data()
{
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<qint64>("total");
    // Comparing this column needs an equality operator on BreakdownRow, because the lists are
    // compared entry by entry.
    QTest::addColumn<QList<BreakdownRow>>("rows");
    // The total is 3 + 0 + 2 = 5, with the text "2" read as a number. The entry with 0 gets no
    // row, and the one without a label is shown with a dash.
    QTest::newRow("3, 0 and the text 2")
        << QByteArray(R"([{"label": "PIT", "count": 3}, {"label": "Kasbon", "count": 0}, {"count": "2"}])") << qint64(5)
        << QList<BreakdownRow>{{"PIT", "3"}, {"-", "2"}};
    // A count that is not a number is read as 0, so it adds nothing and gets no row.
    QTest::newRow("unreadable count") << QByteArray(R"([{"label": "PIT", "count": "banyak"}])") << qint64(0)
                                      << QList<BreakdownRow>();
    // The total is 4 - 1 = 3, while the row with -1 is hidden. The rows shown therefore need not
    // add up to the total.
    QTest::newRow("negative counts in the total")
        << QByteArray(R"([{"label": "PIT", "count": 4}, {"label": "X", "count": -1}])") << qint64(3)
        << QList<BreakdownRow>{{"PIT", "4"}};
}

void TestDashboardRecords::breakdown()
{
    QFETCH(QByteArray, types);
    const RequestBreakdown breakdown = home(R"({"active_by_type": )" + types + '}').activeByType;
    QTEST(breakdown.total, "total");
    QTEST(breakdown.rows, "rows");
}

void TestDashboardRecords::requestPreviews_data()
{
    QTest::addColumn<QByteArray>("request");
    // The id is optional so that an unreadable one stays apart from a real id of 0.
    QTest::addColumn<std::optional<qint64>>("id");
    QTest::addColumn<Tone>("tone");
    QTest::newRow("id as text") << QByteArray(R"({"id": "12", "status": "submitted"})") << std::optional<qint64>(12)
                                << Tone::warning;
    // The word gives no id, but the request is still listed. The capital in "Approved" does not
    // keep the status from being recognised.
    QTest::newRow("id a word") << QByteArray(R"({"id": "dua", "status": "Approved"})") << std::optional<qint64>()
                               << Tone::success;
    QTest::newRow("rejected") << QByteArray(R"({"id": 3, "status": "rejected"})") << std::optional<qint64>(3)
                              << Tone::danger;
}

void TestDashboardRecords::requestPreviews()
{
    QFETCH(QByteArray, request);
    // first() needs a non-empty list. That holds because each row is an object, and objects are
    // not dropped.
    const RequestPreview preview = home(R"({"recent_requests": [)" + request + "]}").recentRequests.first();
    QTEST(preview.id, "id");
    QTEST(preview.tone, "tone");
    QCOMPARE(preview.typeLabel, QStringLiteral("-"));
    // The raw status sets the tone but does not stand in for a missing status label, unlike in
    // approvalTasks below.
    QCOMPARE(preview.statusLabel, QStringLiteral("-"));
}

void TestDashboardRecords::approvalTasks_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("status");
    // The label wins over the raw status, which serves as the second choice, and a fixed word
    // covers the case where both are missing.
    QTest::newRow("status label") << QByteArray(R"({"status_label": "Menunggu HRD", "status": "pending"})")
                                  << "Menunggu HRD";
    QTest::newRow("status") << QByteArray(R"({"status": "pending"})") << "pending";
    QTest::newRow("neither") << QByteArray("{}") << "Menunggu";
}

void TestDashboardRecords::approvalTasks()
{
    QFETCH(QByteArray, request);
    const ApprovalTask task = home(R"({"need_action_requests": [)" + request + "]}").needActionRequests.first();
    QTEST(task.status, "status");
    // Here a missing type label becomes a general word, whereas the request previews show a dash.
    QCOMPARE(task.typeLabel, QStringLiteral("Pengajuan"));
    QCOMPARE(task.branch, QStringLiteral("-"));
}

void TestDashboardRecords::meetings_data()
{
    QTest::addColumn<QByteArray>("meetings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("statusLine");
    // Without an upcoming meeting the first in the list is shown. Meeting B has no status_key and
    // so does not count as upcoming.
    QTest::newRow("none upcoming") << QByteArray(R"([{"title": "A", "status_key": "done"}, {"title": "B"}])") << "A"
                                   << "History meeting";
    // A is passed over because it is not marked upcoming, so B is the one shown. The count covers
    // B and C, and the minutes flag adds the second part of the line.
    QTest::newRow("two upcoming")
        << QByteArray(R"([{"title": "A"}, {"title": "B", "status_key": "upcoming", "mom_available": true},
                          {"title": "C", "status_key": "upcoming"}])")
        << "B" << QString::fromUtf8("2 meeting akan datang • MoM tersedia");
    // The text "true" does not count as available minutes, and a missing title gets a general one.
    QTest::newRow("minutes as text") << QByteArray(R"([{"mom_available": "true"}])") << "Meeting"
                                     << "History meeting";
}

void TestDashboardRecords::meetings()
{
    QFETCH(QByteArray, meetings);
    const std::optional<MeetingSection> meeting = home(R"({"academy": {"meetings": )" + meetings + "}}").meeting;
    // The section is optional. A failed check leaves the function here, before the pointer access
    // below.
    QVERIFY(meeting);
    QTEST(meeting->title, "title");
    QTEST(meeting->statusLine, "statusLine");
}

void TestDashboardRecords::relativeLabels_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("label");
    // The labels are counted from 5 March 2025, the day passed in by the test: a difference of 0,
    // then 1, then 5 days.
    QTest::newRow("today") << "2025-03-05"
                           << "Hari ini";
    QTest::newRow("tomorrow") << "2025-03-06"
                              << "Besok";
    QTest::newRow("in five days") << "2025-03-10"
                                  << "5 hari lagi";
    // A difference of -1 is treated like 0, so a date that has passed does not show a negative
    // number of days.
    QTest::newRow("yesterday") << "2025-03-04"
                               << "Hari ini";
    // Text that is not a date gives no difference to count, so a neutral label is used.
    QTest::newRow("no date") << "Segera"
                             << "Terjadwal";
}

void TestDashboardRecords::relativeLabels()
{
    QFETCH(QString, date);
    const QJsonObject session{{"session_date", date}};
    const HomeData data =
        HomeData::fromDashboard(QJsonObject{{"academy", QJsonObject{{"upcoming_sessions", QJsonArray{session}}}}}, {});
    // The current day is an argument and not read from the clock, which keeps the expected labels
    // valid whenever the test runs.
    QTEST(data.featuredSession()->relativeLabel(QDate(2025, 3, 5)), "label");
}

void TestDashboardRecords::sessionTexts_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("place");
    // The seconds are cut from the start time. As no end time is given, the line closes with the
    // open-ended wording.
    QTest::newRow("full") << QByteArray(R"({"session_date": "2025-03-05", "start_time": "08:30:00", "room": "R1"})")
                          << QString::fromUtf8("05 Mar 2025 • 08:30 s/d selesai") << "R1";
    // A date that cannot be read is shown as it came, and a missing time becomes a dash. The
    // branch is used when there is no room.
    QTest::newRow("branch for the room") << QByteArray(R"({"session_date": "Segera", "room_branch": "Cabang A"})")
                                         << QString::fromUtf8("Segera • -") << "Cabang A";
    QTest::newRow("nothing") << QByteArray("{}") << QString::fromUtf8("- • -") << "Lokasi belum ditentukan";
}

void TestDashboardRecords::sessionTexts()
{
    QFETCH(QByteArray, session);
    const std::optional<UpcomingSession> featured =
        home(R"({"academy": {"upcoming_sessions": [)" + session + "]}}").featuredSession();
    QVERIFY(featured);
    QTEST(featured->dateLine, "dateLine");
    QTEST(featured->place, "place");
    // None of the rows has a title, so this checks that some replacement is filled in without
    // fixing its wording.
    QVERIFY(!featured->title.isEmpty());
}

void TestDashboardRecords::sessionTargets_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<AcademyTarget::Screen>("screen");
    QTest::addColumn<qint64>("id");
    // A trainer's session opens by its own id, also when that id arrives as text, and the batch is
    // then not used.
    QTest::newRow("trainer's session") << QByteArray(R"({"source_role": "trainer", "id": "9", "batch_id": 2})")
                                       << AcademyTarget::Screen::trainerSession << qint64(9);
    // Without a session id the batch is the next choice, and the id then refers to a training
    // rather than a session.
    QTest::newRow("trainer's without id") << QByteArray(R"({"source_role": "trainer", "batch_id": 2})")
                                          << AcademyTarget::Screen::trainingDetail << qint64(2);
    // The session id is ignored for a participant, who is taken to the training by its batch.
    QTest::newRow("participant's") << QByteArray(R"({"source_role": "participant", "id": 9, "batch_id": "4"})")
                                   << AcademyTarget::Screen::trainingDetail << qint64(4);
    // With neither id the link falls back to the overview, where the id stays 0 and has no
    // meaning.
    QTest::newRow("neither") << QByteArray(R"({"source_role": "trainer"})") << AcademyTarget::Screen::overview
                             << qint64(0);
}

void TestDashboardRecords::sessionTargets()
{
    QFETCH(QByteArray, session);
    const AcademyTarget target =
        home(R"({"academy": {"upcoming_sessions": [)" + session + "]}}").featuredSession()->target;
    QTEST(target.screen, "screen");
    QTEST(target.id, "id");
}

void TestDashboardRecords::academyTasks_data()
{
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<Tone>("tone");
    // The type picks the icon and the completion flag picks the tone, independently of each other.
    QTest::newRow("quiz done") << QByteArray(R"({"type": "quiz", "is_completed": true})") << Icon::help
                               << Tone::success;
    // Completion given as text does not count, so the task keeps the warning tone.
    QTest::newRow("practical") << QByteArray(R"({"type": "practical", "is_completed": "true"})") << Icon::checkCircle
                               << Tone::warning;
}

void TestDashboardRecords::academyTasks()
{
    QFETCH(QByteArray, task);
    const AcademyTask result = home(R"({"academy": {"tasks": [)" + task + "]}}").academyTasks.first();
    QTEST(result.icon(), "icon");
    QTEST(result.tone(), "tone");
    QCOMPARE(result.listTitle(), QStringLiteral("-"));
    QCOMPARE(result.listStatus(), QStringLiteral("-"));
    // The task card has its own replacements for a missing title and status, worded as sentences,
    // while the list shows dashes. The two pairs must not be merged.
    QCOMPARE(result.cardTitle(), QStringLiteral("Tugas Academy"));
    QCOMPARE(result.cardStatus(), QStringLiteral("Perlu diperiksa"));
}

void TestDashboardRecords::metrics_data()
{
    QTest::addColumn<DashboardKind>("kind");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("captions");
    // The captions are those for a count of zero even though the values are dashes: loading
    // changes the value and not the wording below it.
    QTest::newRow("trainee loading") << DashboardKind::trainee << true << QStringList{"-", "-", "-"}
                                     << QStringList{"Tidak ada tugas", "Tidak ada tugas", "Tidak ada jadwal"};
    // The counts are 2, a missing one read as 0, and the text "1". The caption depends on whether
    // its count is above zero.
    QTest::newRow("trainee") << DashboardKind::trainee << false << QStringList{"2", "0", "1"}
                             << QStringList{"Belum dikerjakan", "Tidak ada tugas", "Jadwal hari ini"};
    // The same counts give a trainer two cards: the one session today is worded as teaching, and
    // the absent class count as having no class.
    QTest::newRow("trainer") << DashboardKind::trainer << false << QStringList{"1", "0"}
                             << QStringList{"Jadwal mengajar", "Belum ada kelas"};
    // There are no academy cards for staff, whatever the counts say.
    QTest::newRow("staff") << DashboardKind::staff << false << QStringList() << QStringList();
}

void TestDashboardRecords::metrics()
{
    QFETCH(DashboardKind, kind);
    QFETCH(bool, loading);
    const AcademyCounts counts =
        loading ? AcademyCounts{}
                : home(R"({"academy": {"summary": {"pending_quiz_count": 2, "today_session_count": "1"}}})").academy;
    QStringList values;
    QStringList captions;
    for (const MetricCard& card : academyMetrics(counts, kind, loading)) {
        values.append(card.value);
        captions.append(card.caption);
    }
    QTEST(values, "values");
    QTEST(captions, "captions");
}

void TestDashboardRecords::latestNotice_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<DashboardKind>("kind");
    QTest::addColumn<LatestNotice::Kind>("notice");
    const QByteArray both = R"({"announcements": [{"title": "Libur"}], "academy": {"tasks": [{"title": "Quiz"}]}})";
    const QByteArray tasksOnly = R"({"academy": {"tasks": [{"title": "Quiz"}]}})";
    // An announcement goes before an academy task when both are there.
    QTest::newRow("announcement first") << both << DashboardKind::trainee << LatestNotice::Kind::announcement;
    QTest::newRow("trainee's task") << tasksOnly << DashboardKind::trainee << LatestNotice::Kind::academyTask;
    // The task is offered to a trainee but not to a trainer, so the same data gives a trainer no
    // notice at all.
    QTest::newRow("trainer has no task card") << tasksOnly << DashboardKind::trainer << LatestNotice::Kind::none;
    QTest::newRow("neither") << QByteArray("{}") << DashboardKind::trainee << LatestNotice::Kind::none;
}

void TestDashboardRecords::latestNotice()
{
    QFETCH(QByteArray, data);
    QFETCH(DashboardKind, kind);
    const LatestNotice notice = DashboardRecords::latestNotice(home(data), kind);
    QTEST(notice.kind, "notice");
    // The text for the empty case is filled in whatever the kind of notice, as the rows with a
    // notice expect it too.
    QCOMPARE(notice.emptyText, QStringLiteral("Belum ada notifikasi terbaru."));
}

void TestDashboardRecords::quickApps_data()
{
    QTest::addColumn<QStringList>("slugs");
    QTest::addColumn<QStringList>("names");
    // The order is that of the built-in preference, not of the list: PIT comes before HELPDESK.
    // Once a preferred application is found, others such as payroll are left out.
    QTest::newRow("preferred, in their order")
        << QStringList{"helpdesk", "pit", "payroll"} << QStringList{"PIT", "HELPDESK"};
    // With no preferred application, the first four are taken in the order given.
    QTest::newRow("first four without preferred")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"A", "B", "C", "D"};
    QTest::newRow("fewer") << QStringList{"a", "b"} << QStringList{"A", "B"};
    // "PIT" does not match the preferred "pit". If it did, it would be the only card; both appear
    // because the fallback to the first four applies.
    QTest::newRow("slug case matters") << QStringList{"PIT", "x"} << QStringList{"PIT", "X"};
}

void TestDashboardRecords::quickApps()
{
    QFETCH(QStringList, slugs);
    QTEST(names(DashboardRecords::quickApps(apps(slugs))), "names");
}

void TestDashboardRecords::quickAppCard()
{
    const AppRecords::AppCard card =
        DashboardRecords::quickApps({object(R"({"slug": "pit", "color": "#FFF"})")}).first();
    QCOMPARE(card.name, QStringLiteral("-"));
    QCOMPARE(card.description, QString());
    QCOMPARE(card.icon, Icon::appsGrid);
    // The three digits are read as the plain number 0xFFF and are not doubled to 0xFFFFFF as in a
    // CSS colour.
    QCOMPARE(card.color, 0x00000FFFu);
    QCOMPARE(card.launch.slug, QStringLiteral("pit"));
}

void TestDashboardRecords::applicationsOfTheDashboard_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("apps");
    // The 3 is not an object and is dropped, which leaves one application.
    QTest::newRow("listed") << QByteArray(R"({"apps": [{"slug": "pit"}, 3]})") << 1;
    QTest::newRow("empty list") << QByteArray(R"({"apps": []})") << 0;
    // A single application outside a list is not accepted as a list of one.
    QTest::newRow("not a list") << QByteArray(R"({"apps": {"slug": "pit"}})") << 0;
    QTest::newRow("missing") << QByteArray("{}") << 0;
}

void TestDashboardRecords::applicationsOfTheDashboard()
{
    QFETCH(QByteArray, data);
    // The cast matches the int column, since QTEST needs the same type on both sides.
    QTEST(int(dashboardApps(object(data)).size()), "apps");
}

void TestDashboardRecords::malformedMembers()
{
    // Each member has the wrong type, or a list with entries of the wrong type. All of them must
    // read as absent rather than stop the others from being read.
    const HomeData data = home(R"({"summary": [1], "announcements": {"title": "x"}, "recent_requests": [1, "x"],
                                   "academy": [], "need_action_requests": "banyak"})");
    QVERIFY(!data.summary.hasHelpdeskApproval);
    QCOMPARE(data.summary.needAction, 0);
    QVERIFY(data.announcements.isEmpty());
    QVERIFY(data.recentRequests.isEmpty());
    QVERIFY(data.needActionRequests.isEmpty());
    QVERIFY(!data.meeting);
    QVERIFY(!data.featuredSession());
    // The text in need_action_requests must not pass for waiting requests, or this user would
    // become a leader.
    QCOMPARE(dashboardKind(data, user(staffUser)), DashboardKind::staff);
}

void TestDashboardRecords::plans()
{
    // The plan depends on the kind alone, so no dashboard data is needed here.
    QCOMPARE(dashboardPlan(DashboardKind::leader).breakdownEmptyText,
             QStringLiteral("Belum ada pengajuan aktif yang dimonitor."));
    QCOMPARE(dashboardPlan(DashboardKind::staff).breakdownTitle, QStringLiteral("Pengajuan Aktif"));
    QCOMPARE(dashboardPlan(DashboardKind::trainee).previewCount, 2);
    // The count of 0 goes with the section list, where a trainer has no section for own requests.
    QCOMPARE(dashboardPlan(DashboardKind::trainer).previewCount, 0);
    QCOMPARE(dashboardPlan(DashboardKind::leader).approvalCount, 4);
    QCOMPARE(dashboardPlan(DashboardKind::trainee).taskPreviewCount, 3);
    QCOMPARE(dashboardPlan(DashboardKind::trainer).sessionEmptyText,
             QStringLiteral("Belum ada jadwal mengajar mendatang."));
}

void TestDashboardRecords::sections_data()
{
    QTest::addColumn<DashboardKind>("kind");
    QTest::addColumn<QByteArray>("data");
    // An empty string stands for a section shown without a heading.
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("infoAction");
    // Has one announcement, one meeting and one task, so a section missing for some kind is due to
    // the kind and not to a lack of data.
    const QByteArray full = R"({"announcements": [{"title": "Libur"}],
                                "academy": {"meetings": [{"title": "Rapat"}], "tasks": [{"title": "Quiz"}]}})";
    QTest::newRow("staff") << DashboardKind::staff << full
                           << QStringList{"Ringkasan Aktivitas", "",
                                          "Pengajuan Saya",      "Info Manajemen Terbaru",
                                          "Meeting Saya",        "Akses Cepat"}
                           << "Lihat Semua";
    // The meeting section disappears when there are no meetings. The information section stays,
    // but its action text is empty as there is nothing more to open.
    QTest::newRow("leader without meetings or announcements")
        << DashboardKind::leader << QByteArray("{}")
        << QStringList{"Ringkasan Hari Ini", "Tugas Approval",         "",
                       "Pengajuan Saya",     "Info Manajemen Terbaru", "Akses Cepat"}
        << "";
    // A trainee sees announcements through the latest notice and has no information section, so
    // the last column is not compared in this row or the next.
    QTest::newRow("trainee") << DashboardKind::trainee << full
                             << QStringList{"Training Mendatang", "Tugas Academy", "Notifikasi Terbaru",
                                            "Pengajuan Saya",     "Meeting Saya",  "Akses Cepat"}
                             << "";
    QTest::newRow("trainer") << DashboardKind::trainer << full
                             << QStringList{"Jadwal Mengajar Saya", "Ringkasan Mengajar", "Notifikasi Terbaru",
                                            "Meeting Saya", "Akses Cepat"}
                             << "";
}

void TestDashboardRecords::sections()
{
    QFETCH(DashboardKind, kind);
    QFETCH(QByteArray, data);
    QFETCH(QString, infoAction);
    QStringList titles;
    for (const HomeSection& section : homeSections(kind, home(data))) {
        titles.append(section.title);
        // The action text is checked just where this section occurs. A wrongly missing section is
        // caught by comparing the titles.
        if (section.title == QLatin1String("Info Manajemen Terbaru")) {
            QCOMPARE(section.actionText, infoAction);
        }
    }
    QTEST(titles, "titles");
}

void TestDashboardRecords::firstLoad_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("apps");
    QTest::addColumn<bool>("blank");
    QTest::newRow("nothing") << QByteArray("{}") << false << true;
    // A summary of the wrong type counts as none, so the data is still blank.
    QTest::newRow("summary as a list") << QByteArray(R"({"summary": [1]})") << false << true;
    // The presence of the summary decides, not its numbers: a need_action of 0 is a real answer.
    QTest::newRow("a summary") << QByteArray(R"({"summary": {"need_action": 0}})") << false << false;
    // Applications alone are enough to have something to show, even with an empty dashboard.
    QTest::newRow("applications") << QByteArray("{}") << true << false;
}

void TestDashboardRecords::firstLoad()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, apps);
    // The global scope is needed because the fetched flag hides the helper. A conditional needs
    // one type for both branches, hence the typed empty list.
    QTEST(HomeData::fromDashboard(object(data), apps ? ::apps({"pit"}) : QList<QJsonObject>()).isBlank(), "blank");
}

void TestDashboardRecords::linksToTabs()
{
    QCOMPARE(tabOf(HomeLink::activityTab), std::optional<ShellTab>(ShellTab::Activity));
    QCOMPARE(tabOf(HomeLink::infoTab), std::optional<ShellTab>(ShellTab::Info));
    QCOMPARE(tabOf(HomeLink::appsTab), std::optional<ShellTab>(ShellTab::Apps));
    // The academy is not a tab of the shell, so callers must be ready for a link without one.
    QCOMPARE(tabOf(HomeLink::academy), std::nullopt);
    const QList<HomeSection> trainee = homeSections(DashboardKind::trainee, home(R"({"academy": {"tasks": [{}]}})"));
    // The task section is at position 1 for a trainee. The metrics are in it with or without
    // tasks, while the preview is added when the list has an entry, even an empty object.
    QCOMPARE(trainee.at(1).bodies, (QList<SectionBody>{SectionBody::academyMetrics, SectionBody::academyTaskPreview}));
    QCOMPARE(homeSections(DashboardKind::trainee, home("{}")).at(1).bodies,
             QList<SectionBody>{SectionBody::academyMetrics});
    QCOMPARE(homeSections(DashboardKind::trainer, home("{}")).at(1).actionText, QStringLiteral("Buka Academy"));
}

// Icons, tones and tabs are compared as plain values, so a GUI application is not needed.
QTEST_GUILESS_MAIN(TestDashboardRecords)
#include "tst_dashboard_records.moc"
