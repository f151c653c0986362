/*
 * Checks how the JSON of requests becomes the texts, sections and buttons that a user sees. The
 * tests feed small JSON texts to the builders of cards, academy activity and request details, and
 * compare the result as plain text, so that a row of a table reads like the screen. The builders
 * have to cope with members that are missing, null or of the wrong type: they fall back to another
 * member, a dash or nothing, and the rows fix which of these applies where. Later tests do the
 * same for whole replies, where these records are taken out of "data". Dates are expected in WIB,
 * seven hours ahead of UTC, and labels are Indonesian.
 */
#include "requests/request_records.h"
#include "requests/request_replies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace RequestRecords;

// Makes Tone known to Qt's meta types, so that it can be a column of a test table.
Q_DECLARE_METATYPE(Tone)

namespace {

// Text that cannot be parsed, or that holds no object, gives an empty object and no error. A
// typing mistake in a test's JSON therefore shows up as missing values.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The rows of the section with the title, as "label=value" lines; empty when there is none.
QStringList rowsOf(const RequestDetail& detail, const QString& title)
{
    // The first section with the title is used; a later one with the same title would go
    // unnoticed.
    for (const DetailSection& section : detail.sections) {
        if (section.title == title) {
            QStringList rows;
            for (const InfoItem& row : section.rows) {
                rows.append(row.label + u'=' + row.value);
            }
            return rows;
        }
    }
    return {};
}

QString valueOf(const QList<InfoItem>& rows, const QString& label)
{
    for (const InfoItem& row : rows) {
        if (row.label == label) {
            return row.value;
        }
    }
    return QStringLiteral("<none>");
}

// The titles in the order of the sections, so comparing the list also checks that order.
QStringList titles(const RequestDetail& detail)
{
    QStringList titles;
    for (const DetailSection& section : detail.sections) {
        titles.append(section.title);
    }
    return titles;
}

} // namespace

class TestRequestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filtersInOrder();
    void requestCard_data();
    void requestCard();
    void academyActivity_data();
    void academyActivity();
    void summaryRows_data();
    void summaryRows();
    void sectionsPerType_data();
    void sectionsPerType();
    void pitSection_data();
    void pitSection();
    void kasbonSection();
    void attachmentsAndHistory();
    void buttons_data();
    void buttons();
    void approvalForm_data();
    void approvalForm();
    void choicesAsText();
    void waitingFromDashboard_data();
    void waitingFromDashboard();
    void ownRequestsAndAcademy();
    void detailReply_data();
    void detailReply();
    void decisionReply_data();
    void decisionReply();
};

void TestRequestRecords::filtersInOrder()
{
    QStringList shown;
    for (const StatusFilter& filter : statusFilters()) {
        shown.append(filter.key + u'=' + filter.label);
    }
    // Keys and labels are compared as one list, so the order of the filters counts too.
    QCOMPARE(shown, (QStringList{"all=Semua", "active=Aktif", "done=Selesai", "rejected=Ditolak"}));
}

// The texts are title, ticket, status and branch, in this order. A missing title or status becomes
// "-", while a missing ticket or branch stays empty.
void TestRequestRecords::requestCard_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<bool>("needsAction");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Tone>("tone");

    QTest::newRow("complete") << QByteArray(R"({"id":7,"type_label":"PIT","ticket_no":"PIT-1","status":"done",
        "status_label":"Selesai","branch_name":"Bandung"})")
                              << false << "7" << QStringList{"PIT", "PIT-1", "Selesai", "Bandung"} << Tone::success;
    // Without a label the status key itself is shown, and the tone comes from the key. An id given
    // as text is accepted.
    QTest::newRow("status without label") << QByteArray(R"({"id":"8","status":"done"})") << false << "8"
                                          << QStringList{"-", "", "done", ""} << Tone::success;
    // Without a status the tone is amber, the same as for a request still under way.
    QTest::newRow("nothing") << QByteArray("{}") << false << "none" << QStringList{"-", "", "-", ""} << Tone::warning;
    QTest::newRow("rejected") << QByteArray(R"({"id":1,"status":"rejected"})") << false << "1"
                              << QStringList{"-", "", "rejected", ""} << Tone::danger;
    // Waiting for the user outweighs the status: the same item is red in the row above and amber
    // here.
    QTest::newRow("waiting for me, even rejected") << QByteArray(R"({"id":1,"status":"rejected"})") << true << "1"
                                                   << QStringList{"-", "", "rejected", ""} << Tone::warning;
    // Text for an id is trimmed and may be hexadecimal: " 0x10 " gives 16. Numbers and booleans in
    // text members are written out.
    QTest::newRow("numbers as text") << QByteArray(R"({"id":" 0x10 ","type_label":12,"ticket_no":true})") << false
                                     << "16" << QStringList{"12", "true", "-", ""} << Tone::warning;
    // "12.5" is no whole number, so the card has no id, but its other texts are still shown.
    QTest::newRow("id with decimals cannot open") << QByteArray(R"({"id":"12.5","type_label":"PIT"})") << false
                                                  << "none" << QStringList{"PIT", "", "-", ""} << Tone::warning;
    // Tags are passed on letter by letter; the record neither removes nor escapes them.
    QTest::newRow("markup stays text") << QByteArray(R"({"id":2,"type_label":"<b>PIT</b>","branch_name":"<i>x</i>"})")
                                       << false << "2" << QStringList{"<b>PIT</b>", "", "-", "<i>x</i>"}
                                       << Tone::warning;
}

void TestRequestRecords::requestCard()
{
    QFETCH(QByteArray, item);
    QFETCH(bool, needsAction);
    QFETCH(QString, id);
    const RequestCard card = RequestCard::fromItem(QJsonDocument::fromJson(item).object(), needsAction);
    // The optional id is turned into text so that a row can expect "none" where there is no id.
    QCOMPARE(card.id ? QString::number(*card.id) : QStringLiteral("none"), id);
    // The extra parentheses keep the commas in the braces from being read as separate arguments of
    // the macro.
    QTEST((QStringList{card.title, card.ticket, card.status, card.branch}), "texts");
    QTEST(card.tone, "tone");
}

// Counts are listed as active trainings, pending tasks and today's sessions. The upcoming session
// is written as title, a bar and its line, or as empty text when there is none.
void TestRequestRecords::academyActivity_data()
{
    QTest::addColumn<QByteArray>("academy");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<qint64>>("counts");
    QTest::addColumn<QString>("upcoming");

    QTest::newRow("empty") << QByteArray("{}") << false << QList<qint64>{0, 0, 0} << QString();
    // The academy part appears for the JSON value true, not for the text "true".
    QTest::newRow("has academy as text") << QByteArray(R"({"capabilities":{"has_academy":"true"}})") << false
                                         << QList<qint64>{0, 0, 0} << QString();
    // The text "3" counts as 3, a text that is no number as 0, and a plain number as itself.
    QTest::newRow("counts in every form")
        << QByteArray(R"({"capabilities":{"has_academy":true},"summary":{"active_training_count":"3",
            "pending_task_count":"abc","today_session_count":2}})")
        << true << QList<qint64>{3, 0, 2} << QString();
    // The 1 is skipped because it is no object, and the first object after it is taken, not
    // "Later". The time 08:00:00 loses its seconds, and without an end the line closes with
    // "selesai".
    QTest::newRow("next session")
        << QByteArray(R"({"capabilities":{"has_academy":true},"upcoming_sessions":[1,{"training_title":"Basic Cut",
            "session_date":"2026-12-15","start_time":"08:00:00"},{"training_title":"Later"}]})")
        << true << QList<qint64>{0, 0, 0} << "Basic Cut|15 Des 2026 • 08:00 s/d selesai";
    // A missing title gets a general one and a missing date a dash. "8:00" is kept as it is,
    // without a leading zero.
    QTest::newRow("session without date or title")
        << QByteArray(R"({"capabilities":{"has_academy":true},"upcoming_sessions":[{"start_time":"8:00"}]})") << true
        << QList<qint64>{0, 0, 0} << "Jadwal Academy|- • 8:00 s/d selesai";
}

void TestRequestRecords::academyActivity()
{
    QFETCH(QByteArray, academy);
    const AcademyActivity activity = AcademyActivity::fromAcademy(QJsonDocument::fromJson(academy).object());
    QTEST(activity.shown, "shown");
    QTEST((QList<qint64>{activity.activeTrainings, activity.pendingTasks, activity.todaySessions}), "counts");
    // The title and line are read only when there is a session, which gives the rows without one a
    // plain empty text to expect.
    QTEST(activity.hasUpcoming ? activity.upcomingTitle + u'|' + activity.upcomingLine : QString(), "upcoming");
}

// Status, queue, branch and requester appear in each row, with a dash when nothing is known. The
// other rows are left out when they have no value.
void TestRequestRecords::summaryRows_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("nothing") << QByteArray("{}") << QStringList{"Status=-", "Queue=-", "Cabang=-", "Requester=-"};
    // The labels win over the keys: "Menunggu" over "waiting", "Area Manager" over "x". The time
    // 01:02 UTC becomes 08:02 in WIB. "issues" gives no row, because a PIT request has sections of
    // its own.
    QTest::newRow("labels before keys, date in local time")
        << QByteArray(R"({"status_label":"Menunggu","status":"waiting","queue_label":"Area Manager",
            "current_queue":"x","branch_name":"Bandung","requester_name":"Sari",
            "submitted_at":"2024-01-05T01:02:00Z","request_type":"pit","issues":"hidden for PIT"})")
        << QStringList{"Status=Menunggu", "Queue=Area Manager", "Cabang=Bandung", "Requester=Sari",
                       "Tanggal=05 Jan 2024 08:02"};
    // "kemarin" cannot be read as a date, so it is shown as it came instead of being lost.
    QTest::newRow("keys when labels are missing, a date that is no date")
        << QByteArray(R"({"status":"done","current_queue":"HRD","submitted_at":"kemarin"})")
        << QStringList{"Status=done", "Queue=HRD", "Cabang=-", "Requester=-", "Tanggal=kemarin"};
    // The empty "quantity_text" gives no row, in contrast to the four fixed ones, which show a
    // dash.
    QTest::newRow("another type shows its generic rows")
        << QByteArray(R"({"request_type":"it","issues":"Printer","quantity_text":"","product_name":"Epson",
            "details":"Rusak","rejected_reason":"Tidak perlu"})")
        << QStringList{"Status=-",          "Queue=-",      "Cabang=-",     "Requester=-",
                       "Kebutuhan=Printer", "Produk=Epson", "Detail=Rusak", "Alasan Reject=Tidak perlu"};
}

void TestRequestRecords::summaryRows()
{
    QFETCH(QByteArray, data);
    QStringList rows;
    for (const InfoItem& row : RequestDetail::fromData(QJsonDocument::fromJson(data).object()).summary) {
        rows.append(row.label + u'=' + row.value);
    }
    QTEST(rows, "rows");
}

// Which sections a type of request has, and in what order. The three basic PIT sections appear
// even when the request has no details at all; the two decisions are added as they become
// available.
void TestRequestRecords::sectionsPerType_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("sections");

    QTest::newRow("pit") << QByteArray(R"({"request_type":"pit"})")
                         << QStringList{"Data Karyawan", "Rekening Pencairan", "Rincian PIT"};
    QTest::newRow("pit with both decisions")
        << QByteArray(R"({"request_type":"pit","pit_detail":{"manager_approval":{"available":true},
            "hrd_final":{"available":true}}})")
        << QStringList{"Data Karyawan", "Rekening Pencairan", "Rincian PIT", "Approval Manager Area",
                       "Final HRD / Kirim Uang"};
    // A decision needs the JSON value true in "available"; neither false nor the text "true"
    // brings its section in.
    QTest::newRow("decision not yet available")
        << QByteArray(R"({"request_type":"pit","pit_detail":{"manager_approval":{"available":false},
            "hrd_final":{"available":"true"}}})")
        << QStringList{"Data Karyawan", "Rekening Pencairan", "Rincian PIT"};
    QTest::newRow("kasbon") << QByteArray(R"({"request_type":"kasbon_product"})")
                            << QStringList{"Data Karyawan", "Detail Kasbon Product"};
    // Other types have no sections here; their details are in the rows of the summary.
    QTest::newRow("other") << QByteArray(R"({"request_type":"it"})") << QStringList{};
}

void TestRequestRecords::sectionsPerType()
{
    QFETCH(QByteArray, data);
    QTEST(titles(RequestDetail::fromData(QJsonDocument::fromJson(data).object())), "sections");
}

// Each row looks up one label in one section. Together they cover how amounts and durations are
// written, and when a value missing from the details is taken from the request itself.
void TestRequestRecords::pitSection_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");

    QTest::newRow("amount") << QByteArray(R"({"request_type":"pit","pit_detail":{"requested_amount":1500000}})")
                            << "Rincian PIT"
                            << "Jumlah Diajukan"
                            << "Rp 1.500.000";
    // Text for an amount has to be a whole number. With its decimals "1500000.00" is not read as
    // one and counts as 0.
    QTest::newRow("amount with decimals")
        << QByteArray(R"({"request_type":"pit","pit_detail":{"requested_amount":"1500000.00"}})") << "Rincian PIT"
        << "Jumlah Diajukan"
        << "Rp 0";
    // A null in the details counts as missing, so the amount of the request is used.
    QTest::newRow("amount from the request")
        << QByteArray(R"({"request_type":"pit","requested_amount":250000,"pit_detail":{"requested_amount":null}})")
        << "Rincian PIT"
        << "Jumlah Diajukan"
        << "Rp 250.000";
    QTest::newRow("tenor") << QByteArray(R"({"request_type":"pit","pit_detail":{"tenor_months":12}})") << "Rincian PIT"
                           << "Tenor Cicilan"
                           << "12 Bulan";
    // A tenor is shown when it is a whole number above zero; 0 here and 12.5 in the next row both
    // give a dash.
    QTest::newRow("tenor zero") << QByteArray(R"({"request_type":"pit","pit_detail":{"tenor_months":0}})")
                                << "Rincian PIT"
                                << "Tenor Cicilan"
                                << "-";
    QTest::newRow("tenor with half") << QByteArray(R"({"request_type":"pit","pit_detail":{"tenor_months":12.5}})")
                                     << "Rincian PIT"
                                     << "Tenor Cicilan"
                                     << "-";
    // The request names this value "requested_duration_months" and not "tenor_months". It may come
    // as text and is used even when "pit_detail" is missing.
    QTest::newRow("tenor from the request")
        << QByteArray(R"({"request_type":"pit","requested_duration_months":"6"})") << "Rincian PIT"
        << "Tenor Cicilan"
        << "6 Bulan";
    // Blanks alone count as no guarantee, which has a wording of its own instead of the dash.
    QTest::newRow("guarantee of blanks") << QByteArray(R"({"request_type":"pit","pit_detail":{"guarantee":"   "}})")
                                         << "Rincian PIT"
                                         << "Jaminan"
                                         << "Tidak ada";
    // The member is there, though empty, so it is taken as the answer and shown as a dash. The
    // number of the request, STF-1, is used only when the member is missing, as in the next row.
    QTest::newRow("empty member does not fall back")
        << QByteArray(R"({"request_type":"pit","staff_no_induk":"STF-1","employee_detail":{"staff_no_induk":""}})")
        << "Data Karyawan"
        << "No. Induk"
        << "-";
    QTest::newRow("missing member falls back")
        << QByteArray(R"({"request_type":"pit","staff_no_induk":"STF-1","employee_detail":{}})") << "Data Karyawan"
        << "No. Induk"
        << "STF-1";
    QTest::newRow("name from the requester")
        << QByteArray(R"({"request_type":"pit","requester_name":"Sari"})") << "Data Karyawan"
        << "Nama"
        << "Sari";
    // For a negative amount the minus stands between "Rp" and the digits, and the thousands are
    // grouped as usual.
    QTest::newRow("manager's decision")
        << QByteArray(R"({"request_type":"pit","pit_detail":{"manager_approval":{"available":true,"amount":5000000,
            "tenor_months":10,"deduction_amount":-2500}}})")
        << "Approval Manager Area"
        << "Cicilan / Bulan"
        << "Rp -2.500";
    QTest::newRow("HRD's decision")
        << QByteArray(R"({"request_type":"pit","pit_detail":{"hrd_final":{"available":true,"amount":5000000}}})")
        << "Final HRD / Kirim Uang"
        << "Nominal Dikirim"
        << "Rp 5.000.000";
}

void TestRequestRecords::pitSection()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, section);
    QFETCH(QString, label);
    const RequestDetail detail = RequestDetail::fromData(QJsonDocument::fromJson(data).object());
    const auto found = std::find_if(detail.sections.cbegin(), detail.sections.cend(),
                                    [&section](const DetailSection& s) { return s.title == section; });
    // Ends the test when the section is missing, before found is used below, and lists the
    // sections that do exist.
    QVERIFY2(found != detail.sections.cend(), qPrintable(titles(detail).join(u',')));
    QTEST(valueOf(found->rows, label), "value");
}

void TestRequestRecords::kasbonSection()
{
    // The product's name and the requested amount are in the request, the rest in its details, so
    // the section has to draw on both. The figures agree with each other: 2 x 150.000 is 300.000,
    // paid in 3 parts of 100.000.
    const QJsonObject data = json(R"({"request_type":"kasbon_product","product_name":"Sisir","requested_amount":300000,
        "kasbon_product_detail":{"brand":"Denman","item_code":"DN-12","qty":2,"unit_price":150000,
        "installment_months":3,"installment_amount":100000}})");
    QCOMPARE(rowsOf(RequestDetail::fromData(data), QStringLiteral("Detail Kasbon Product")),
             (QStringList{"Brand=Denman", "Kode Barang=DN-12", "Produk=Sisir", "Qty=2", "Harga Satuan=Rp 150.000",
                          "Total Harga=Rp 300.000", "Lama Angsuran=3 Bulan", "Angsuran / Bulan=Rp 100.000"}));

    // The note shows only when there is one, from the detail or the request.
    QJsonObject withNote = data;
    // withNote is a copy, so data keeps its state without a note. The note is expected as the last
    // row.
    withNote.insert(QStringLiteral("details"), QStringLiteral("Untuk salon"));
    QCOMPARE(rowsOf(RequestDetail::fromData(withNote), QStringLiteral("Detail Kasbon Product")).last(),
             QStringLiteral("Catatan=Untuk salon"));
}

// Entries that are no objects are dropped: four attachments give three, three log entries give
// two. The first log entry is from 17:30 UTC on 4 January, which in WIB is 00:30 on the 5th, so
// the day changes along with the hour.
void TestRequestRecords::attachmentsAndHistory()
{
    const RequestDetail detail = RequestDetail::fromData(json(R"({"attachments":[
        {"url":"http://hub/a.png","is_image":true,"type_label":"Foto","description":"","file_name":"a.png"},
        {"url":"","is_image":true},
        {"url":"http://hub/b.pdf","is_image":"true","description":"Surat"},
        "not an object"],
        "logs":[{"action":"Diajukan","actor_name":"Sari","created_at":"2027-01-04T17:30:00Z"},
            {"note":"Kurang dokumen","created_at":" "},3]})"));
    QCOMPARE(detail.attachments.size(), 3);
    QCOMPARE(detail.attachments[0].isImage, true);
    // The title is the type's label, or "Attachment" when there is none, as for the second entry.
    QCOMPARE(detail.attachments[0].title, QStringLiteral("Foto"));
    QCOMPARE(detail.attachments[0].caption, QStringLiteral("a.png"));
    // A picture without an address is a file that cannot be opened.
    QCOMPARE(detail.attachments[1].isImage, false);
    QCOMPARE(detail.attachments[1].title, QStringLiteral("Attachment"));
    // This one has an address, but "is_image" is the text "true" and not the JSON value, so it is
    // treated as a file.
    QCOMPARE(detail.attachments[2].isImage, false);
    QCOMPARE(detail.attachments[2].caption, QStringLiteral("Surat"));
    QCOMPARE(detail.history.size(), 2);
    // The entry has neither action nor actor, and both become dashes.
    QCOMPARE((QStringList{detail.history[1].action, detail.history[1].actor, detail.history[1].note}),
             (QStringList{"-", "-", "Kurang dokumen"}));
    // A missing note stays empty, unlike a missing action or actor.
    QCOMPARE(detail.history[0].note, QString());
    // In WIB, like the request's date; an entry without a time shows none.
    QCOMPARE(detail.history[0].time, QStringLiteral("05 Jan 2027 00:30"));
    // The time in the JSON is a single blank, which counts as no time.
    QCOMPARE(detail.history[1].time, QString());
}

// The two permissions are independent of each other, and each needs the JSON value true. The text
// "true" and the number 1 do not show a button.
void TestRequestRecords::buttons_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("approve");
    QTest::addColumn<bool>("reject");
    QTest::newRow("both") << QByteArray(R"({"can_approve":true,"can_reject":true})") << true << true;
    QTest::newRow("approve only") << QByteArray(R"({"can_approve":true})") << true << false;
    QTest::newRow("text true is no permission")
        << QByteArray(R"({"can_approve":"true","can_reject":1})") << false << false;
    QTest::newRow("none") << QByteArray("{}") << false << false;
}

void TestRequestRecords::buttons()
{
    QFETCH(QByteArray, data);
    const RequestDetail detail = RequestDetail::fromData(QJsonDocument::fromJson(data).object());
    QTEST(detail.canApprove, "approve");
    QTEST(detail.canReject, "reject");
}

// asks tells whether the form has fields to fill in, and sent is the body expected when the
// answers are left at their defaults.
void TestRequestRecords::approvalForm_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("nothing asked, nothing sent") << QByteArray("{}") << false << QByteArray("{}");
    // An action without fields can be sent at once, with no form to fill in.
    QTest::newRow("the action alone") << QByteArray(R"({"approve_action":"approve_hrd_final"})") << false
                                      << QByteArray(R"({"action":"approve_hrd_final"})");
    // The null action is left out altogether instead of being sent as null. The field has no type
    // and no default, and its answer is sent as empty text.
    QTest::newRow("a null action is not sent")
        << QByteArray(R"({"approve_action":null,"approval_fields":[{"name":"note"}]})") << true
        << QByteArray(R"({"note":""})");
    // The action may be any JSON value, here an object, and goes back unchanged. The field adds
    // its default, "6", under its own name.
    QTest::newRow("the action, then the answers")
        << QByteArray(R"({"approve_action":{"step":2},"approval_fields":[{"name":"approved_tenor_months",
            "type":"select","default":"6","options":[{"value":"3"},{"value":"6"}]}]})")
        << true << QByteArray(R"({"action":{"step":2},"approved_tenor_months":"6"})");
    // Neither 1 nor "x" is an object, so no field remains and there is nothing to ask.
    QTest::newRow("fields that are no objects ask nothing")
        << QByteArray(R"({"approval_fields":[1,"x"]})") << false << QByteArray("{}");
}

void TestRequestRecords::approvalForm()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, asks);
    const Approval::Form form = RequestDetail::fromData(json(data.constData())).approval;
    QCOMPARE(form.asks(), asks);
    // Answers exist only when the form asks for something; without them the payload can hold just
    // the action.
    const std::optional<Approval::FormState> answers =
        asks ? std::optional<Approval::FormState>(Approval::FormState(form.fields())) : std::nullopt;
    QFETCH(QByteArray, sent);
    QCOMPARE(form.payload(answers), QJsonDocument::fromJson(sent).object());
}

// The values of choices are compared as text: the option holds the number 6 and the default is the
// text "6", yet the two have to match.
void TestRequestRecords::choicesAsText()
{
    const Approval::Form form = RequestDetail::fromData(json(R"({"approval_fields":[{"name":"t","type":"select",
        "default":"6","options":[{"label":"Pilih"},{"value":6,"label":"6 Bulan"}]}]})"))
                                    .approval;
    const Approval::Field& field = form.fields().at(0);
    // If number and text were compared as they are, the default would match no option and nothing
    // would be chosen at the start.
    QCOMPARE(field.initialChoice(), std::optional<QString>(QStringLiteral("6")));
    // An option without a value stands for no choice, which is different from an option with empty
    // text.
    QCOMPARE(field.options.at(0).valueText(), std::nullopt);
    QCOMPARE(field.options.at(1).valueText(), std::optional<QString>(QStringLiteral("6")));
    Approval::FormState state(form.fields());
    state.choose(QStringLiteral("t"), std::nullopt);
    // No choice is sent as an explicit null. A missing member would give Undefined here, and the
    // comparison would fail.
    QCOMPARE(state.result().value(QStringLiteral("t")), QJsonValue(QJsonValue::Null));
    state.choose(QStringLiteral("t"), QStringLiteral("6"));
    // The answer goes out as text, although the option in the JSON holds a number.
    QCOMPARE(state.result().value(QStringLiteral("t")), QJsonValue(QStringLiteral("6")));
}

// The cards come from "need_action_requests" inside "data". If either has the wrong type, the list
// is empty and nothing fails.
void TestRequestRecords::waitingFromDashboard_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("waiting");

    QTest::newRow("no data") << QByteArray("{}") << QStringList{};
    QTest::newRow("data that is no object")
        << QByteArray(R"({"data":[{"need_action_requests":[{}]}]})") << QStringList{};
    QTest::newRow("a list that is no list")
        << QByteArray(R"({"data":{"need_action_requests":{"ticket_no":"A"}}})") << QStringList{};
    // The 3 is dropped and the order of the others is kept. B is done, which on a card of the
    // user's own would be green, but it has to be amber here.
    QTest::newRow("objects only, in order")
        << QByteArray(R"({"data":{"need_action_requests":[{"ticket_no":"A"},3,{"ticket_no":"B","status":"done"}]}})")
        << QStringList{"A", "B"};
}

void TestRequestRecords::waitingFromDashboard()
{
    QFETCH(QByteArray, reply);
    // The second argument, the user's own requests, is empty, so what is checked comes from the
    // reply alone.
    const Activity activity = RequestReplies::activity(json(reply.constData()), {});
    QStringList tickets;
    for (const RequestCard& card : activity.waiting) {
        tickets.append(card.ticket);
        // Waiting for the user: always amber.
        QCOMPARE(card.tone, Tone::warning);
    }
    QTEST(tickets, "waiting");
}

void TestRequestRecords::ownRequestsAndAcademy()
{
    // The academy part is read from the reply, while the own requests come in as a list of their
    // own. They take their tone from the status: green for "done", amber for B, which has none.
    const Activity activity =
        RequestReplies::activity(json(R"({"data":{"academy":{"capabilities":{"has_academy":true}}}})"),
                                 {json(R"({"ticket_no":"A","status":"done"})"), json(R"({"ticket_no":"B"})")});
    QCOMPARE(activity.own.size(), 2);
    QCOMPARE(activity.own[0].ticket, QStringLiteral("A"));
    QCOMPARE(activity.own[0].tone, Tone::success);
    QCOMPARE(activity.own[1].tone, Tone::warning);
    QVERIFY(activity.academy.shown);
    // A list where the academy's object should be counts as no academy, and the rest of the
    // activity can still be built.
    QVERIFY(!RequestReplies::activity(json(R"({"data":{"academy":[]}})"), {}).academy.shown);
}

// A missing or null "data" still gives a request, with dashes for its texts. Any other value that
// is no object gives no result, so the caller can tell an empty request from an unreadable one.
void TestRequestRecords::detailReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("title");

    QTest::newRow("data") << QByteArray(R"({"data":{"type_label":"PIT"}})") << "PIT";
    QTest::newRow("no data: a request of dashes") << QByteArray(R"({"message":"ok"})") << "-";
    QTest::newRow("null data: the same") << QByteArray(R"({"data":null})") << "-";
    QTest::newRow("a list cannot be read") << QByteArray(R"({"data":[{"type_label":"PIT"}]})") << "<unreadable>";
    QTest::newRow("a text cannot be read") << QByteArray(R"({"data":"PIT"})") << "<unreadable>";
}

void TestRequestRecords::detailReply()
{
    QFETCH(QByteArray, reply);
    const std::optional<RequestDetail> detail = RequestReplies::detail(json(reply.constData()));
    // "<unreadable>" stands for the empty optional and cannot be taken for the dash of an empty
    // request.
    QTEST(detail ? detail->title : QStringLiteral("<unreadable>"), "title");
}

// The reply to a decision is treated more mildly than that to a detail: a "data" that cannot be
// read gives a request of dashes, and the message is still shown.
void TestRequestRecords::decisionReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("approval");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    // The object is pasted into the raw literals below; the text before it ends after "data": and
    // the final brace closes the reply.
    const QByteArray done = R"({"type_label":"PIT","can_approve":false})";
    QTest::newRow("the hub's message") << QByteArray(R"({"message":"Disetujui HRD.","data":)" + done + "}") << true
                                       << "Disetujui HRD."
                                       << "PIT";
    QTest::newRow("approved without a message")
        << QByteArray(R"({"data":)" + done + "}") << true << "Pengajuan berhasil di-approve."
        << "PIT";
    QTest::newRow("rejected without a message")
        << QByteArray(R"({"data":)" + done + "}") << false << "Pengajuan berhasil ditolak."
        << "PIT";
    // A null message counts as missing, so the standard text is used. "data" is missing as well,
    // hence the dash for the title.
    QTest::newRow("a null message") << QByteArray(R"({"message":null})") << false << "Pengajuan berhasil ditolak."
                                    << "-";
    // A number is shown as text, in place of the standard message.
    QTest::newRow("a number as message") << QByteArray(R"({"message":12})") << true << "12"
                                         << "-";
    QTest::newRow("data that is no object") << QByteArray(R"({"data":[1]})") << true << "Pengajuan berhasil di-approve."
                                            << "-";
}

void TestRequestRecords::decisionReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, approval);
    // The two functions differ in the standard message, so the row has to say which decision was
    // made.
    const Decision decision = approval ? RequestReplies::approved(json(reply.constData()))
                                       : RequestReplies::rejected(json(reply.constData()));
    QTEST(decision.message, "message");
    QTEST(decision.detail.title, "title");
    // Holds for all rows: "can_approve" is false in the pasted object, and without a readable
    // object the permission is missing.
    QVERIFY(!decision.detail.canApprove);
}

QTEST_GUILESS_MAIN(TestRequestRecords)
#include "tst_request_records.moc"
