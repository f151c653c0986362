/*
 * Checks rupiah formatting, digit parsing, conversion from JSON and the two edit filters. Most
 * tests are table-driven: a method ending in _data fills rows, and the method it is paired with
 * runs once for each row. JSON rows are kept as raw bytes and become values only inside the test,
 * so a missing field and a null one stay distinct. No state is shared between tests.
 */
#include "rupiah.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The fragment is wrapped in brackets because a bare scalar such as 12 may not be accepted as a
// whole document; first() takes it back out. Empty input stands for a missing field. A malformed
// fragment also ends up undefined, so a typo in a row behaves like a missing field.
QJsonValue value(const QByteArray& json)
{
    if (json.isEmpty()) {
        return QJsonValue(QJsonValue::Undefined);
    }
    return QJsonDocument::fromJson('[' + json + ']').array().first();
}

} // namespace

class TestRupiah : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grouping_data();
    void grouping();
    void screenFormat_data();
    void screenFormat();
    void formFormat();
    void digitParsers_data();
    void digitParsers();
    void formsToInt_data();
    void formsToInt();
    void typingDigitByDigit();
    void editFilters_data();
    void editFilters();
};

void TestRupiah::grouping_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1.000";
    QTest::newRow("1500000") << qint64(1500000) << "1.500.000";
    // Grouping yields the magnitude only; placing the minus is left to format.
    QTest::newRow("negative") << qint64(-2500) << "2.500";
    QTest::newRow("max") << std::numeric_limits<qint64>::max() << "9.223.372.036.854.775.807";
    // The smallest qint64 has no positive counterpart in the same type, so plain negation would
    // overflow. The expected text ends in 808, one more than the maximum's 807.
    QTest::newRow("min") << std::numeric_limits<qint64>::min() << "9.223.372.036.854.775.808";
}

void TestRupiah::grouping()
{
    QFETCH(qint64, amount);
    QTEST(Rupiah::groupDigits(amount), "grouped");
}

void TestRupiah::screenFormat_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QByteArray("1500000") << "Rp 1.500.000";
    QTest::newRow("negative") << QByteArray("-2500") << "Rp -2.500";
    QTest::newRow("digits as text") << QByteArray(R"(" 250000 ")") << "Rp 250.000";
    // Text is read with its base prefix, so 0x10 gives 16.
    QTest::newRow("hexadecimal text") << QByteArray(R"("0x10")") << "Rp 16";
    // A decimal point makes the text unreadable as a whole number, and the result is 0, not
    // 1500000 or 150000000.
    QTest::newRow("decimal text") << QByteArray(R"("1500000.00")") << "Rp 0";
    QTest::newRow("missing") << QByteArray() << "Rp 0";
    QTest::newRow("null") << QByteArray("null") << "Rp 0";
    QTest::newRow("zero") << QByteArray("0") << "Rp 0";
    QTest::newRow("words") << QByteArray(R"("satu juta")") << "Rp 0";
}

void TestRupiah::screenFormat()
{
    QFETCH(QByteArray, json);
    QTEST(Rupiah::format(value(json)), "text");
}

void TestRupiah::formFormat()
{
    QCOMPARE(Rupiah::format(-2500, Rupiah::Minus::beforeSymbol), QStringLiteral("-Rp 2.500"));
    QCOMPARE(Rupiah::format(2500, Rupiah::Minus::beforeSymbol), QStringLiteral("Rp 2.500"));
    QCOMPARE(Rupiah::format(0, Rupiah::Minus::beforeSymbol), QStringLiteral("Rp 0"));
    // Without the second argument the minus follows the symbol.
    QCOMPARE(Rupiah::format(-7), QStringLiteral("Rp -7"));
}

void TestRupiah::digitParsers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("formatted") << "Rp 1.234.567" << qint64(1234567);
    // Digits are joined across dots and comma alike, so ",89" adds two digits to the amount:
    // 1.234.567,89 becomes 123456789.
    QTest::newRow("with cents") << "Rp 1.234.567,89" << qint64(123456789);
    QTest::newRow("minus is dropped") << "-2.500" << qint64(2500);
    QTest::newRow("nothing") << "Rp" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Twenty nines exceed qint64, whose maximum has 19 digits. The result is 0, not the nearest
    // limit.
    QTest::newRow("too long") << "99999999999999999999" << qint64(0);
    QTest::newRow("leading zeros") << "000123" << qint64(123);
}

void TestRupiah::digitParsers()
{
    QFETCH(QString, text);
    QFETCH(qint64, amount);
    QCOMPARE(Rupiah::digits(text), amount);
}

void TestRupiah::formsToInt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("integer") << QByteArray("12") << qint64(12);
    QTest::newRow("text") << QByteArray(R"("12")") << qint64(12);
    QTest::newRow("text fraction") << QByteArray(R"("12.0")") << qint64(0);
    QTest::newRow("missing") << QByteArray() << qint64(0);
    QTest::newRow("hex text") << QByteArray(R"("0xff")") << qint64(255);
    // True is not counted as 1; it gives 0 like a missing field.
    QTest::newRow("boolean") << QByteArray("true") << qint64(0);
}

void TestRupiah::formsToInt()
{
    QFETCH(QByteArray, json);
    QTEST(Rupiah::amount(value(json)), "amount");
}

void TestRupiah::typingDigitByDigit()
{
    const QStringList shown{"Rp 1", "Rp 12", "Rp 123", "Rp 1.234", "Rp 12.345", "Rp 123.456", "Rp 1.234.567"};
    TextEditValue field;
    for (int i = 0; i < shown.size(); ++i) {
        // The copy keeps the caret of the previous step and only its text grows, so the caret at
        // the end must come from the filter. For example, "Rp 123" plus 4 arrives as "Rp 1234" and
        // leaves as "Rp 1.234".
        TextEditValue typed = field;
        typed.text += QChar(u'1' + i);
        field = Rupiah::FormInputFormatter::formatEditUpdate(field, typed);
        QCOMPARE(field, TextEditValue::withCaretAtEnd(shown[i]));
    }
}

// The filters part ways when no digit is left: the forms filter empties the field, while the
// approval filter shows "Rp 0". With too many digits for qint64 both show "Rp 0".
void TestRupiah::editFilters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("forms");
    QTest::addColumn<QString>("approval");
    QTest::newRow("paste with cents") << "Rp 1.234.567,89"
                                      << "Rp 123.456.789"
                                      << "Rp 123.456.789";
    QTest::newRow("last digit deleted") << "Rp "
                                        << ""
                                        << "Rp 0";
    QTest::newRow("letters only") << "abc"
                                  << ""
                                  << "Rp 0";
    QTest::newRow("too many digits") << "123456789012345678901234"
                                     << "Rp 0"
                                     << "Rp 0";
    QTest::newRow("minus typed") << "-500"
                                 << "Rp 500"
                                 << "Rp 500";
    // The dot is ignored and the digits 12934 are grouped afresh.
    QTest::newRow("digit typed in the middle") << "Rp 1.2934"
                                               << "Rp 12.934"
                                               << "Rp 12.934";
}

void TestRupiah::editFilters()
{
    QFETCH(QString, typed);
    QFETCH(QString, forms);
    QFETCH(QString, approval);
    // Neither caret, 3 before or 2 after, matches the end of an expected text, so a filter that
    // merely carried a caret over would fail.
    const TextEditValue old{QStringLiteral("Rp 1.234"), 3, 3};
    const TextEditValue changed{typed, 2, 2};
    const TextEditValue formsResult = Rupiah::FormInputFormatter::formatEditUpdate(old, changed);
    QCOMPARE(formsResult.text, forms);
    QCOMPARE(formsResult.selectionBase, int(forms.size()));
    QCOMPARE(formsResult.selectionExtent, int(forms.size()));
    QCOMPARE(Rupiah::ApprovalInputFormatter::formatEditUpdate(old, changed), TextEditValue::withCaretAtEnd(approval));
}

// The guiless main is enough, since no window or GUI service is used. The class with Q_OBJECT
// lives in a .cpp file, so its moc output must be included after it.
QTEST_GUILESS_MAIN(TestRupiah)
#include "tst_rupiah.moc"
