#include "attendance_qr.h"
#include "hub_clock.h"
#include "hub_database.h"
#include "hub_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString staff = QStringLiteral("staff@sarvento.co.id");
const QString leader = QStringLiteral("leader@sarvento.co.id");
const QString hrd = QStringLiteral("hrd@sarvento.co.id");
const QString trainee = QStringLiteral("trainee@sarvento.co.id");
const QString trainer = QStringLiteral("trainer@sarvento.co.id");
const QString evaluator = QStringLiteral("evaluator@sarvento.co.id");
const QStringList everyone{staff, leader, hrd, trainee, trainer, evaluator};

// A value that is not an array gives an empty list, and an item that is not an object gives an
// empty object. A missing member thus shows up as a failed check further on, not as a crash.
QList<QJsonObject> objects(const QJsonValue& value)
{
    QList<QJsonObject> list;
    for (const QJsonValue item : value.toArray()) {
        list.append(item.toObject());
    }
    return list;
}

// Going through a variant gives numbers as text too, so an id of 12 becomes "12" and can go
// straight into a path. Missing, null and empty members all read as an empty string.
QString text(const QJsonObject& object, const char* member)
{
    return object.value(QLatin1String(member)).toVariant().toString();
}

// A reply's time stamp as a moment; invalid unless it names the hub's offset.
QDateTime wibStamp(const QJsonValue& value)
{
    // The suffix is checked because the parser alone would also take other offsets.
    // 2026-06-15T13:00:00Z is the same moment as 2026-06-15T20:00:00+07:00, yet only the second is
    // accepted.
    const QString stamp = value.toString();
    return stamp.endsWith(QLatin1String("+07:00")) ? QDateTime::fromString(stamp, Qt::ISODate) : QDateTime();
}

// The conversion comes before the formatting, so 13:00 UTC reads as 20:00 whatever time zone the
// test machine is in.
QString wibClock(const QDateTime& at)
{
    return at.toOffsetFromUtc(HubClock::utcOffsetSeconds).toString(QStringLiteral("HH:mm"));
}

// The hub in this process over a data folder of its own, on a clock the test sets; the data stays
// when it starts again at another time.
class DemoHub
{
public:
    DemoHub() = default;

    // Serves for the first start and for later ones. The old server goes before the clock moves,
    // and the tokens are forgotten so that accounts sign in anew. The database is opened the first
    // time only, which is why the data of an earlier start is still there.
    bool start(const QDateTime& at)
    {
        m_server.reset();
        m_tokens.clear();
        m_clock.fix(at);
        if (!m_database.isOpen() && !m_database.open()) {
            return false;
        }
        m_server = std::make_unique<HubServer>(m_database.hub, m_clock);
        // The clock is already set at this point, so the demo data is prepared for the new moment,
        // on a restart as well as on the first start.
        m_server->prepareDemoData();
        // Port 0 asks the system for a free port; a result of zero means the server is not
        // listening.
        return m_server->listen(QHostAddress::LocalHost, 0) != 0;
    }

    QDateTime now() const { return m_clock.now(); }
    // Needs a successful start() first, and the reference ends with the next start(), which
    // replaces the server.
    HubContext& context() { return m_server->context(); }

    // The reply's JSON object, signed in as the account; empty when the request failed.
    QJsonObject call(const QString& email, const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        // The token is fetched once for each account and start. A failed sign-in leaves an empty
        // token, with which send() leaves out the Authorization header, so the hub's refusal then
        // appears in the warning below.
        if (!m_tokens.contains(email)) {
            m_tokens.insert(email, send("POST", QStringLiteral("/login"), {},
                                        {{QStringLiteral("login"), email},
                                         {QStringLiteral("password"), m_database.password(email)}})
                                       .second.value(QStringLiteral("token"))
                                       .toString()
                                       .toLatin1());
        }
        const auto [status, reply] = send(method, path, m_tokens.value(email), body);
        // Other success codes count as failures too. The caller gets an empty object, so its own
        // checks fail on the missing values while the warning tells the cause.
        if (status != 200) {
            qWarning("%s %s as %s: %d %s", method.constData(), qPrintable(path), qPrintable(email), status,
                     qPrintable(reply.value(QStringLiteral("message")).toString()));
            return {};
        }
        return reply;
    }
    // Only for replies whose "data" is an object; an array there would come back as an empty
    // object, so lists are read through call().
    QJsonObject data(const QString& email, const QString& path)
    {
        return call(email, "GET", path).value(QStringLiteral("data")).toObject();
    }
    // Gives back the status and the body without judging them, which lets a test expect a refusal.
    // A body that is not a JSON object comes back as an empty object.
    std::pair<int, QJsonObject> send(const QByteArray& method, const QString& path, const QByteArray& token,
                                     const QJsonObject& body)
    {
        QNetworkRequest request(QUrl(m_server->context().publicBase() + QStringLiteral("/api/mobile") + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (!token.isEmpty()) {
            request.setRawHeader("Authorization", "Bearer " + token);
        }
        // A GET carries no body; the other methods send the object even when it is empty, as {}.
        QNetworkReply* reply = m_network.sendCustomRequest(
            request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        // The spy's wait runs an event loop, which the request needs to make progress while this
        // function blocks.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(20000);
        // With no answer in 20 seconds, or no connection, the attribute is unset and the status
        // becomes 0, which call() reports as a failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return {status, object};
    }

private:
    // The data folder and its database, with the seeded demo passwords.
    struct Folder
    {
        // The order of these members matters: the database takes its path from the directory, and
        // being declared later it is destroyed before the folder is removed.
        QTemporaryDir directory;
        HubDatabase hub{directory.path()};
        QMap<QString, QString> passwords;
        bool opened = false;

        bool isOpen() const { return opened; }
        bool open()
        {
            // An empty string from open() means success. The folder starts out empty, so the
            // account listing read next has to come from the hub itself.
            opened = hub.open().isEmpty();
            QFile listing(hub.demoAccountsPath());
            if (!opened || !listing.open(QIODevice::ReadOnly)) {
                return false;
            }
            // Takes the address and the word after "password: " from each account row. Rows of
            // another form are skipped, and a listing without a single match counts as a failure.
            static const QRegularExpression line(QStringLiteral(R"((\S+@\S+) .*password: (\S+))"));
            for (const QString& row : QString::fromUtf8(listing.readAll()).split(u'\n')) {
                const QRegularExpressionMatch match = line.match(row);
                if (match.hasMatch()) {
                    passwords.insert(match.captured(1), match.captured(2));
                }
            }
            return !passwords.isEmpty();
        }
        QString password(const QString& email) const { return passwords.value(email); }
    };

    // The server is built on the database and the clock, so it is declared after them and
    // destroyed before them.
    Folder m_database;
    HubClock m_clock;
    std::unique_ptr<HubServer> m_server;
    QNetworkAccessManager m_network;
    QMap<QString, QByteArray> m_tokens;
};

} // namespace

// The demo data whatever the hour a demo begins: every screen of every demo account has something to
// show, a check-in is open, and the times in the replies are the WIB times meant.
class TestHubDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsAtAnyStartHour_data();
    void holdsAtAnyStartHour();
    void notificationsOfEveryKind();
    void managementInformationHasEveryPeriod();
    void classmatesCannotSignIn();
    void requestsTellOneStory();

private:
    // These are plain member functions and not slots, so the test runner does not call them by
    // itself; holdsAtAnyStartHour() runs them on a hub that is already started.
    void traineeSessions(DemoHub& hub);
    void quizzesInEveryState(DemoHub& hub);
    void trainerSessionToday(DemoHub& hub);
    void meetingsToComeAndPast(DemoHub& hub);
    void dashboardsAreFilled(DemoHub& hub);
};

// Each row gives the moment the data is first made and the moment the hub is last started. Where
// the two are equal, the hub starts only once.
void TestHubDemo::holdsAtAnyStartHour_data()
{
    QTest::addColumn<QDateTime>("seeded");
    QTest::addColumn<QDateTime>("started");
    const QDate day(2026, 6, 15);
    const auto at = [](const QDate& date, int hour, int minute) { return HubClock::at(date, QTime(hour, minute)); };
    // The hours lie at and around the edges of a day, where a session that must be open now can
    // cross midnight or today's date can slip by one.
    for (const auto& [hour, minute] : {std::pair{0, 0}, {0, 30}, {7, 0}, {12, 0}, {19, 59}, {23, 50}}) {
        const QDateTime start = at(day, hour, minute);
        QTest::addRow("seeded at %02d:%02d", hour, minute) << start << start;
    }
    // A demo left over from an earlier day, started again at another hour.
    QTest::addRow("seeded the day before at 09:00, started at 23:50") << at(day.addDays(-1), 9, 0) << at(day, 23, 50);
    // Three calendar days lie between the dates, but only two days and 40 minutes between the
    // moments, so counting whole 24-hour spans would come out one day short.
    QTest::addRow("seeded at 23:50, started three days later at 00:30") << at(day, 23, 50) << at(day.addDays(3), 0, 30);
    // The day stays the same here, so this row covers a restart ten minutes later over data
    // already made for today.
    QTest::addRow("seeded at 20:00, started again at 20:10") << at(day, 20, 0) << at(day, 20, 10);
}

void TestHubDemo::holdsAtAnyStartHour()
{
    QFETCH(QDateTime, seeded);
    QFETCH(QDateTime, started);
    DemoHub hub;
    QVERIFY(hub.start(seeded));
    // The second start works on the data of the first, so the checks below see what an older demo
    // looks like after it was brought forward.
    if (started != seeded) {
        QVERIFY(hub.start(started));
    }
    // The order matters: the first three checks only read, while the last two check people in and
    // so change the data. Moving those forward could change what the trainee's sessions show.
    for (void (TestHubDemo::*check)(DemoHub&) :
         {&TestHubDemo::dashboardsAreFilled, &TestHubDemo::traineeSessions, &TestHubDemo::quizzesInEveryState,
          &TestHubDemo::trainerSessionToday, &TestHubDemo::meetingsToComeAndPast}) {
        (this->*check)(hub);
        // A failed QVERIFY or QCOMPARE only leaves the function it stands in, so without this test
        // the remaining checks would still run after a failure.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

// Sorts the sessions of the trainee's first training by attendance state and requires each of the
// four states to occur. A session that fits none of the branches is let through without being
// counted.
void TestHubDemo::traineeSessions(DemoHub& hub)
{
    // date() gives the day in the time's own offset. At 00:30 WIB the UTC day is still the one
    // before, so the comparisons with session dates need the clock to give hub time.
    const QDateTime now = hub.now();
    const QJsonObject overview = hub.data(trainee, QStringLiteral("/academy/trainings"));
    // With no trainings, value(0) is an empty object and the batch becomes 0; the size check below
    // then catches the missing sessions.
    const qint64 batch = objects(overview.value(QStringLiteral("trainings"))).value(0).value("batch_id").toInteger();
    const QList<QJsonObject> sessions = objects(
        hub.data(trainee, QStringLiteral("/academy/trainings/%1").arg(batch)).value(QStringLiteral("sessions")));
    QVERIFY(sessions.size() >= 4);
    QStringList kinds;
    for (const QJsonObject& session : sessions) {
        const QString window = text(session, "attendance_window_status");
        const QString attendance = text(session, "attendance_status");
        const QDateTime opens = wibStamp(session.value(QStringLiteral("attendance_open_at")));
        const QDateTime closes = wibStamp(session.value(QStringLiteral("attendance_close_at")));
        QVERIFY2(opens.isValid() && closes.isValid(), qPrintable(text(session, "attendance_close_at")));
        // The window closes when the class ends, as a WIB time: 20:00 means 20:00 WIB.
        QCOMPARE(wibClock(closes), text(session, "end_time"));
        // Scanning is looked at first, so a session counts as open whatever its attendance status
        // says. Started at 23:50, such a session has to close at 01:20 the next day or later,
        // while its session date is still today.
        if (session.value(QStringLiteral("attendance_can_scan")) == QJsonValue(true)) {
            QCOMPARE(window, QStringLiteral("open"));
            QVERIFY(opens <= now && now <= closes);
            QCOMPARE(text(session, "session_date"), now.date().toString(Qt::ISODate));
            QCOMPARE(text(session, "status_key"), QStringLiteral("today"));
            // Open for a good while yet.
            QVERIFY(now.secsTo(closes) >= 90 * 60);
            kinds.append(QStringLiteral("open"));
        } else if (attendance == QLatin1String("hadir")) {
            // Being marked present is not enough: the time of the check-in has to be there and
            // carry the hub's offset.
            QVERIFY(wibStamp(session.value(QStringLiteral("checkin_at"))).isValid());
            kinds.append(QStringLiteral("present"));
        } else if (window == QLatin1String("not_open")) {
            QVERIFY(now < opens);
            kinds.append(QStringLiteral("not open"));
        } else if (window == QLatin1String("closed") && attendance == QLatin1String("tidak_hadir")) {
            kinds.append(QStringLiteral("missed"));
        }
    }
    for (const QString& kind :
         {QStringLiteral("open"), QStringLiteral("present"), QStringLiteral("not open"), QStringLiteral("missed")}) {
        QVERIFY2(kinds.contains(kind), qPrintable(kinds.join(u',')));
    }
    // The loop above proves at least one of each kind; this also rules out a second session open
    // at the same moment.
    QCOMPARE(kinds.count(QStringLiteral("open")), 1);
}

// Follows the quiz tasks in the trainee's list to their own pages and names the state of each one:
// open, awaiting grades or graded.
void TestHubDemo::quizzesInEveryState(DemoHub& hub)
{
    QStringList states;
    for (const QJsonObject& task :
         objects(hub.data(trainee, QStringLiteral("/academy/trainings")).value(QStringLiteral("tasks")))) {
        if (text(task, "type") != QLatin1String("quiz")) {
            continue;
        }
        const QJsonObject quiz =
            hub.data(trainee, QStringLiteral("/academy/quiz/sessions/%1").arg(text(task, "session_id")));
        const QJsonObject result = quiz.value(QStringLiteral("result")).toObject();
        // The comparison is with a real false. A task without the member goes on to the completed
        // branch, where its status then has to hold.
        if (task.value(QStringLiteral("is_completed")) == QJsonValue(false)) {
            QCOMPARE(text(quiz, "status_key"), QStringLiteral("in_progress"));
            QVERIFY(!quiz.value(QStringLiteral("questions")).toArray().isEmpty());
            states.append(QStringLiteral("open"));
            continue;
        }
        QCOMPARE(text(quiz, "status_key"), QStringLiteral("completed"));
        QVERIFY(wibStamp(result.value(QStringLiteral("submitted_at"))).isValid());
        // Such a quiz is handed in but has no final grades yet, so the checks on labels and
        // feedback are left out for it.
        if (result.value(QStringLiteral("pending_review")) == QJsonValue(true)) {
            states.append(QStringLiteral("awaiting grades"));
            continue;
        }
        QStringList grades;
        for (const QJsonObject& answer : objects(result.value(QStringLiteral("answer_details")))) {
            grades.append(text(answer, "assessment_label"));
            // Essays must carry feedback and the name of the person who graded them; for other
            // question types only the label is gathered.
            if (text(answer, "type") == QLatin1String("essay")) {
                QVERIFY(!text(answer, "feedback").isEmpty());
                QVERIFY(!text(answer, "graded_by_name").isEmpty());
            }
        }
        QVERIFY2(grades.contains(QStringLiteral("Benar")) && grades.contains(QStringLiteral("Kurang Benar")) &&
                     grades.contains(QStringLiteral("Salah")),
                 qPrintable(grades.join(u',')));
        QCOMPARE(result.value(QStringLiteral("answer_partial_count")).toInt(), 1);
        states.append(QStringLiteral("graded"));
    }
    // Sorting makes the order of the tasks irrelevant. Comparing whole lists also fixes the
    // number: a second open quiz would fail here, though all three states were present.
    states.sort();
    QCOMPARE(states,
             (QStringList{QStringLiteral("awaiting grades"), QStringLiteral("graded"), QStringLiteral("open")}));
}

// Finds the trainer's session of today, checks its page and its place on the home screen, and then
// checks the trainee in to that same session.
void TestHubDemo::trainerSessionToday(DemoHub& hub)
{
    const QDateTime now = hub.now();
    const QJsonObject overview = hub.data(trainer, QStringLiteral("/academy/trainings"));
    // Zero means that no session of today was found. If several match, the last one is kept, and
    // the home screen must then lead with that one.
    qint64 today = 0;
    for (const QJsonObject& session : objects(overview.value(QStringLiteral("trainer_sessions")))) {
        if (text(session, "session_date") == now.date().toString(Qt::ISODate)) {
            QCOMPARE(text(session, "status_key"), QStringLiteral("today"));
            today = session.value(QStringLiteral("id")).toInteger();
        }
    }
    QVERIFY(today > 0);
    const QJsonObject view = hub.data(trainer, QStringLiteral("/academy/trainer/sessions/%1").arg(today));
    const QJsonObject window = view.value(QStringLiteral("attendance_window")).toObject();
    QCOMPARE(text(window, "status"), QStringLiteral("open"));
    QVERIFY(wibStamp(window.value(QStringLiteral("close_at"))) > now);
    QVERIFY(view.value(QStringLiteral("session")).toObject().value(QStringLiteral("qr_enabled")) == QJsonValue(true));
    // Only the beginning is compared, which shows that the value is for a session.
    QVERIFY(text(view, "qr_value").startsWith(QStringLiteral("SRVQR1:session:")));
    const QJsonObject summary = view.value(QStringLiteral("summary")).toObject();
    // Both counts have to be above zero, so the trainer's page has people to show on either side.
    QVERIFY(summary.value(QStringLiteral("present")).toInt() >= 1);
    QVERIFY(summary.value(QStringLiteral("not_present")).toInt() >= 1);
    for (const QJsonObject& participant : objects(view.value(QStringLiteral("participants")))) {
        if (text(participant, "attendance_status") == QLatin1String("hadir")) {
            const QDateTime at = wibStamp(participant.value(QStringLiteral("checkin_at")));
            // An invalid time sorts before now and would pass the second comparison, so validity
            // is tested first. The check-in may be neither in the future nor before the window
            // opened.
            QVERIFY(at.isValid() && at <= now);
            QVERIFY(at >= wibStamp(window.value(QStringLiteral("open_at"))));
        }
    }
    // The home leads with it.
    const QJsonObject academy =
        hub.data(trainer, QStringLiteral("/dashboard")).value(QStringLiteral("academy")).toObject();
    // An empty list gives an empty object with id 0, which cannot equal the session found above.
    const QJsonObject featured = objects(academy.value(QStringLiteral("upcoming_sessions"))).value(0);
    QCOMPARE(featured.value(QStringLiteral("id")).toInteger(), today);
    QCOMPARE(text(featured, "source_role"), QStringLiteral("trainer"));

    // The trainee checks in with the value the hub shows, or the admin command prints.
    const QJsonObject checkIn = hub.call(
        trainee, "POST", QStringLiteral("/academy/attendance/check-in"),
        {{QStringLiteral("qr_value"), AttendanceQr::issue(hub.context(), QStringLiteral("session"), today, now)}});
    // Must be exactly false: a refused call returns an empty object, whose missing member is not
    // equal to false, so this also proves that the check-in was accepted.
    QCOMPARE(checkIn.value(QStringLiteral("data")).toObject().value(QStringLiteral("already_checked_in")),
             QJsonValue(false));
}

void TestHubDemo::meetingsToComeAndPast(DemoHub& hub)
{
    const QDateTime now = hub.now();
    for (const QString& email : everyone) {
        const QList<QJsonObject> meetings =
            objects(hub.data(email, QStringLiteral("/academy/trainings")).value(QStringLiteral("meetings")));
        QSet<QString> seen;
        for (const QJsonObject& meeting : meetings) {
            const bool upcoming = text(meeting, "status_key") == QLatin1String("upcoming");
            seen.insert(QStringLiteral("%1 %2").arg(upcoming ? QStringLiteral("to come") : QStringLiteral("past"),
                                                    meeting.value(QStringLiteral("mom_available")) == QJsonValue(true)
                                                        ? QStringLiteral("with minutes")
                                                        : QStringLiteral("without minutes")));
        }
        QVERIFY2(seen.contains(QStringLiteral("to come without minutes")), qPrintable(email));
        QVERIFY2(seen.contains(QStringLiteral("past with minutes")), qPrintable(email));
        // The meetings to come lead the list, the next first.
        QCOMPARE(text(meetings.value(0), "status_key"), QStringLiteral("upcoming"));
        for (const QJsonObject& meeting : meetings) {
            const QDateTime start =
                HubClock::at(QDate::fromString(text(meeting, "date"), Qt::ISODate),
                             QTime::fromString(text(meeting, "start_time"), QStringLiteral("HH:mm")));
            const QString label = text(meeting, "status_label");
            // The history holds what began before now; one under way says so.
            if (text(meeting, "status_key") != QLatin1String("upcoming")) {
                QVERIFY2(start < now, qPrintable(text(meeting, "title")));
            } else {
                QCOMPARE(label, start <= now ? QStringLiteral("Sedang Berlangsung") : QStringLiteral("Akan Datang"));
            }
        }
    }
    const QList<QJsonObject> own =
        objects(hub.data(staff, QStringLiteral("/academy/trainings")).value(QStringLiteral("meetings")));
    QVERIFY(std::any_of(own.begin(), own.end(), [](const QJsonObject& meeting) {
        return text(meeting, "status_key") != QLatin1String("upcoming") &&
               meeting.value(QStringLiteral("mom_available")) == QJsonValue(false);
    }));
    // The first to come is today's, open for check-in now.
    const QJsonObject next = own.value(0);
    QCOMPARE(text(next, "date"), now.date().toString(Qt::ISODate));
    const QJsonObject checkIn = hub.call(
        staff, "POST", QStringLiteral("/meeting/attendance/check-in"),
        {{QStringLiteral("qr_value"), AttendanceQr::issue(hub.context(), QStringLiteral("meeting"),
                                                          next.value(QStringLiteral("id")).toInteger(), now)}});
    const QJsonObject data = checkIn.value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("already_checked_in")), QJsonValue(false));
    QCOMPARE(wibStamp(data.value(QStringLiteral("checked_in_at"))), now);
}

// Some conditions hold for each account and others only for certain roles. Most messages carry the
// e-mail address, since one loop covers all the accounts and the line alone would not tell which
// one failed.
void TestHubDemo::dashboardsAreFilled(DemoHub& hub)
{
    static const QStringList preferredApps{QStringLiteral("pit"), QStringLiteral("kasbon-product"),
                                           QStringLiteral("tracking-pengajuan"), QStringLiteral("helpdesk"),
                                           QStringLiteral("info-manajemen")};
    for (const QString& email : everyone) {
        const QJsonObject home = hub.data(email, QStringLiteral("/dashboard"));
        const QJsonObject summary = home.value(QStringLiteral("summary")).toObject();
        const QJsonObject academy = home.value(QStringLiteral("academy")).toObject();
        const QJsonObject capabilities = academy.value(QStringLiteral("capabilities")).toObject();
        const QJsonObject counts = academy.value(QStringLiteral("summary")).toObject();
        const QList<QJsonObject> apps = objects(home.value(QStringLiteral("apps")));
        // One application from the list is enough; which one may differ from account to account.
        QVERIFY2(std::any_of(apps.begin(), apps.end(),
                             [](const QJsonObject& app) { return preferredApps.contains(text(app, "slug")); }),
                 qPrintable(email));
        QVERIFY2(summary.value(QStringLiteral("active_apps")).toInt() > 0, qPrintable(email));
        QVERIFY2(summary.value(QStringLiteral("new_info")).toInt() > 0, qPrintable(email));
        QVERIFY2(!home.value(QStringLiteral("announcements")).toArray().isEmpty(), qPrintable(email));
        QVERIFY2(!academy.value(QStringLiteral("meetings")).toArray().isEmpty(), qPrintable(email));

        // The reply counts active requests by type, so they are added up: two of one type and one
        // of another make three.
        int active = 0;
        for (const QJsonObject& type : objects(home.value(QStringLiteral("active_by_type")))) {
            active += type.value(QStringLiteral("count")).toInt();
        }
        const bool approver = email == leader || email == hrd;
        // Compared for everyone, so accounts that do not approve must get an explicit false; a
        // missing member fails.
        QCOMPARE(summary.value(QStringLiteral("has_helpdesk_approval")), QJsonValue(approver));
        if (approver) {
            QVERIFY2(summary.value(QStringLiteral("need_action")).toInt() > 0, qPrintable(email));
            QVERIFY2(!home.value(QStringLiteral("need_action_requests")).toArray().isEmpty(), qPrintable(email));
        }
        // The trainer and the evaluator may have no active requests. The next condition is
        // narrower still, as it leaves out hrd as well.
        if (email == staff || email == leader || email == hrd || email == trainee) {
            QVERIFY2(active > 0, qPrintable(email));
        }
        if (email == staff || email == leader || email == trainee) {
            QVERIFY2(!home.value(QStringLiteral("recent_requests")).toArray().isEmpty(), qPrintable(email));
        }
        if (email == trainee) {
            QCOMPARE(capabilities.value(QStringLiteral("participant")), QJsonValue(true));
            // The account is fixed in this branch, so the message names the counter that was zero.
            for (const char* count : {"pending_quiz_count", "pending_practical_count", "today_session_count"}) {
                QVERIFY2(counts.value(QLatin1String(count)).toInt() > 0, count);
            }
            QVERIFY(!academy.value(QStringLiteral("tasks")).toArray().isEmpty());
            // The first entry has to be today's session, not merely some later one.
            const QJsonObject featured = objects(academy.value(QStringLiteral("upcoming_sessions"))).value(0);
            QCOMPARE(text(featured, "session_date"), hub.now().date().toString(Qt::ISODate));
        }
        if (email == trainer) {
            QCOMPARE(capabilities.value(QStringLiteral("trainer")), QJsonValue(true));
            // The trainer must not count as a participant too, and this has to be stated as false,
            // not left out.
            QCOMPARE(capabilities.value(QStringLiteral("participant")), QJsonValue(false));
            QVERIFY(counts.value(QStringLiteral("today_session_count")).toInt() > 0);
            QVERIFY(counts.value(QStringLiteral("trainer_upcoming_count")).toInt() > 0);
        }
        if (email == evaluator) {
            QCOMPARE(capabilities.value(QStringLiteral("evaluator")), QJsonValue(true));
        }
    }
}

// The kinds are gathered over all accounts, so each needs to turn up only once somewhere. Read and
// unread notices, in contrast, are required for every single account.
void TestHubDemo::notificationsOfEveryKind()
{
    DemoHub hub;
    QVERIFY(hub.start(HubClock::at(QDate(2026, 6, 15), QTime(21, 15))));
    QSet<QString> kinds;
    for (const QString& email : everyone) {
        QSet<QString> own;
        // Uses call() because "data" is a list in this reply, which data() would turn into an
        // empty object.
        for (const QJsonObject& notice :
             objects(hub.call(email, "GET", QStringLiteral("/notifications")).value(QStringLiteral("data")))) {
            const QString app = text(notice, "source_app");
            const QString type = text(notice, "source_type");
            const QJsonObject payload = notice.value(QStringLiteral("payload")).toObject();
            const QString message = text(notice, "message");
            QVERIFY(wibStamp(notice.value(QStringLiteral("created_at"))).isValid());
            own.insert(text(notice, "status"));
            kinds.insert(QStringLiteral("priority ") + text(notice, "priority"));
            // True only for an explicit null; a notice that lacks the member altogether does not
            // count.
            if (notice.value(QStringLiteral("source_app")).isNull()) {
                kinds.insert(QStringLiteral("no application"));
            }
            if (!text(notice, "action_url").isEmpty()) {
                kinds.insert(QStringLiteral("link behind"));
            }
            if (message.contains(QLatin1String("https://"))) {
                kinds.insert(QStringLiteral("https link"));
            }
            if (message.contains(QLatin1String("http://"))) {
                kinds.insert(QStringLiteral("http link"));
            }
            if (message.contains(QLatin1String("mailto:"))) {
                kinds.insert(QStringLiteral("other link"));
            }
            if (app == QLatin1String("helpdesk") && payload.value(QStringLiteral("id")).toInteger() > 0) {
                kinds.insert(QStringLiteral("helpdesk"));
            }
            if (app == QLatin1String("academy") && type.startsWith(QLatin1String("meeting_"))) {
                // The title and both times must be usable. A notice with a title and a start but
                // no end counts as a plain meeting message, whose details can only come from its
                // text.
                const bool filled = !text(payload, "meeting_title").isEmpty() &&
                                    wibStamp(payload.value(QStringLiteral("starts_at"))).isValid() &&
                                    wibStamp(payload.value(QStringLiteral("ends_at"))).isValid();
                kinds.insert(filled ? QStringLiteral("meeting with payload") : QStringLiteral("meeting message"));
            }
            if (app == QLatin1String("academy") &&
                (type == QLatin1String("training_enrollment") || type.startsWith(QLatin1String("session_")))) {
                // The batch id alone decides between the two training kinds, whatever else the
                // payload holds.
                kinds.insert(payload.contains(QStringLiteral("batch_id")) ? QStringLiteral("training with batch")
                                                                          : QStringLiteral("training message"));
            }
            if (app == QLatin1String("hub") && type == QLatin1String("management_info") &&
                payload.value(QStringLiteral("announcement_id")).toInteger() > 0) {
                kinds.insert(QStringLiteral("management information"));
            }
        }
        QVERIFY2(own.contains(QStringLiteral("read")) && own.contains(QStringLiteral("unread")), qPrintable(email));
    }
    // Each name must match the text inserted above letter for letter. The message on failure is
    // the kind that never turned up.
    for (const char* kind : {"priority normal", "priority high", "priority urgent", "no application", "link behind",
                             "https link", "http link", "other link", "helpdesk", "meeting with payload",
                             "meeting message", "training with batch", "training message", "management information"}) {
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    }
}

// Sorts the entries by which ends of their period are set and requires all three forms to occur.
void TestHubDemo::managementInformationHasEveryPeriod()
{
    DemoHub hub;
    QVERIFY(hub.start(HubClock::at(QDate(2026, 6, 15), QTime(6, 0))));
    QSet<QString> periods;
    QSet<QString> categories;
    for (const QJsonObject& info :
         objects(hub.call(staff, "GET", QStringLiteral("/management-infos")).value(QStringLiteral("data")))) {
        const QJsonValue starts = info.value(QStringLiteral("starts_at"));
        const QJsonValue ends = info.value(QStringLiteral("ends_at"));
        // An open end has to be sent as null. A missing member is undefined, not null, and fails
        // because it has no valid time stamp.
        QVERIFY(starts.isNull() || wibStamp(starts).isValid());
        QVERIFY(ends.isNull() || wibStamp(ends).isValid());
        periods.insert(starts.isNull() ? QStringLiteral("until")
                       : ends.isNull() ? QStringLiteral("from")
                                       : QStringLiteral("both"));
        // Lower case makes the comparison below independent of how the hub capitalises a category.
        categories.insert(text(info, "category").toLower());
    }
    QCOMPARE(periods, (QSet<QString>{QStringLiteral("both"), QStringLiteral("from"), QStringLiteral("until")}));
    QVERIFY(categories.contains(QStringLiteral("urgent")) && categories.contains(QStringLiteral("penting")));
}

// Tries a one-letter password and a longer one on the same login, each of which has to be turned
// down.
void TestHubDemo::classmatesCannotSignIn()
{
    DemoHub hub;
    QVERIFY(hub.start(HubClock::at(QDate(2026, 6, 15), QTime(10, 0))));
    for (const QString& password : {QStringLiteral("x"), QStringLiteral("Rahasia123")}) {
        // Goes through send() because the refusal is the expected result; call() would reduce it
        // to an empty object and lose the status.
        const auto [status, reply] =
            hub.send("POST", QStringLiteral("/login"), {},
                     {{QStringLiteral("login"), QStringLiteral("SRV0101")}, {QStringLiteral("password"), password}});
        QCOMPARE(status, 422);
    }
}

void TestHubDemo::requestsTellOneStory()
{
    DemoHub hub;
    QVERIFY(hub.start(HubClock::at(QDate(2027, 1, 5), QTime(7, 0))));
    const QString nik = text(hub.data(staff, QStringLiteral("/helpdesk/staff-profile")), "nik");
    QCOMPARE(nik, QStringLiteral("SRV0001"));
    QCOMPARE(text(hub.data(staff, QStringLiteral("/helpdesk/staff-profile")), "staff_no_induk"), nik);
    const QList<QJsonObject> own =
        objects(hub.call(staff, "GET", QStringLiteral("/helpdesk/my-requests")).value(QStringLiteral("data")));
    QVERIFY(own.size() >= 4);
    int logs = 0;
    for (const QJsonObject& request : own) {
        const QJsonObject detail = hub.data(
            staff, QStringLiteral("/helpdesk/requests/%1").arg(request.value(QStringLiteral("id")).toInteger()));
        const QString ticket = text(detail, "ticket_no");
        QCOMPARE(text(detail.value(QStringLiteral("employee_detail")).toObject(), "staff_no_induk"), nik);
        // A photo of a guarantee goes with a guarantee.
        const QJsonObject pit = detail.value(QStringLiteral("pit_detail")).toObject();
        for (const QJsonObject& attachment : objects(detail.value(QStringLiteral("attachments")))) {
            if (text(attachment, "file_name").contains(QLatin1String("jaminan"))) {
                QVERIFY2(!text(pit, "guarantee").isEmpty(), qPrintable(ticket));
            }
        }
        for (const QJsonObject& log : objects(detail.value(QStringLiteral("logs")))) {
            QVERIFY2(wibStamp(log.value(QStringLiteral("created_at"))).isValid(), qPrintable(ticket));
            ++logs;
        }
    }
    QVERIFY(logs > 0);
}

// Needs no display, but still creates the application object whose event handling the network
// calls rely on.
QTEST_GUILESS_MAIN(TestHubDemo)
#include "tst_hub_demo.moc"
