/*
 * Tests three hub components directly, with no hub process or network: the multipart parser, the
 * JSON validation reply and the attempt limiter. Malformed bodies come from a data table that
 * feeds one test function, while the other tests build their input inline. The limiter reads its
 * time from a variable that the test moves by hand, so expiry is checked without waiting.
 */
#include "attempt_limiter.h"
#include "hub_reply.h"
#include "multipart_parser.h"

#include <QJsonDocument>
#include <QTest>

// The hub's own building blocks that see raw client input.
class TestHubParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAWellFormedForm();
    void refusesMalformedBodies_data();
    void refusesMalformedBodies();
    void validationKeepsTheFieldOrder();
    void attemptsExpireAndTheTableStaysBounded();
};

namespace {

// The boundary is quoted here but appears bare in the bodies, so the parser has to strip the
// quotes before searching.
const QByteArray contentType = "multipart/form-data; boundary=\"XyZ\"";

} // namespace

void TestHubParts::readsAWellFormedForm()
{
    // The last part contains "--XY", a near miss of the delimiter "--XyZ", so stopping at a loose
    // match would cut the file short. The %22 in the file name has to come back as a double quote.
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"bank_name\"\r\n\r\nBCA\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nline 1\r\nline 2\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"application_files[0]\"; "
                            "filename=\"a%22b.pdf\"\r\nContent-Type: application/pdf\r\n\r\n%PDF\r\n--XY\r\n"
                            "--XyZ--\r\n";
    const std::optional<MultipartForm> form = parseMultipart(contentType, body);
    QVERIFY(form);
    QCOMPARE(form->fields.value(QStringLiteral("bank_name")), QStringLiteral("BCA"));
    // Only the line break directly before a delimiter belongs to the delimiter; the one inside the
    // value is kept.
    QCOMPARE(form->fields.value(QStringLiteral("note")), QStringLiteral("line 1\r\nline 2"));
    const MultipartFile* file = form->file(QStringLiteral("application_files[0]"));
    QVERIFY(file);
    QCOMPARE(file->fileName, QStringLiteral("a\"b.pdf"));
    QCOMPARE(file->contentType, QByteArray("application/pdf"));
    QCOMPARE(file->bytes, QByteArray("%PDF\r\n--XY"));
}

void TestHubParts::refusesMalformedBodies_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not multipart") << QByteArray("application/json") << QByteArray("{}");
    QTest::newRow("no boundary") << QByteArray("multipart/form-data") << QByteArray("--\r\n");
    QTest::newRow("empty body") << contentType << QByteArray();
    QTest::newRow("never closed") << contentType
                                  << QByteArray("--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nvalue");
    QTest::newRow("no header end") << contentType << QByteArray("--XyZ\r\nContent-Disposition: form-data");
    QTest::newRow("nameless part") << contentType
                                   << QByteArray("--XyZ\r\nContent-Disposition: form-data\r\n\r\nx\r\n--XyZ--");
    QTest::newRow("junk after delimiter") << contentType << QByteArray("--XyZjunk");
}

void TestHubParts::refusesMalformedBodies()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, body);
    QVERIFY(!parseMultipart(type, body));
}

void TestHubParts::validationKeepsTheFieldOrder()
{
    // The keys are deliberately out of alphabetical order. QJsonObject sorts its keys, so the
    // order has to be checked in the raw bytes; the parsed object serves only for the values.
    const HubReply reply = HubReply::validation({{QStringLiteral("zeta"), QStringLiteral("Pertama \"kutip\".")},
                                                 {QStringLiteral("alpha"), QStringLiteral("Kedua.")}});
    QCOMPARE(reply.status, 422);
    QVERIFY(reply.body.indexOf("\"zeta\"") < reply.body.indexOf("\"alpha\""));
    const QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    QCOMPARE(object.value(QStringLiteral("message")).toString(), QStringLiteral("Pertama \"kutip\"."));
    QCOMPARE(object.value(QStringLiteral("errors")).toObject().size(), 2);
}

void TestHubParts::attemptsExpireAndTheTableStaysBounded()
{
    qint64 now = 0;
    // Three attempts per key, a window of 1000 clock units and room for four keys.
    AttemptLimiter limiter(3, 1000, 4, [&now] { return now; });
    for (int i = 0; i < 3; ++i) {
        QVERIFY(limiter.tryAttempt(QStringLiteral("a")));
    }
    QVERIFY(!limiter.tryAttempt(QStringLiteral("a")));
    // A success starts the key afresh.
    limiter.clear(QStringLiteral("a"));
    QVERIFY(limiter.tryAttempt(QStringLiteral("a")));

    // The window slides: the oldest attempts drop out first.
    now = 400;
    QVERIFY(limiter.tryAttempt(QStringLiteral("a")));
    QVERIFY(limiter.tryAttempt(QStringLiteral("a")));
    QVERIFY(!limiter.tryAttempt(QStringLiteral("a")));
    // The attempt made at 0 is now exactly 1000 old and counts as expired. The two made at 400
    // still count, so one slot is free and the second try fails.
    now = 1000;
    QVERIFY(limiter.tryAttempt(QStringLiteral("a")));
    QVERIFY(!limiter.tryAttempt(QStringLiteral("a")));

    // No room for a fifth key while the others are live; expired keys make room.
    for (const char* key : {"b", "c", "d"}) {
        QVERIFY(limiter.tryAttempt(QString::fromLatin1(key)));
    }
    QVERIFY(!limiter.tryAttempt(QStringLiteral("e")));
    QCOMPARE(limiter.size(), 4);
    // The newest attempts date from 1000 and are 1500 old, so all four keys are dropped and "e" is
    // left alone in the table.
    now = 2500;
    QVERIFY(limiter.tryAttempt(QStringLiteral("e")));
    QCOMPARE(limiter.size(), 1);
}

QTEST_GUILESS_MAIN(TestHubParts)
#include "tst_hub_parts.moc"
