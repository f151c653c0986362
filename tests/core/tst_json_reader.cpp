/*
 * Checks how JSON values of uncertain type are read as text, number, flag, object or list, and how
 * whole numbers are parsed from text. Rows hold raw JSON, which a small helper turns into a single
 * value. Where a reader may find nothing, the table stores an invalid QVariant, and the test
 * compares presence before content.
 */
#include "json_reader.h"
#include "whole_number.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Wraps the text in an array, since QJsonDocument takes an object or array at the top level and
// would reject a bare 42. The marker <absent> gives Undefined, what a lookup of a missing key
// returns. Malformed JSON in a row would also end as Undefined, because first() on an empty array
// yields that.
QJsonValue value(const QByteArray& json)
{
    if (json == "<absent>") {
        return QJsonValue(QJsonValue::Undefined);
    }
    return QJsonDocument::fromJson('[' + json + ']').array().first();
}

} // namespace

class TestJsonReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForm_data();
    void textForm();
    void lenientInt_data();
    void lenientInt();
    void isTrue();
    void mapList();
    void wholeNumber_data();
    void wholeNumber();
};

void TestJsonReader::textForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("text") << QByteArray(R"(" a ")") << QVariant(QStringLiteral(" a "));
    // Empty text is still a value and must differ from null: a result is present and it is "".
    QTest::newRow("empty text") << QByteArray(R"("")") << QVariant(QString(""));
    QTest::newRow("integer") << QByteArray("42") << QVariant(QStringLiteral("42"));
    // This is 2^53 + 1, which a double cannot hold; going through one would print a final 2
    // instead of 3.
    QTest::newRow("large integer") << QByteArray("9007199254740993") << QVariant(QStringLiteral("9007199254740993"));
    QTest::newRow("fraction") << QByteArray("1.5") << QVariant(QStringLiteral("1.5"));
    QTest::newRow("negative") << QByteArray("-3") << QVariant(QStringLiteral("-3"));
    QTest::newRow("true") << QByteArray("true") << QVariant(QStringLiteral("true"));
    QTest::newRow("false") << QByteArray("false") << QVariant(QStringLiteral("false"));
    QTest::newRow("object") << QByteArray(R"({"a":1})") << QVariant(QStringLiteral(R"({"a":1})"));
    QTest::newRow("null") << QByteArray("null") << QVariant();
    QTest::newRow("absent") << QByteArray("<absent>") << QVariant();
}

void TestJsonReader::textForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, expected);
    const auto text = Json::textForm(value(json));
    // Comes first because QCOMPARE leaves the function on failure, so a missing result is reported
    // as such.
    QCOMPARE(text.has_value(), expected.isValid());
    if (text) {
        QCOMPARE(*text, expected.toString());
    }
    QCOMPARE(Json::text(value(json)), expected.isValid() ? expected.toString() : QString());
    // The fallback replaces null and absent values, not empty text: the row with "" expects ""
    // here, not "?".
    QCOMPARE(Json::text(value(json), QStringLiteral("?")),
             expected.isValid() ? expected.toString() : QStringLiteral("?"));
}

void TestJsonReader::lenientInt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("integer") << QByteArray("12") << qint64(12);
    // A JSON number is judged by its value, so 12.0 is 12. Text is judged by its form, and "1.0"
    // below is refused.
    QTest::newRow("integral double") << QByteArray("12.0") << qint64(12);
    QTest::newRow("digits") << QByteArray(R"("34")") << qint64(34);
    QTest::newRow("signed digits") << QByteArray(R"("+34")") << qint64(34);
    // Hexadecimal is refused here, while parseWholeNumber accepts it.
    QTest::newRow("hexadecimal text is not decimal") << QByteArray(R"("0x1F")") << qint64(-1);
    QTest::newRow("fraction") << QByteArray("1.5") << qint64(-1);
    QTest::newRow("text fraction") << QByteArray(R"("1.0")") << qint64(-1);
    QTest::newRow("empty") << QByteArray(R"("")") << qint64(-1);
    QTest::newRow("bool") << QByteArray("true") << qint64(-1);
    QTest::newRow("null") << QByteArray("null") << qint64(-1);
    QTest::newRow("object") << QByteArray("{}") << qint64(-1);
}

void TestJsonReader::lenientInt()
{
    QFETCH(QByteArray, json);
    // -1 is the fallback passed in, and no row has it as a genuine value, so an expected -1 means
    // the input was refused.
    QTEST(Json::lenientInt(value(json), -1), "expected");
}

void TestJsonReader::isTrue()
{
    QVERIFY(Json::isTrue(value("true")));
    // Only the JSON literal true counts; neither the text "true" nor 1 does. The input is passed
    // as the failure message because a loop has no row name to tell the cases apart.
    for (const char* json : {"false", R"("true")", "1", "null", "<absent>", "{}"}) {
        QVERIFY2(!Json::isTrue(value(json)), json);
    }
}

void TestJsonReader::mapList()
{
    const auto objects = Json::mapList(value(R"([{"a": 1}, 2, "x", null, [], {"b": 2}])"));
    // The size is checked before indexing, as a failed comparison returns and keeps the accesses
    // below within bounds.
    QCOMPARE(objects.size(), 2);
    QCOMPARE(objects[0].value("a").toInt(), 1);
    QCOMPARE(objects[1].value("b").toInt(), 2);
    // A lone object is not treated as a list of one; a value of the wrong kind gives an empty
    // result.
    QVERIFY(Json::mapList(value(R"({"a": 1})")).isEmpty());
    QVERIFY(Json::mapList(value("null")).isEmpty());
    QVERIFY(Json::object(value("[1]")).isEmpty());
    QVERIFY(Json::array(value("{}")).isEmpty());
}

void TestJsonReader::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    // The two columns are the results of parseWholeNumber and parseDecimalInteger for the same
    // text. They part ways on hexadecimal, which the second refuses.
    QTest::addColumn<QVariant>("whole");
    QTest::addColumn<QVariant>("decimal");
    QTest::newRow("plain") << "1500000" << QVariant(1500000LL) << QVariant(1500000LL);
    QTest::newRow("spaces and sign") << "  -2500 " << QVariant(-2500LL) << QVariant(-2500LL);
    QTest::newRow("plus") << "+7" << QVariant(7LL) << QVariant(7LL);
    QTest::newRow("hex") << "0x1f" << QVariant(31LL) << QVariant();
    // The sign stands before the prefix, and the X may be a capital.
    QTest::newRow("negative hex") << "-0X10" << QVariant(-16LL) << QVariant();
    QTest::newRow("bare 0x") << "0x" << QVariant() << QVariant();
    QTest::newRow("decimal point") << "1500000.00" << QVariant() << QVariant();
    QTest::newRow("empty") << "" << QVariant() << QVariant();
    QTest::newRow("sign only") << "-" << QVariant() << QVariant();
    QTest::newRow("inner space") << "1 000" << QVariant() << QVariant();
    QTest::newRow("max") << "9223372036854775807" << QVariant(std::numeric_limits<qint64>::max())
                         << QVariant(std::numeric_limits<qint64>::max());
    // The minimum's magnitude is one more than the maximum, so reading the digits as a positive
    // qint64 and negating afterwards would overflow on this valid input.
    QTest::newRow("min") << "-9223372036854775808" << QVariant(std::numeric_limits<qint64>::min())
                         << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("above max") << "9223372036854775808" << QVariant() << QVariant();
    QTest::newRow("below min") << "-9223372036854775809" << QVariant() << QVariant();
    QTest::newRow("hex max") << "0x7fffffffffffffff" << QVariant(std::numeric_limits<qint64>::max()) << QVariant();
    // 2^63 as hexadecimal must be refused, not wrapped round to the negative minimum with the same
    // bits.
    QTest::newRow("hex above max") << "0x8000000000000000" << QVariant() << QVariant();
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << QVariant() << QVariant();
}

void TestJsonReader::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(QVariant, whole);
    QFETCH(QVariant, decimal);
    const auto parsedWhole = parseWholeNumber(text);
    QCOMPARE(parsedWhole.has_value(), whole.isValid());
    if (parsedWhole) {
        // Dereferenced only when present; rows with an invalid expectation end with the presence
        // check.
        QCOMPARE(*parsedWhole, whole.toLongLong());
    }
    const auto parsedDecimal = parseDecimalInteger(text);
    QCOMPARE(parsedDecimal.has_value(), decimal.isValid());
    if (parsedDecimal) {
        QCOMPARE(*parsedDecimal, decimal.toLongLong());
    }
}

// The tests need no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
