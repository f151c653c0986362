#include "notifications/notification_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace NotificationRecords;

using ItemText = std::function<QString(const NotificationItem&)>;
Q_DECLARE_METATYPE(ItemText)
using ToastText = std::function<QString(const NotificationRecords::DesktopToast&)>;
Q_DECLARE_METATYPE(ToastText)

namespace {

// Text that does not parse gives an empty object, so a broken row fails on default values and not
// on a parse error.
QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

NotificationItem item(const QByteArray& json)
{
    return NotificationItem::fromJson(object(json));
}

// Wraps a pointer to a text field as a function of the same type as a lambda. One table can then
// mix plain fields with computed texts, and a row picks what it checks by passing the function
// along.
ItemText field(QString NotificationItem::*member)
{
    return [member](const NotificationItem& item) { return item.*member; };
}

QStringList labels(const QList<LinkButton>& buttons)
{
    QStringList list;
    for (const LinkButton& button : buttons) {
        list.append(button.label);
    }
    return list;
}

} // namespace

// Runs with the computer at UTC+7 (Asia/Jakarta), as the examples assume.
class TestNotificationRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemTexts_data();
    void itemTexts();
    void sourceIcon_data();
    void sourceIcon();
    void unreadState_data();
    void unreadState();
    void priority_data();
    void priority();
    void badgesFollowTheReadState();
    void ids_data();
    void ids();
    void routes_data();
    void routes();
    void managementInfoRouteNeedsALoadedItem();
    void detailSheet();
    void detailSheetKeepsTheNotificationsLink_data();
    void detailSheetKeepsTheNotificationsLink();
    void search_data();
    void search();
    void meetingSheet_data();
    void meetingSheet();
    void trainingSheet_data();
    void trainingSheet();
    void linkButtons_data();
    void linkButtons();
    void managementInfo_data();
    void managementInfo();
    void listHeader_data();
    void listHeader();
    void listOfAReply_data();
    void listOfAReply();
    void filters();
    void unreadBadge();
    void markResults();
    void desktopToast_data();
    void desktopToast();
};

void TestNotificationRecords::itemTexts_data()
{
    QTest::addColumn<ItemText>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    const ItemText title = field(&NotificationItem::title);
    const ItemText pageTitle = field(&NotificationItem::pageTitle);
    const ItemText message = field(&NotificationItem::message);
    const ItemText time = field(&NotificationItem::time);
    const ItemText source = field(&NotificationItem::sourceLabel);
    const ItemText url = field(&NotificationItem::actionUrl);

    QTest::newRow("title") << title << QByteArray(R"({"title": "Slip gaji"})") << "Slip gaji";
    QTest::newRow("title of a meeting")
        << title << QByteArray(R"({"title": "X", "source_app": "academy", "source_type": "meeting_updated"})")
        << "Meeting Diperbarui";
    QTest::newRow("title missing") << title << QByteArray("{}") << "-";
    QTest::newRow("page title missing") << pageTitle << QByteArray("{}") << "Notifikasi";
    QTest::newRow("message missing") << message << QByteArray("{}") << "";
    QTest::newRow("time in local time") << time << QByteArray(R"({"created_at": "2025-03-05T07:00:00Z"})")
                                        << "05 Mar 2025, 14:00";
    QTest::newRow("time missing") << time << QByteArray("{}") << "-";
    QTest::newRow("source helpdesk") << source << QByteArray(R"({"source_app": "helpdesk"})") << "Helpdesk";
    QTest::newRow("source edocs") << source << QByteArray(R"({"source_app": "edocs"})") << "E-Docs";
    QTest::newRow("source e-docs") << source << QByteArray(R"({"source_app": "e-docs"})") << "E-Docs";
    QTest::newRow("source hrd") << source << QByteArray(R"({"source_app": "hrd"})") << "HRD";
    QTest::newRow("source academy") << source << QByteArray(R"({"source_app": "academy"})") << "Academy";
    QTest::newRow("source other") << source << QByteArray(R"({"source_app": "payroll"})") << "payroll";
    QTest::newRow("source case matters") << source << QByteArray(R"({"source_app": "HRD"})") << "HRD";
    QTest::newRow("source missing") << source << QByteArray(R"({"source_app": null})") << "System";
    QTest::newRow("link missing") << url << QByteArray("{}") << "";
}

void TestNotificationRecords::itemTexts()
{
    QFETCH(ItemText, text);
    QFETCH(QByteArray, json);
    QTEST(text(item(json)), "expected");
}

void TestNotificationRecords::sourceIcon_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Icon>("icon");
    QTest::newRow("helpdesk") << QByteArray(R"({"source_app": "helpdesk"})") << Icon::supportAgent;
    QTest::newRow("e-docs") << QByteArray(R"({"source_app": "e-docs"})") << Icon::document;
    QTest::newRow("hrd") << QByteArray(R"({"source_app": "hrd"})") << Icon::groups;
    QTest::newRow("academy") << QByteArray(R"({"source_app": "academy"})") << Icon::calendar;
    // The source is compared exactly: "Helpdesk" with a capital gets the bell, the same icon as a
    // missing source.
    QTest::newRow("other") << QByteArray(R"({"source_app": "Helpdesk"})") << Icon::bell;
    QTest::newRow("missing") << QByteArray("{}") << Icon::bell;
}

void TestNotificationRecords::sourceIcon()
{
    QFETCH(QByteArray, json);
    QTEST(item(json).sourceIcon, "icon");
}

void TestNotificationRecords::unreadState_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<bool>("sendsReadMark");
    // The two flags answer different questions. A true is_unread wins over the status "read" and
    // also asks for a read mark to be sent; the status "unread" alone shows the item as unread but
    // sends nothing.
    QTest::newRow("hub says unread") << QByteArray(R"({"is_unread": true, "status": "read"})") << true << true;
    QTest::newRow("status alone") << QByteArray(R"({"status": "unread"})") << true << false;
    // The text "true" is not a JSON boolean and does not count as one. With no status beside it,
    // the item is read.
    QTest::newRow("flag as text") << QByteArray(R"({"is_unread": "true"})") << false << false;
    QTest::newRow("read") << QByteArray(R"({"is_unread": false, "status": "read"})") << false << false;
}

void TestNotificationRecords::unreadState()
{
    QFETCH(QByteArray, json);
    const NotificationItem notification = item(json);
    QTEST(notification.unread, "unread");
    QTEST(notification.sendsReadMark, "sendsReadMark");
}

void TestNotificationRecords::priority_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Tone>("iconTone");
    QTest::addColumn<Badge>("badge");
    QTest::newRow("urgent") << QByteArray(R"({"priority": "urgent"})") << Tone::danger << Badge{"Urgent", Tone::danger};
    // The priority is compared exactly as well, so "Urgent" with a capital is treated like a
    // missing one and gets the "Normal" badge.
    QTest::newRow("capital first letter")
        << QByteArray(R"({"priority": "Urgent"})") << Tone::info << Badge{"Normal", Tone::success};
    QTest::newRow("missing") << QByteArray("{}") << Tone::info << Badge{"Normal", Tone::success};
}

void TestNotificationRecords::priority()
{
    QFETCH(QByteArray, json);
    const NotificationItem notification = item(json);
    QTEST(notification.iconTone, "iconTone");
    // The priority badge is the second one, after the source. Changing the order in badges()
    // breaks this index.
    QTEST(notification.badges().at(1), "badge");
}

void TestNotificationRecords::badgesFollowTheReadState()
{
    NotificationItem notification = item(R"({"id": 4, "is_unread": true, "source_app": "hrd"})");
    QCOMPARE(notification.badges(),
             (QList<Badge>{{"HRD", Tone::info}, {"Normal", Tone::success}, {"Belum dibaca", Tone::warning}}));
    // Marking as read must clear both flags; with sendsReadMark left on, the item would still ask
    // for a mark. The badges are fetched again afterwards, and the third one, "Belum dibaca", has
    // to be gone.
    notification.markRead();
    QVERIFY(!notification.unread);
    QVERIFY(!notification.sendsReadMark);
    QCOMPARE(notification.badges().size(), 2);
}

void TestNotificationRecords::ids_data()
{
    QTest::addColumn<QByteArray>("json");
    // The rows spell out std::optional<qint64>, also for an empty one, because the value must have
    // the column's exact type. An id that cannot be read is empty and not 0, so it cannot be taken
    // for a real number.
    QTest::addColumn<std::optional<qint64>>("id");
    QTest::addColumn<std::optional<qint64>>("requestId");
    QTest::newRow("number") << QByteArray(R"({"id": 12})") << std::optional<qint64>(12) << std::optional<qint64>();
    QTest::newRow("digits") << QByteArray(R"({"id": "12"})") << std::optional<qint64>(12) << std::optional<qint64>();
    QTest::newRow("word") << QByteArray(R"({"id": "dua"})") << std::optional<qint64>() << std::optional<qint64>();
    // The id in the payload comes before source_id, so 7 wins over 9. The rows below fall back to
    // source_id when the payload has no id, or has one that is not a number, such as "x".
    QTest::newRow("request in payload") << QByteArray(R"({"payload": {"id": 7}, "source_id": 9})")
                                        << std::optional<qint64>() << std::optional<qint64>(7);
    QTest::newRow("request from source id")
        << QByteArray(R"({"payload": {}, "source_id": "42"})") << std::optional<qint64>() << std::optional<qint64>(42);
    QTest::newRow("payload id unreadable") << QByteArray(R"({"payload": {"id": "x"}, "source_id": 5})")
                                           << std::optional<qint64>() << std::optional<qint64>(5);
}

void TestNotificationRecords::ids()
{
    QFETCH(QByteArray, json);
    const NotificationItem notification = item(json);
    QTEST(notification.id, "id");
    // The request id is filled here without any source_app. Whether the item belongs to the
    // helpdesk is decided later, when the route is chosen.
    QTEST(notification.helpdeskRequestId, "requestId");
}

void TestNotificationRecords::routes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<NotificationRoute::Target>("target");
    using Target = NotificationRoute::Target;
    // The announcement id is the text "3", and one of the loaded infos has the id "3", so the info
    // itself can be opened. With 8 in the next row nothing matches, and as there is no link
    // either, the plain sheet is left.
    QTest::newRow("loaded management info")
        << QByteArray(R"({"source_app": "hub", "source_type": "management_info", "payload": {"announcement_id": "3"}})")
        << Target::managementInfo;
    QTest::newRow("management info not loaded")
        << QByteArray(R"({"source_app": "hub", "source_type": "management_info", "payload": {"announcement_id": 8}})")
        << Target::detailSheet;
    QTest::newRow("helpdesk request") << QByteArray(R"({"source_app": "helpdesk", "source_id": "42"})")
                                      << Target::requestDetail;
    // A helpdesk item without a request id opens the detail sheet even though it has a link. The
    // link is not lost, because the sheet offers it as a button.
    QTest::newRow("helpdesk without id never links")
        << QByteArray(R"({"source_app": "helpdesk", "action_url": "https://x.test"})") << Target::detailSheet;
    // The number 42 would do as a request id, but the source is not the helpdesk, so it must not
    // open a request.
    QTest::newRow("request id from another source")
        << QByteArray(R"({"source_app": "hrd", "source_id": 42})") << Target::detailSheet;
    QTest::newRow("meeting") << QByteArray(R"({"source_app": "academy", "source_type": "meeting_created"})")
                             << Target::meetingSheet;
    // The meeting kind is decided before the link, so a meeting with an action_url still gets its
    // own sheet and not the web page.
    QTest::newRow("meeting with link")
        << QByteArray(R"({"source_app": "academy", "source_type": "meeting_created", "action_url": "https://x.test"})")
        << Target::meetingSheet;
    QTest::newRow("training") << QByteArray(R"({"source_app": "academy", "source_type": "session_reminder_h1"})")
                              << Target::trainingSheet;
    QTest::newRow("link") << QByteArray(R"({"source_app": "hrd", "action_url": "https://x.test"})") << Target::webPage;
    // An academy item whose type is neither meeting nor training has no sheet of its own, and
    // without a link the plain one remains.
    QTest::newRow("plain") << QByteArray(R"({"source_app": "academy", "source_type": "quiz"})") << Target::detailSheet;
}

void TestNotificationRecords::routes()
{
    QFETCH(QByteArray, json);
    // Every row sees the same two loaded infos, one with a number as its id and one with digits as
    // text.
    const QList<ManagementInfoItem> infos =
        managementInfoItems({object(R"({"id": 2})"), object(R"({"id": "3", "title": "Libur"})")});
    QTEST(routeOf(item(json), infos).target, "target");
}

void TestNotificationRecords::managementInfoRouteNeedsALoadedItem()
{
    const NotificationItem notification =
        item(R"({"source_app": "hub", "source_type": "management_info", "title": "Info",
                 "payload": {"announcement_id": 3}, "action_url": "https://x.test/info"})");
    // The route carries the matched info itself, here the one titled "A", so the page can open it
    // without a second lookup.
    const NotificationRoute loaded = routeOf(notification, managementInfoItems({object(R"({"id": 3, "title": "A"})")}));
    QCOMPARE(loaded.info.title, QStringLiteral("A"));

    // The same notification with no infos loaded falls through to its link. The route then has to
    // carry both the title and the address for the web page.
    const NotificationRoute web = routeOf(notification, {});
    QCOMPARE(web.target, NotificationRoute::Target::webPage);
    QCOMPARE(web.title, QStringLiteral("Info"));
    QCOMPARE(web.url, QStringLiteral("https://x.test/info"));

    QCOMPARE(routeOf(item(R"({"source_app": "helpdesk", "payload": {"id": 12}})"), {}).requestId, 12);
}

void TestNotificationRecords::detailSheet()
{
    const NotificationItem notification =
        item(R"({"source_app": "hrd", "message": "Lihat https://a.test/x.", "source_type": "memo"})");
    // sheet() returns a variant. It is kept in a local because get_if gives a pointer into it,
    // which must stay valid for the checks below. The pointer is null when the variant holds
    // another kind of sheet, so QVERIFY has to come before its first use.
    const auto sheets = notification.sheet();
    const auto* sheet = std::get_if<DetailSheet>(&sheets);
    QVERIFY(sheet);
    QCOMPARE(sheet->title, QStringLiteral("-"));
    // The full stop after the address is cut, and a single link gets a label without a number.
    QCOMPARE(sheet->links, (QList<LinkButton>{{"Buka tautan", "https://a.test/x"}}));
    // The rows show the raw values: "hrd" and not the label "HRD", and "-" for a missing priority
    // where the badge would say "Normal".
    QCOMPARE(sheet->meta, (QList<MetaRow>{{"Source", "hrd"}, {"Type", "memo"}, {"Priority", "-"}}));
}

void TestNotificationRecords::detailSheetKeepsTheNotificationsLink_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("urls");
    // The links in the message come first, and the notification's own link follows them.
    QTest::newRow("own link after the message's")
        << QByteArray(
               R"({"source_app": "helpdesk", "message": "Lihat https://a.test/x", "action_url": "https://b.test"})")
        << QStringList{"https://a.test/x", "https://b.test"};
    // The address in the message ends in a full stop, which is cut before the comparison, so both
    // links are equal and one button is left.
    QTest::newRow("the same link once")
        << QByteArray(
               R"({"source_app": "helpdesk", "message": "Lihat https://a.test/x.", "action_url": "https://a.test/x"})")
        << QStringList{"https://a.test/x"};
    // The j in the raw string's delimiter is needed: the JSON contains a closing bracket followed
    // by a quote, which would end a plain raw string too early. Neither ftp nor javascript may
    // become a button, whether the address is in the message or in action_url.
    QTest::newRow("no web link, no button")
        << QByteArray(
               R"j({"source_app": "helpdesk", "message": "ftp://a.test/x", "action_url": "javascript:alert(1)"})j")
        << QStringList{};
}

void TestNotificationRecords::detailSheetKeepsTheNotificationsLink()
{
    QFETCH(QByteArray, json);
    const NotificationItem notification = item(json);
    const auto sheets = notification.sheet();
    const auto* sheet = std::get_if<DetailSheet>(&sheets);
    QVERIFY(sheet);
    QStringList urls;
    for (const LinkButton& link : sheet->links) {
        urls.append(link.url);
    }
    QTEST(urls, "urls");
}

void TestNotificationRecords::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("nothing typed") << "" << true;
    // The typed text is trimmed and compared without regard to case, so "  PENGAJUAN " finds
    // "Pengajuan".
    QTest::newRow("part of the title, other case") << "  PENGAJUAN " << true;
    QTest::newRow("part of the message") << "gudang" << true;
    // The title ends in "Disetujui" and the message starts with "Stok". Title and message are
    // searched separately, so a text that spans both must not match.
    QTest::newRow("across title and message") << "disetujui stok" << false;
    QTest::newRow("elsewhere") << "hrd" << false;
}

void TestNotificationRecords::search()
{
    QFETCH(QString, typed);
    const NotificationItem notification =
        item(R"({"title": "Pengajuan Disetujui", "message": "Stok Gudang siap.", "source_app": "helpdesk"})");
    // The typed text goes through searchQuery first; matches() expects the prepared form and not
    // the raw input.
    QTEST(notification.matches(searchQuery(typed)), "matches");
}

void TestNotificationRecords::meetingSheet_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Tone>("accent");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("status");
    // A cancellation is the case that changes the accent to danger; the invitation below keeps
    // info.
    QTest::newRow("cancelled") << QByteArray(R"({"source_app": "academy", "source_type": "meeting_cancelled"})")
                               << Tone::danger << "Meeting Dibatalkan"
                               << "DIBATALKAN";
    QTest::newRow("created") << QByteArray(R"({"source_app": "academy", "source_type": "meeting_created"})")
                             << Tone::info << "Undangan Meeting"
                             << "UNDANGAN BARU";
}

void TestNotificationRecords::meetingSheet()
{
    QFETCH(QByteArray, json);
    const NotificationItem notification = item(json);
    // The kind is checked apart from the sheet, so a failure tells whether the item was sorted
    // wrongly or its sheet was built wrongly.
    QCOMPARE(notification.kind, NotificationKind::meeting);
    const auto sheets = notification.sheet();
    const auto* sheet = std::get_if<MeetingSheet>(&sheets);
    QVERIFY(sheet);
    QTEST(sheet->accent, "accent");
    QTEST(sheet->heading, "heading");
    QTEST(sheet->statusLabel, "status");
    QCOMPARE(sheet->meetingName, QStringLiteral("Meeting"));
    // The rows for date, time and place stay, with "-" as their value, when the notification says
    // nothing about them. Notes are different: they are empty.
    QCOMPARE(sheet->rows,
             (QList<DetailRow>{
                 {Icon::calendar, "Tanggal", "-"}, {Icon::clock, "Waktu", "-"}, {Icon::place, "Lokasi", "-"}}));
    QCOMPARE(sheet->notes, QString());
    QCOMPARE(sheet->receivedLine, QStringLiteral("Notifikasi diterima -"));
}

void TestNotificationRecords::trainingSheet_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<std::optional<qint64>>("batchId");
    QTest::addColumn<QStringList>("rows");
    const QStringList withoutTrainer{"Pertemuan", "Tanggal", "Waktu", "Lokasi"};
    // The batch id is sent as digits in a text and must arrive as the number 5. The trainer row
    // comes last, after the four fixed ones.
    QTest::newRow("batch and trainers") << QByteArray(R"({"batch_id": "5", "trainer_names": ["Rina"]})")
                                        << std::optional<qint64>(5) << (withoutTrainer + QStringList{"Trainer"});
    // An empty list of trainers leaves the whole row out instead of showing "-", and a missing
    // batch id stays empty.
    QTest::newRow("empty trainer list") << QByteArray(R"({"trainer_names": []})") << std::optional<qint64>()
                                        << withoutTrainer;
}

void TestNotificationRecords::trainingSheet()
{
    QFETCH(QByteArray, payload);
    // The row's payload is joined in without quotes, so it becomes a nested object, and the final
    // bracket closes the outer one. A payload that is not valid JSON empties the whole item, and
    // the test then stops at QVERIFY(sheet).
    const NotificationItem notification =
        item(R"({"source_app": "academy", "source_type": "training_enrollment", "created_at": "2025-03-05 14:07",
                 "payload": )" +
             payload + '}');
    const auto sheets = notification.sheet();
    const auto* sheet = std::get_if<TrainingSheet>(&sheets);
    QVERIFY(sheet);
    QTEST(sheet->batchId, "batchId");
    QStringList rows;
    for (const DetailRow& row : sheet->rows) {
        rows.append(row.label);
    }
    QTEST(rows, "rows");
    QCOMPARE(sheet->heading, QStringLiteral("Notifikasi Academy"));
    QCOMPARE(sheet->statusLabel, QStringLiteral("PENDAFTARAN BARU"));
    // The payload holds no session number, so the first row, "Pertemuan", shows the text for an
    // enrolment.
    QCOMPARE(sheet->rows.first().value, QStringLiteral("Pertemuan pertama"));
    // created_at has no zone and is read as local time, so 14:07 stays 14:07 here.
    QCOMPARE(sheet->receivedLine, QStringLiteral("Notifikasi diterima 05 Mar 2025, 14:07"));
}

void TestNotificationRecords::linkButtons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("none") << "Tidak ada tautan" << QStringList();
    QTest::newRow("one") << "Buka https://a.test sekarang" << QStringList{"Buka tautan"};
    // The second address loses its full stop and equals the first. One link remains, so its label
    // has no number.
    QTest::newRow("the same twice") << "https://a.test dan https://a.test." << QStringList{"Buka tautan"};
    // Numbers are added when there is more than one link, counting from 1 in the order of the
    // text.
    QTest::newRow("two") << "https://a.test lalu http://b.test" << QStringList{"Buka tautan 1", "Buka tautan 2"};
}

void TestNotificationRecords::linkButtons()
{
    QFETCH(QString, text);
    // The namespace has to be named, because inside the class linkButtons means the test slot and
    // hides the function under test.
    QTEST(labels(NotificationRecords::linkButtons(text)), "labels");
}

void TestNotificationRecords::managementInfo_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("category");
    QTest::addColumn<Tone>("tone");
    QTest::newRow("missing") << QByteArray("{}") << "Info" << Tone::info;
    // The tone is chosen without regard to case, while the category keeps its spelling: "URGENT"
    // stays in capitals and still gets danger.
    QTest::newRow("urgent in capitals") << QByteArray(R"({"category": "URGENT"})") << "URGENT" << Tone::danger;
    QTest::newRow("penting") << QByteArray(R"({"category": "Penting"})") << "Penting" << Tone::warning;
    // A category without a tone of its own is shown by name in the info tone, the same as a
    // missing one.
    QTest::newRow("other") << QByteArray(R"({"category": "Promo"})") << "Promo" << Tone::info;
}

void TestNotificationRecords::managementInfo()
{
    QFETCH(QByteArray, json);
    const ManagementInfoItem info = ManagementInfoItem::fromJson(object(json));
    QTEST(info.category, "category");
    QTEST(info.categoryTone, "tone");
}

void TestNotificationRecords::listHeader_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("canMarkAll");
    // Two entries have is_unread set and one has the status "unread", which makes three. The empty
    // object and the "read" entry do not count.
    QTest::newRow("three of five unread")
        << QByteArray(R"([{"is_unread": true}, {"status": "unread"}, {"is_unread": true}, {}, {"status": "read"}])")
        << "3 notifikasi belum dibaca" << true;
    // With nothing unread the header shows a general line instead of a zero, and marking all is
    // not offered.
    QTest::newRow("none unread") << QByteArray(R"([{"status": "read"}])") << "Approval, pengajuan, dan info penting"
                                 << false;
}

void TestNotificationRecords::listHeader()
{
    QFETCH(QByteArray, data);
    // The rows hold the bare array, so it is wrapped under "data", where fromReply looks for the
    // items.
    const QJsonObject reply{{"data", QJsonDocument::fromJson(data).array()}};
    const NotificationList list = NotificationList::fromReply(reply, StatusFilter::all);
    QTEST(list.headerLine(), "header");
    QTEST(list.canMarkAll(), "canMarkAll");
}

void TestNotificationRecords::listOfAReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("items");
    // Entries that are no objects, here 2 and "x", are skipped and the rest of the list is kept,
    // so two of the four remain.
    QTest::newRow("objects only") << QByteArray(R"({"data": [{"id": 1}, 2, "x", {"id": 3}]})") << 2;
    // When "data" is an object instead of an array it is not taken for a single item; the list is
    // simply empty, as it is without "data".
    QTest::newRow("data an object") << QByteArray(R"({"data": {"id": 1}})") << 0;
    QTest::newRow("no data") << QByteArray("{}") << 0;
}

void TestNotificationRecords::listOfAReply()
{
    QFETCH(QByteArray, reply);
    // size() has Qt's own size type, while the column holds int. QTEST needs both to be the same
    // type, hence the cast.
    QTEST(int(NotificationList::fromReply(object(reply), StatusFilter::unread).items.size()), "items");
}

void TestNotificationRecords::filters()
{
    QCOMPARE(statusQuery(StatusFilter::unread), QStringLiteral("unread"));
    QCOMPARE(statusQuery(StatusFilter::all), QString());
    // The order of the tabs counts: the unread tab comes first and the one for everything last.
    QCOMPARE(filterTabs().first().label, QStringLiteral("Belum Dibaca"));
    QCOMPARE(filterTabs().last().label, QStringLiteral("Semua"));
    NotificationList list;
    // The text for an empty list depends on the filter, so that having no new notifications is not
    // confused with having none at all.
    list.filter = StatusFilter::unread;
    QCOMPARE(list.emptyText(), QStringLiteral("Tidak ada notifikasi baru."));
    list.filter = StatusFilter::all;
    QCOMPARE(list.emptyText(), QStringLiteral("Belum ada notifikasi."));
}

void TestNotificationRecords::unreadBadge()
{
    QCOMPARE(UnreadCount::of(0).badgeText, QString());
    // The cap shortens the text alone: 150 shows "99+", while count keeps the full number. For 0
    // the text is empty, so there is nothing to draw.
    QCOMPARE(UnreadCount::of(150).badgeText, QStringLiteral("99+"));
    QCOMPARE(UnreadCount::of(150).count, 150);
}

void TestNotificationRecords::markResults()
{
    QCOMPARE(allMarkedRead().message, QStringLiteral("Semua notifikasi sudah ditandai dibaca."));
    QCOMPARE(allMarkedRead().tone, Tone::success);
    // Marking a single notification gives no message, in contrast to marking all, so a caller
    // should show something only when the message is not empty.
    QVERIFY(oneMarkedRead().message.isEmpty());
}

void TestNotificationRecords::desktopToast_data()
{
    QTest::addColumn<ToastText>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    const ToastText key = [](const DesktopToast& toast) { return toast.key.value_or(QStringLiteral("<none>")); };
    const ToastText title = [](const DesktopToast& toast) { return toast.title; };
    const ToastText body = [](const DesktopToast& toast) { return toast.body; };
    const ToastText link = [](const DesktopToast& toast) { return toast.link; };
    const ToastText card = [](const DesktopToast& toast) { return toast.card.title; };

    QTest::newRow("key of a number") << key << QByteArray(R"({"id": 101})") << "101";
    QTest::newRow("key of digits") << key << QByteArray(R"({"id": "101"})") << "101";
    QTest::newRow("key missing") << key << QByteArray("{}") << "<none>";
    QTest::newRow("title trimmed") << title << QByteArray(R"({"title": "  Rapat  "})") << "Rapat";
    QTest::newRow("title missing") << title << QByteArray("{}") << "Sarvento Access";
    QTest::newRow("title blank") << title << QByteArray(R"({"title": "  "})") << "Sarvento Access";
    QTest::newRow("title of a meeting is the hub's")
        << title << QByteArray(R"({"title": "X", "source_app": "academy", "source_type": "meeting_updated"})") << "X";
    QTest::newRow("card of a meeting is the centre's")
        << card << QByteArray(R"({"title": "X", "source_app": "academy", "source_type": "meeting_updated"})")
        << "Meeting Diperbarui";
    QTest::newRow("body of the message") << body << QByteArray(R"({"message": " Pesan ", "body": "Isi"})") << "Pesan";
    QTest::newRow("body of an empty message") << body << QByteArray(R"({"message": "", "body": "Isi"})") << "";
    QTest::newRow("body without a message") << body << QByteArray(R"({"body": " Isi "})") << "Isi";
    QTest::newRow("body of a null message") << body << QByteArray(R"({"message": null, "body": "Isi"})") << "Isi";
    QTest::newRow("body missing") << body << QByteArray("{}") << "";
    QTest::newRow("link trimmed") << link << QByteArray(R"({"action_url": " https://a.id/ "})") << "https://a.id/";
    QTest::newRow("link missing") << link << QByteArray("{}") << "";
}

void TestNotificationRecords::desktopToast()
{
    QFETCH(ToastText, text);
    QFETCH(QByteArray, json);
    QTEST(text(DesktopToast::fromFeedItem(object(json))), "expected");
}

// None of these records needs a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestNotificationRecords)
#include "tst_notification_records.moc"
