/*
 * Compares the records MeetingService builds with the JSON that ApiService gets from the same hub
 * in the same session, then puts a scripted server in the hub's place for malformed and failing
 * envelopes. One hub process with a fixed clock serves the whole run, while each test gets a new
 * network manager and credential store and signs in as staff. The hub is not restarted between
 * tests, so a check-in made in one is still recorded for those after it.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"
#include "meetings/meeting_service.h"
#include "test_http_server.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

using namespace MeetingRecords;

// The meetings' records as the real hub's answers give them, and the envelope of its failures.
class TestMeetingService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listSplitByStatus();
    void minutesOfTheHub();
    void refreshFindsTheMeetingAgain();
    void checkIn();
    void scriptedEnvelope();

private:
    void signIn(const QString& email);

    HubProcess m_hub;
    QDateTime m_now;
    // The service is given plain pointers to these two objects, so each must stay alive as long as
    // a configuration names it.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestMeetingService::initTestCase()
{
    // checkIn() looks for a meeting on this same day, so the hub's clock and the test must share
    // one value even when the run passes midnight.
    m_now = QDateTime(QDate::currentDate(), QTime(10, 0));
    QVERIFY(m_hub.start({QStringLiteral("--fixed-time"), m_now.toString(Qt::ISODate)}));
}

void TestMeetingService::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    // Signing in goes through ApiService, so the service has to be configured first.
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
    signIn(QStringLiteral("staff@sarvento.co.id"));
}

void TestMeetingService::cleanup()
{
    // The configuration is emptied before the network manager is destroyed, so the service keeps
    // no pointer to a dead object. The store lives on until init() replaces it.
    ApiService::configure({});
    m_network.reset();
}

void TestMeetingService::signIn(const QString& email)
{
    // Dropping the old session first lets a test change accounts midway, as checkIn() does.
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, m_hub.password(email)));
}

void TestMeetingService::listSplitByStatus()
{
    const QJsonArray raw = runSync(ApiService::academyTrainings()).value(u"meetings").toArray();
    const MeetingList list = runSync(MeetingService::list());
    QStringList upcoming;
    QStringList history;
    // Titles are appended in the hub's order, so the comparisons below also check the order within
    // each group. A status other than "upcoming" counts as history.
    for (const QJsonValue item : raw) {
        const QJsonObject meeting = item.toObject();
        (meeting.value(u"status_key").toString() == u"upcoming" ? upcoming : history)
            .append(meeting.value(u"title").toString());
    }
    QStringList shownUpcoming;
    for (const Meeting& meeting : list.upcoming) {
        QVERIFY(meeting.upcoming);
        shownUpcoming.append(meeting.title);
    }
    QStringList shownHistory;
    for (const Meeting& meeting : list.history) {
        QVERIFY(!meeting.upcoming);
        shownHistory.append(meeting.title);
    }
    QCOMPARE(shownUpcoming, upcoming);
    QCOMPARE(shownHistory, history);
    // The demo has meetings to come and past or cancelled ones.
    QVERIFY(!upcoming.isEmpty());
    // Without entries on both sides, two empty lists would compare equal and prove nothing.
    QVERIFY(!history.isEmpty());
}

void TestMeetingService::minutesOfTheHub()
{
    const QJsonArray raw = runSync(ApiService::academyTrainings()).value(u"meetings").toArray();
    const MeetingList list = runSync(MeetingService::list());
    // Must come before the loop, which uses an index of raw on list.all. A failed QCOMPARE leaves
    // the function, so the index stays in range.
    QCOMPARE(list.all.size(), raw.size());
    bool opened = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QJsonObject item = raw[i].toObject();
        const Meeting& meeting = list.all[i];
        // Only a JSON true counts: a missing key, 1 or "true" compares as false.
        QCOMPARE(meeting.momAvailable, item.value(u"mom_available") == QJsonValue(true));
        const std::optional<MinutesLink> link = meeting.minutesLink();
        // The link depends on the address alone, not on mom_available. A blank address gives none.
        QCOMPARE(link.has_value(), !item.value(u"mom_url").toString().trimmed().isEmpty());
        if (link) {
            QCOMPARE(link->url, item.value(u"mom_url").toString());
            QCOMPARE(link->title, item.value(u"mom_name").toString());
            QCOMPARE(meeting.minutesLine(), item.value(u"mom_name").toString());
            opened = true;
        } else {
            QCOMPARE(meeting.minutesLine(), QStringLiteral("MoM belum diupload oleh admin."));
        }
    }
    // Fails if no meeting had minutes, since the link branch would then never have run.
    QVERIFY(opened);
}

void TestMeetingService::refreshFindsTheMeetingAgain()
{
    const MeetingList list = runSync(MeetingService::list());
    QVERIFY(!list.history.isEmpty());
    const Meeting wanted = list.history.last();
    const MeetingService::Refreshed refreshed = runSync(MeetingService::refresh(wanted.id));
    QVERIFY(refreshed.meeting);
    QCOMPARE(refreshed.meeting->id, wanted.id);
    QCOMPARE(refreshed.meeting->title, wanted.title);
    QCOMPARE(refreshed.list.all.size(), list.all.size());

    // An id the hub does not know is no failure: the meeting is empty, but the list still arrives
    // whole.
    const MeetingService::Refreshed gone = runSync(MeetingService::refresh(QStringLiteral("999999")));
    QVERIFY(!gone.meeting);
    QCOMPARE(gone.list.all.size(), list.all.size());
}

void TestMeetingService::checkIn()
{
    // Zero stands for no meeting found. With several on this day, the last one wins.
    qint64 today = 0;
    for (const QJsonValue item : runSync(ApiService::academyTrainings()).value(u"meetings").toArray()) {
        if (item.toObject().value(u"date").toString() == m_now.date().toString(Qt::ISODate)) {
            today = item.toObject().value(u"id").toInteger();
        }
    }
    QVERIFY(today > 0);
    const QString qr = m_hub.admin({QStringLiteral("--meeting-qr"), QString::number(today)}).trimmed();
    QVERIFY(!qr.isEmpty());

    // The added spaces check that blanks around a scanned code do no harm.
    const CheckInResult first = runSync(MeetingService::checkIn(u' ' + qr + u' '));
    QVERIFY(!first.alreadyCheckedIn);
    QCOMPARE(first.title, QStringLiteral("Absensi Meeting Berhasil"));
    QCOMPARE(first.tone, Tone::success);
    QCOMPARE(first.message, QStringLiteral("Absensi meeting berhasil."));
    // The list is read again after the check-in, so the attendance label is the one the hub now
    // reports.
    const std::optional<Meeting> meeting = runSync(MeetingService::list()).find(QString::number(today));
    QVERIFY(meeting);
    QCOMPARE(first.lines[0].value, meeting->title);
    QCOMPARE(first.lines[1].value, meeting->date);
    QCOMPARE(first.lines[2].value, meeting->time);
    QCOMPARE(meeting->attendanceLabel, QStringLiteral("Hadir"));
    QCOMPARE(meeting->attendanceTone, Tone::success);

    // A repeated code gives a normal result with the flag set, not a failure.
    const CheckInResult again = runSync(MeetingService::checkIn(qr));
    QVERIFY(again.alreadyCheckedIn);
    QCOMPARE(again.title, QStringLiteral("Sudah Absen"));
    QCOMPARE(again.message, runSync(ApiService::meetingAttendanceCheckIn(qr)).value(u"message").toString());

    // The refusals are compared with those of the direct call under the same account.
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    EXPECT_FAILURE(MeetingService::checkIn(qr), failureOf(ApiService::meetingAttendanceCheckIn(qr))->message());
    EXPECT_FAILURE(MeetingService::checkIn(QStringLiteral("bukan kode")),
                   failureOf(ApiService::meetingAttendanceCheckIn(QStringLiteral("bukan kode")))->message());
}

void TestMeetingService::scriptedEnvelope()
{
    TestHttpServer server;
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    configureService(server.baseUrl(), &network, &store);

    // A text where the array belongs reads as an empty list.
    server.enqueue(ScriptedReply::json(200, R"({"data": {"meetings": "none"}})"));
    QVERIFY(runSync(MeetingService::list()).all.isEmpty());
    // Two replies are queued because a GET is tried twice.
    server.enqueue(ScriptedReply::json(503, R"({"message": "Server sibuk."})"));
    server.enqueue(ScriptedReply::json(503, R"({"message": "Server sibuk."})"));
    EXPECT_FAILURE(MeetingService::refresh(QStringLiteral("1")), "Server sibuk.");

    // Without a message the default text is used, and the last line's missing value shows as a
    // dash. An empty message, tried next, is treated the same.
    server.enqueue(ScriptedReply::json(200, R"({"data": {}})"));
    const CheckInResult result = runSync(MeetingService::checkIn(QStringLiteral("kode")));
    QCOMPARE(result.message, QStringLiteral("Absensi meeting berhasil."));
    QCOMPARE(result.lines.last().value, QStringLiteral("-"));
    server.enqueue(ScriptedReply::json(200, R"({"message": "", "data": {}})"));
    QCOMPARE(runSync(MeetingService::checkIn(QStringLiteral("kode"))).message,
             QStringLiteral("Absensi meeting berhasil."));
    // Status 200 is not enough: data that is no object makes the check-in fail.
    server.enqueue(ScriptedReply::json(200, R"({"data": "ok"})"));
    EXPECT_FAILURE(MeetingService::checkIn(QStringLiteral("kode")), "Absensi meeting gagal diproses.");

    // Detaches the service from this function's local server, network and store.
    ApiService::configure({});
}

QTEST_GUILESS_MAIN(TestMeetingService)
#include "tst_meeting_service.moc"
