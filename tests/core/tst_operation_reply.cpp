#include "api_exception.h"
#include "json_fixture.h"
#include "operation_reply.h"
#include "reply_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using JsonFixture::json;

// One way an operation reads its reply, with its results written as JSON.
using Reading = std::function<QJsonValue(const ApiReply&)>;
Q_DECLARE_METATYPE(Reading)

class TestOperationReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readings_data();
    void readings();
    void message_data();
    void message();
};

namespace {

ApiReply reply(int status, const QByteArray& body)
{
    return ReplyCheck::parseBody(status, body);
}

QJsonValue listed(const QList<QJsonObject>& objects)
{
    QJsonArray array;
    for (const QJsonObject& object : objects) {
        array.append(object);
    }
    return array;
}

const Reading checked = [](const ApiReply& r) { return QJsonValue(OperationReply::checked(r)); };
const Reading dataList = [](const ApiReply& r) { return listed(OperationReply::dataList(r)); };
const Reading dataOrEmpty = [](const ApiReply& r) { return QJsonValue(OperationReply::dataOrEmpty(r)); };
const Reading ownData = [](const ApiReply& r) {
    return QJsonValue(OperationReply::data(r, QStringLiteral("Milik operasi")));
};
const Reading hubData = [](const ApiReply& r) {
    return QJsonValue(OperationReply::data(r, QStringLiteral("Milik operasi"), OperationReply::Missing::hubMessage));
};
const Reading checkIn = [](const ApiReply& r) {
    return QJsonValue(OperationReply::checkIn(r, QStringLiteral("Berhasil"), QStringLiteral("Gagal")));
};

} // namespace

// A row gives the reply, how it is read and either the result as JSON or the failure with its status (0: none).
void TestOperationReply::readings_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("failureStatus");

    QTest::newRow("whole reply") << checked << 200 << QByteArray(R"({"data": [1], "x": "y"})")
                                 << QByteArray(R"({"data": [1], "x": "y"})") << QString() << 0;
    QTest::newRow("whole reply, failing status: the hub's message")
        << checked << 422 << QByteArray(R"({"message": "Tidak valid"})") << QByteArray() << "Tidak valid" << 422;
    QTest::newRow("whole reply, success false")
        << checked << 200 << QByteArray(R"({"success": false, "message": "Ditolak"})") << QByteArray() << "Ditolak"
        << 200;

    QTest::newRow("list: its objects in order, the rest dropped")
        << dataList << 200 << QByteArray(R"({"data": [{"a": 1}, 2, "x", null, {"b": 2}]})")
        << QByteArray(R"([{"a": 1}, {"b": 2}])") << QString() << 0;
    QTest::newRow("list, data an object")
        << dataList << 200 << QByteArray(R"({"data": {"a": 1}})") << QByteArray("[]") << QString() << 0;
    QTest::newRow("list, no data") << dataList << 200 << QByteArray("{}") << QByteArray("[]") << QString() << 0;
    QTest::newRow("list, failing status: the status's text")
        << dataList << 503 << QByteArray() << QByteArray() << "Server sedang tidak tersedia. Silakan coba lagi." << 503;

    QTest::newRow("object or empty") << dataOrEmpty << 200 << QByteArray(R"({"data": {"a": 1}})")
                                     << QByteArray(R"({"a": 1})") << QString() << 0;
    QTest::newRow("object or empty, data a list")
        << dataOrEmpty << 200 << QByteArray(R"({"data": [1, 2]})") << QByteArray("{}") << QString() << 0;
    QTest::newRow("object or empty, data null")
        << dataOrEmpty << 200 << QByteArray(R"({"data": null})") << QByteArray("{}") << QString() << 0;

    QTest::newRow("object") << ownData << 200 << QByteArray(R"({"data": {"a": 1}, "message": "M"})")
                            << QByteArray(R"({"a": 1})") << QString() << 0;
    QTest::newRow("object, no data: the operation's text before the hub's")
        << ownData << 200 << QByteArray(R"({"message": "Kata hub"})") << QByteArray() << "Milik operasi" << 0;
    QTest::newRow("object, data a list") << ownData << 200 << QByteArray(R"({"data": []})") << QByteArray()
                                         << "Milik operasi" << 0;
    QTest::newRow("object, failing status: the hub's message")
        << ownData << 404 << QByteArray(R"({"message": "Tidak ada"})") << QByteArray() << "Tidak ada" << 404;

    QTest::newRow("object or the hub's message")
        << hubData << 200 << QByteArray(R"({"data": {"a": 1}})") << QByteArray(R"({"a": 1})") << QString() << 0;
    QTest::newRow("object or the hub's message, no data")
        << hubData << 200 << QByteArray(R"({"message": "Kata hub"})") << QByteArray() << "Kata hub" << 0;
    QTest::newRow("object or the hub's message, a number")
        << hubData << 200 << QByteArray(R"({"message": 12, "data": 1})") << QByteArray() << "12" << 0;
    QTest::newRow("object or the hub's message, none")
        << hubData << 200 << QByteArray(R"({"data": 1})") << QByteArray() << "Milik operasi" << 0;
    QTest::newRow("object or the hub's message, null")
        << hubData << 200 << QByteArray(R"({"message": null})") << QByteArray() << "Milik operasi" << 0;

    QTest::newRow("check-in: the operation's text without a message")
        << checkIn << 200 << QByteArray(R"({"data": {"status": "present"}})")
        << QByteArray(R"({"message": "Berhasil", "data": {"status": "present"}})") << QString() << 0;
    QTest::newRow("check-in: the hub's message")
        << checkIn << 200 << QByteArray(R"({"message": "Sudah hadir", "data": {}, "x": 1})")
        << QByteArray(R"({"message": "Sudah hadir", "data": {}})") << QString() << 0;
    QTest::newRow("check-in: a blank message is none")
        << checkIn << 200 << QByteArray(R"({"message": "  ", "data": {}})")
        << QByteArray(R"({"message": "Berhasil", "data": {}})") << QString() << 0;
    QTest::newRow("check-in, no data: the hub's message")
        << checkIn << 200 << QByteArray(R"({"message": "Kata hub"})") << QByteArray() << "Kata hub" << 0;
    QTest::newRow("check-in, no data nor message")
        << checkIn << 200 << QByteArray(R"({"data": null})") << QByteArray() << "Gagal" << 0;
    QTest::newRow("check-in, failing status")
        << checkIn << 422 << QByteArray(R"({"message": "QR kedaluwarsa"})") << QByteArray() << "QR kedaluwarsa" << 422;
}

void TestOperationReply::readings()
{
    QFETCH(Reading, reading);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, result);
    QFETCH(QString, failure);
    QFETCH(int, failureStatus);

    try {
        const QJsonValue read = reading(reply(status, body));
        QVERIFY2(failure.isEmpty(), "the reading did not fail");
        const QJsonDocument expected = QJsonDocument::fromJson(result);
        QCOMPARE(read, expected.isArray() ? QJsonValue(expected.array()) : QJsonValue(expected.object()));
    } catch (const ApiException& error) {
        QCOMPARE(error.message(), failure);
        QCOMPARE(error.statusCode().value_or(0), failureStatus);
        QVERIFY(!error.isNetworkError());
    }
}

void TestOperationReply::message_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("the hub's") << QByteArray(R"({"message": "Tersimpan"})") << "Tersimpan";
    QTest::newRow("kept as written") << QByteArray(R"({"message": " Tersimpan "})") << " Tersimpan ";
    QTest::newRow("a number written out") << QByteArray(R"({"message": 3})") << "3";
    QTest::newRow("missing") << QByteArray("{}") << "Cadangan";
    QTest::newRow("null") << QByteArray(R"({"message": null})") << "Cadangan";
    QTest::newRow("empty") << QByteArray(R"({"message": ""})") << "Cadangan";
    QTest::newRow("blank") << QByteArray(R"({"message": " \t"})") << "Cadangan";
}

void TestOperationReply::message()
{
    QFETCH(QByteArray, reply);
    QTEST(OperationReply::message(json(reply), QStringLiteral("Cadangan")), "message");
}

QTEST_GUILESS_MAIN(TestOperationReply)
#include "tst_operation_reply.moc"
