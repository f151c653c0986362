/*
 * Checks how a server's reply, or the lack of one, becomes either a JSON object or an ApiException
 * with a text for the user. Most tests build a reply with parseBody and hand it to handleResponse,
 * which returns the object or throws; the tests therefore assert on both paths, after the call and
 * in the catch block. Smaller tests cover the steps on that way: decoding a body, the text for a
 * status, the text for a failed connection and the written order of JSON members. The last ones
 * decide what text an exception shows and whether another try is worthwhile. The expected texts
 * are Indonesian and are compared word for word.
 */
#include "api_exception.h"
#include "client_failure.h"
#include "json_member_order.h"
#include "reply_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using ReplyCheck::decode;
using ReplyCheck::handleResponse;
using ReplyCheck::parseBody;

class TestReplyCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void retryOnlyWhereTheAnswerMayChange_data();
    void retryOnlyWhereTheAnswerMayChange();
    void decodeBody_data();
    void decodeBody();
    void failingReplyMessage_data();
    void failingReplyMessage();
    void successWithUnreadableBody_data();
    void successWithUnreadableBody();
    void successFalse_data();
    void successFalse();
    void defaultStatusMessage_data();
    void defaultStatusMessage();
    void clientFailureMessage_data();
    void clientFailureMessage();
    void memberOrder_data();
    void memberOrder();
    void displayText();
};

// What decode makes of a body: an object passes, also when it comes as text. Text that is complete
// JSON but no object gives an empty object, and text that is not JSON is kept under "message", so
// that it can still be shown.
void TestReplyCheck::decodeBody_data()
{
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QByteArray>("expected");
    // Undefined is what QJsonObject returns for a missing member; it counts the same as null and
    // empty text.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QByteArray("{}");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QByteArray("{}");
    QTest::newRow("empty text") << QJsonValue(QString()) << QByteArray("{}");
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << QByteArray(R"({"a":1})");
    QTest::newRow("object text") << QJsonValue(QStringLiteral(R"( {"a": [1]} )")) << QByteArray(R"({"a":[1]})");
    QTest::newRow("list text") << QJsonValue(QStringLiteral("[1, 2]")) << QByteArray("{}");
    QTest::newRow("number text") << QJsonValue(QStringLiteral("3")) << QByteArray("{}");
    // The quotes make this a complete JSON string, so it is dropped like the list and the number,
    // while the unquoted words below are kept.
    QTest::newRow("quoted text") << QJsonValue(QStringLiteral(R"("hi")")) << QByteArray("{}");
    QTest::newRow("plain text") << QJsonValue(QStringLiteral("Bad Gateway"))
                                << QByteArray(R"({"message":"Bad Gateway"})");
    // It begins like a number, but the rest makes it no single JSON value, so the whole text
    // becomes the message.
    QTest::newRow("two values") << QJsonValue(QStringLiteral("1,2")) << QByteArray(R"({"message":"1,2"})");
    QTest::newRow("list") << QJsonValue(QJsonArray{1}) << QByteArray("{}");
    QTest::newRow("number") << QJsonValue(5) << QByteArray("{}");
}

void TestReplyCheck::decodeBody()
{
    QFETCH(QJsonValue, body);
    QFETCH(QByteArray, expected);
    // The expected text is parsed too, so blanks and the order of members do not matter.
    QCOMPARE(decode(body), QJsonDocument::fromJson(expected).object());
}

// The rows fix the order in which a text is looked for: "message", then "error", then the first
// validation message in "errors", and last the text for the status. A blank or null value passes
// the turn to the next source.
void TestReplyCheck::failingReplyMessage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    QTest::newRow("message first") << 400 << QByteArray(R"({"error": "E", "message": "M"})") << "M";
    QTest::newRow("empty message passed over") << 400 << QByteArray(R"({"message": "", "error": "E"})") << "E";
    // Two spaces count as blank, just as the empty text does, so neither member is used.
    QTest::newRow("blank message and error: the status's text")
        << 403 << QByteArray(R"({"message": "  ", "error": ""})")
        << "Akun tidak memiliki akses atau sudah tidak aktif.";
    QTest::newRow("empty validation message: the status's text")
        << 422 << QByteArray(R"({"message": "", "errors": {"a": [""]}})") << "Data yang dikirim belum valid.";
    QTest::newRow("null message skipped") << 400 << QByteArray(R"({"message": null, "error": "E"})") << "E";
    // A number is shown as its text and does not count as a missing message.
    QTest::newRow("numeric message") << 400 << QByteArray(R"({"message": 12})") << "12";
    QTest::newRow("error before validation") << 422 << QByteArray(R"({"error": "E", "errors": {"a": ["x"]}})") << "E";
    // QJsonObject sorts its keys, which would put "alpha" first and give "Lain". The written order
    // has to come from the text of the body.
    QTest::newRow("first message of first field, in written order")
        << 422 << QByteArray(R"({"errors": {"zeta": ["Pertama", "Kedua"], "alpha": ["Lain"]}})") << "Pertama";
    QTest::newRow("single text field") << 422 << QByteArray(R"({"errors": {"b": "Satu", "a": "Dua"}})") << "Satu";
    // The field holds no message to take, so the list itself is turned into text. "[]" is not
    // blank and therefore wins over the status's text.
    QTest::newRow("empty list of first field is the list's text")
        << 422 << QByteArray(R"({"errors": {"a": []}})") << "[]";
    QTest::newRow("empty errors") << 422 << QByteArray(R"({"errors": {}})") << "Data yang dikirim belum valid.";
    QTest::newRow("errors as list") << 422 << QByteArray(R"({"errors": ["x"]})") << "Data yang dikirim belum valid.";
    // The page is no JSON, so decode keeps it as the message, and the text for 500 is not used.
    QTest::newRow("html page") << 500 << QByteArray("<html><body>Oops</body></html>")
                               << "<html><body>Oops</body></html>";
    QTest::newRow("teapot without body") << 418 << QByteArray() << "Request gagal (HTTP 418).";
    // A redirect is no success here: handleResponse throws for it as it does for 4xx and 5xx.
    QTest::newRow("redirect") << 302 << QByteArray() << "Request gagal (HTTP 302).";
    // The list is valid JSON without members, so no message is found and the text for 401 is used.
    QTest::newRow("list body") << 401 << QByteArray("[1]") << "Sesi login sudah berakhir. Silakan masuk kembali.";
}

void TestReplyCheck::failingReplyMessage()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    try {
        // The call has to throw. If it returns, QFAIL in the next line ends the test.
        handleResponse(parseBody(status, body));
        QFAIL("no exception");
    } catch (const ApiException& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.statusCode(), std::optional<int>(status));
        // A reply did arrive, so the error must not be taken for a lost connection.
        QVERIFY(!error.isNetworkError());
    }
    // Handing the body over as unparsed text gives the same message.
    try {
        // The third member stays empty, so the order of the fields in "errors" can be found only
        // in the text passed as the body.
        handleResponse(ApiReply{status, QJsonValue(QString::fromUtf8(body)), {}});
        QFAIL("no exception");
    } catch (const ApiException& error) {
        QCOMPARE(error.message(), message);
    }
}

// An invalid QVariant as the message means that no exception is expected; a valid one holds the
// expected text.
void TestReplyCheck::successFalse_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariant>("message");
    QTest::newRow("false without message") << QByteArray(R"({"success": false})") << QVariant("Request gagal.");
    QTest::newRow("false with null message")
        << QByteArray(R"({"success": false, "message": null})") << QVariant("Request gagal.");
    QTest::newRow("false with message") << QByteArray(R"({"success": false, "message": "Ditolak"})")
                                        << QVariant("Ditolak");
    QTest::newRow("false with an empty message")
        << QByteArray(R"({"success": false, "message": ""})") << QVariant("Request gagal.");
    QTest::newRow("true") << QByteArray(R"({"success": true})") << QVariant();
    QTest::newRow("absent") << QByteArray(R"({"data": 1})") << QVariant();
    // Just the JSON value false marks a failure. The text "false" and the number 0 pass as
    // success.
    QTest::newRow("text false") << QByteArray(R"({"success": "false"})") << QVariant();
    QTest::newRow("zero") << QByteArray(R"({"success": 0})") << QVariant();
}

// A success status is not enough: a body that is present must also be JSON. Otherwise a page from
// a proxy, or a reply that was cut off, would pass as an empty result.
void TestReplyCheck::successWithUnreadableBody_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("fails");
    QTest::newRow("a proxy's page") << 200 << QByteArray("<html><body>Peringatan</body></html>") << true;
    QTest::newRow("plain text") << 201 << QByteArray("Created") << true;
    QTest::newRow("cut-off JSON") << 200 << QByteArray(R"({"success": true, "data": [)") << true;
    // Having no body is different from having an unreadable one, and counts as success.
    QTest::newRow("no body") << 204 << QByteArray() << false;
    QTest::newRow("JSON object") << 200 << QByteArray(R"({"success": true})") << false;
    // A list is readable, so it is accepted although it is no object.
    QTest::newRow("JSON list") << 200 << QByteArray("[1]") << false;
}

void TestReplyCheck::successWithUnreadableBody()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, fails);
    try {
        handleResponse(parseBody(status, body));
        // Reached only when nothing was thrown, so the row must not expect a failure.
        QVERIFY(!fails);
    } catch (const ApiException& error) {
        QVERIFY(fails);
        // The body is not quoted, unlike with a failing status, where the text of a page becomes
        // the message.
        QCOMPARE(error.message(), QStringLiteral("Koneksi ke server terputus. Silakan coba lagi."));
        // The error carries no status although one arrived: 200 would say that the request had
        // succeeded.
        QVERIFY(!error.statusCode());
    }
}

void TestReplyCheck::successFalse()
{
    QFETCH(QByteArray, body);
    QFETCH(QVariant, message);
    try {
        // 201 is a success status, so the outcome depends on the member "success" alone.
        const QJsonObject object = handleResponse(parseBody(201, body));
        QVERIFY(!message.isValid());
        // The object comes back whole, including the member "success" if it has one.
        QCOMPARE(object, QJsonDocument::fromJson(body).object());
    } catch (const ApiException& error) {
        QVERIFY(message.isValid());
        QCOMPARE(error.message(), message.toString());
        // The body was readable here, so the error keeps the status, in contrast to the unreadable
        // bodies above.
        QCOMPARE(error.statusCode(), std::optional<int>(201));
    }
}

void TestReplyCheck::defaultStatusMessage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("401") << 401 << "Sesi login sudah berakhir. Silakan masuk kembali.";
    QTest::newRow("403") << 403 << "Akun tidak memiliki akses atau sudah tidak aktif.";
    QTest::newRow("404") << 404 << "Data yang diminta tidak ditemukan.";
    QTest::newRow("422") << 422 << "Data yang dikirim belum valid.";
    QTest::newRow("429") << 429 << "Terlalu banyak request. Silakan coba beberapa saat lagi.";
    QTest::newRow("500") << 500 << "Terjadi gangguan pada server.";
    for (int status : {502, 503, 504}) {
        QTest::addRow("%d", status) << status << "Server sedang tidak tersedia. Silakan coba lagi.";
    }
    // 501 lies between statuses that have a text of their own but has none itself, so its number
    // is shown.
    QTest::newRow("501") << 501 << "Request gagal (HTTP 501).";
    QTest::newRow("0") << 0 << "Request gagal (HTTP 0).";
}

void TestReplyCheck::defaultStatusMessage()
{
    QFETCH(int, status);
    QTEST(ReplyCheck::defaultStatusMessage(status), "message");
}

// The kind travels through the table as an int and is cast back in the test.
void TestReplyCheck::clientFailureMessage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    using Kind = ClientFailure::Kind;
    QTest::newRow("connect time-out") << int(Kind::ConnectTimeout)
                                      << "Server terlalu lama merespons. Silakan coba lagi.";
    QTest::newRow("send time-out") << int(Kind::SendTimeout)
                                   << "Pengiriman data terlalu lama. Periksa koneksi internet.";
    QTest::newRow("receive time-out") << int(Kind::ReceiveTimeout)
                                      << "Server terlalu lama merespons. Silakan coba lagi.";
    QTest::newRow("connection error") << int(Kind::ConnectionError)
                                      << "Tidak dapat terhubung ke server. Periksa koneksi internet.";
    QTest::newRow("cancelled") << int(Kind::Cancelled) << "Request dibatalkan.";
    QTest::newRow("other") << int(Kind::Other) << "Koneksi ke server terputus. Silakan coba lagi.";
}

void TestReplyCheck::clientFailureMessage()
{
    QFETCH(int, kind);
    // Without a reply the text depends on the kind alone, and the error counts as a network error.
    const ApiException error = mapClientError(ClientFailure{ClientFailure::Kind(kind), std::nullopt});
    QTEST(error.message(), "message");
    QVERIFY(!error.statusCode());
    QVERIFY(error.isNetworkError());

    // A failure that carries a reply speaks with the reply's words.
    const ApiException withReply =
        mapClientError(ClientFailure{ClientFailure::Kind(kind), parseBody(600, R"({"errors": {"f": ["Salah"]}})")});
    QCOMPARE(withReply.message(), QStringLiteral("Salah"));
    // The reply decides for every kind of failure: even the unusual status 600 is passed on, and
    // the error is no longer a network error.
    QCOMPARE(withReply.statusCode(), std::optional<int>(600));
    QVERIFY(!withReply.isNetworkError());
}

// The expected value is the first key in the named object as written, which QJsonObject cannot
// tell because it sorts its keys. Where there is no such key, the result is empty.
void TestReplyCheck::memberOrder_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("first");
    QTest::newRow("plain") << QByteArray(R"({"errors": {"b": 1, "a": 2}})") << "b";
    // Three traps before the real member: an "errors" one level deeper, the same word inside a
    // string, and a closing brace inside a string. A search that ignored depth would answer "no"
    // instead of "z".
    QTest::newRow("after nested values")
        << QByteArray(
               R"({"x": {"errors": {"no": 1}}, "s": "\"errors\"", "l": [1, {"y": "}"}], "errors": {"z": [], "a": 1}})")
        << "z";
    // In the raw literal the escapes stay as they are for the JSON reader; the result must hold
    // the characters they stand for.
    QTest::newRow("escaped key") << QByteArray(R"({"errors": {"n\u00e9\"q": 1, "a": 2}})")
                                 << QString::fromUtf8("n\u00e9\"q");
    // Of two members with the same name the later one is used, and within it "c" is written before
    // "a".
    QTest::newRow("last duplicate wins") << QByteArray(R"({"errors": {"b": 1}, "errors": {"c": 1, "a": 1}})") << "c";
    QTest::newRow("errors not an object") << QByteArray(R"({"errors": ["b"]})") << "";
    QTest::newRow("not an object") << QByteArray(R"(["errors"])") << "";
    // The text ends inside the key, so there is no complete member to report.
    QTest::newRow("truncated") << QByteArray(R"({"errors": {"b)") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestReplyCheck::memberOrder()
{
    QFETCH(QByteArray, json);
    QTEST(firstMemberOf(json, QStringLiteral("errors")), "first");
}

void TestReplyCheck::displayText()
{
    // The slot has the same name as the free function and hides it, hence the leading colons. The
    // text of an ApiException is shown unchanged, while other exceptions lose the first
    // "Exception: " and keep later ones.
    QCOMPARE(::displayText(ApiException(QStringLiteral("Exception: tetap"))), QStringLiteral("Exception: tetap"));
    QCOMPARE(::displayText(std::runtime_error("Exception: Gagal. Exception: lagi")),
             QStringLiteral("Gagal. Exception: lagi"));
}

// Another try makes sense without a connection and after a server error. A refusal with 4xx would
// stay the same, except for 408 and 429, which depend on the moment.
void TestReplyCheck::retryOnlyWhereTheAnswerMayChange_data()
{
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("mayChange");
    QTest::newRow("no connection") << std::optional<int>() << true << true;
    QTest::newRow("400 refused") << std::optional<int>(400) << false << false;
    QTest::newRow("403 not linked") << std::optional<int>(403) << false << false;
    QTest::newRow("404 gone") << std::optional<int>(404) << false << false;
    QTest::newRow("408 timed out") << std::optional<int>(408) << false << true;
    QTest::newRow("429 too many") << std::optional<int>(429) << false << true;
    QTest::newRow("500 hub failed") << std::optional<int>(500) << false << true;
    QTest::newRow("503 down for a moment") << std::optional<int>(503) << false << true;
}

void TestReplyCheck::retryOnlyWhereTheAnswerMayChange()
{
    QFETCH(std::optional<int>, status);
    QFETCH(bool, network);
    QFETCH(bool, mayChange);
    QCOMPARE(mayChangeOnRetry(ApiException(QStringLiteral("x"), status, network)), mayChange);
    // An exception that is no ApiException says nothing about the answer, so another try is
    // allowed. This does not depend on the row.
    QVERIFY(mayChangeOnRetry(std::runtime_error("Exception: lain")));
}

QTEST_GUILESS_MAIN(TestReplyCheck)
#include "tst_reply_check.moc"
