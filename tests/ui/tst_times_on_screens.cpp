/*
 * Checks that two screens print a hub time in WIB, whatever zone the computer is in: the meeting
 * sheet opened from a notification and the detail of a helpdesk request. Each test signs in,
 * fetches the hub's JSON itself, converts the stamp with inWib and compares the resulting text
 * with what the widgets show. The hub is started once for both tests, while each test gets a
 * window harness of its own.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "iso_date_time.h"
#include "kit/loadable_page.h"
#include "notifications/notification_records.h"
#include "screen_harness.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/meeting_detail_row.h"
#include "screens/notifications/meeting_notification_view.h"
#include "screens/notifications/notification_card_model.h"
#include "screens/requests/request_detail_screen.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

using Role = ScreenHarness::Role;

namespace {

// The hub's moment as WIB reads it, worked out apart from the program's readers.
QDateTime inWib(const QString& stamp)
{
    // A stamp with Z or an offset names one instant, so only the wall time changes: 18:30Z becomes
    // 01:30 on the next day. A stamp without either would be read as the computer's local time and
    // give a result that depends on its zone. Malformed text gives an invalid QDateTime.
    return QDateTime::fromString(stamp, Qt::ISODate).toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Jakarta")));
}

// The month goes through monthAbbreviation because an MMM in the format would give Qt's own month
// names. The day keeps two digits, so the fifth starts with "05 ".
QString dayMonthYear(const QDateTime& at)
{
    return at.toString(QStringLiteral("dd ")) + monthAbbreviation(at.date().month()) +
           at.toString(QStringLiteral(" yyyy"));
}

QStringList labelTexts(const QWidget* root)
{
    QStringList texts;
    // findChildren goes through the whole tree below root, so labels inside nested widgets count
    // too, hidden ones included.
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

} // namespace

// A time on screen is WIB on a computer in any zone: CTest runs this with the computer at UTC+7
// (Asia/Jakarta), at UTC and at UTC+8 (Asia/Makassar).
class TestTimesOnScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void meetingSheetReadsLikeItsMessage();
    void requestDateIsWib();

private:
    std::unique_ptr<ScreenHarness> m_harness;
};

void TestTimesOnScreens::initTestCase()
{
    // When this fails, Qt Test skips the test functions instead of running them without a hub.
    QVERIFY(ScreenHarness::startHub());
}

void TestTimesOnScreens::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

void TestTimesOnScreens::cleanup()
{
    m_harness.reset();
}

void TestTimesOnScreens::meetingSheetReadsLikeItsMessage()
{
    StaffMainShell* shell = m_harness->signIn(Role::Staff);
    QVERIFY(shell);
    shell->selectTab(ShellTab::Info);
    auto* centre = qobject_cast<AnnouncementsScreen*>(shell->page(ShellTab::Info));
    QVERIFY(centre && ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));
    // The notification picked from the hub's answer below needs a row in the model, so the filter
    // is widened to all before any row is looked up.
    centre->setStatusFilter(NotificationRecords::StatusFilter::all);
    QVERIFY(ScreenHarness::waitFor(centre->page(), LoadablePage::State::Ready));

    // Without this count, a hub with no suitable meeting would let the loop skip everything and
    // the test pass unchecked.
    int checked = 0;
    for (const QJsonValue& value : runSync(ApiService::notifications(QString())).value(u"data").toArray()) {
        const QJsonObject notification = value.toObject();
        const QJsonObject payload = notification.value(u"payload").toObject();
        if (notification.value(u"source_type").toString() != QLatin1String("meeting_created") ||
            payload.value(u"starts_at").toString().isEmpty()) {
            continue;
        }
        const QDateTime start = inWib(payload.value(u"starts_at").toString());
        const QDateTime end = inWib(payload.value(u"ends_at").toString());
        const int row = centre->model()->rowOf(notification.value(u"id").toInteger());
        QVERIFY(row >= 0);
        centre->openNotification(centre->model()->index(row, 0));
        // The cast gives null both for no sheet and for a sheet of another kind, so this keeps
        // trying until the meeting's sheet is up.
        QTRY_VERIFY(qobject_cast<MeetingNotificationView*>(centre->openSheet()));
        QStringList rows;
        for (const MeetingDetailRow* line : centre->openSheet()->findChildren<MeetingDetailRow*>()) {
            rows.append(line->label() + QStringLiteral(": ") + line->value());
        }
        const QString date = dayMonthYear(start);
        // A meeting from 08:00Z to 09:30Z gives "15:00 - 16:30". An invalid end would leave
        // nothing after the dash.
        const QString time = start.toString(QStringLiteral("HH:mm - ")) + end.toString(QStringLiteral("HH:mm"));
        QVERIFY2(rows.contains("Tanggal: " + date), qPrintable(rows.join(u'|')));
        QVERIFY2(rows.contains("Waktu: " + time), qPrintable(rows.join(u'|')));
        // The hub's own text says the same.
        const QString message = notification.value(u"message").toString();
        QVERIFY2(message.contains(date + QStringLiteral(", ") + time), qPrintable(message));
        ++checked;
        break;
    }
    QVERIFY(checked > 0);
}

void TestTimesOnScreens::requestDateIsWib()
{
    QVERIFY(m_harness->signIn(Role::Staff));
    const QList<QJsonObject> own = runSync(ApiService::myHelpdeskRequests(QStringLiteral("all")));
    QVERIFY(!own.isEmpty());
    const qint64 id = own.first().value(u"id").toInteger();
    const QJsonObject hub = runSync(ApiService::helpdeskRequestDetail(id)).value(u"data").toObject();
    const QDateTime submitted = inWib(hub.value(u"submitted_at").toString());
    // An invalid time would format to empty pieces and make the comparison below meaningless.
    QVERIFY(submitted.isValid());
    auto* detail = m_harness->push(new RequestDetailScreen(id));
    QVERIFY(ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready));
    const QString expected = dayMonthYear(submitted) + submitted.toString(QStringLiteral(" HH:mm"));
    // The list is searched for a whole label text, so date and time must stand together in one
    // label with nothing around them.
    QVERIFY2(labelTexts(detail).contains(expected), qPrintable(expected + " in " + labelTexts(detail).join(u'|')));
}

QTEST_MAIN(TestTimesOnScreens)
#include "tst_times_on_screens.moc"
