/*
 * Follows an approval form from the field descriptions in JSON to the object that is sent back.
 * fieldsFrom turns descriptions into Field records with a kind, a label and a starting value;
 * FormState holds what is typed or chosen and recalculates the deduction; result() reads the
 * values out, and payload() joins them with the action. The tests take these stages in that order,
 * and each builds its own FormState, so no edit carries over from one row to the next.
 */
#include "requests/approval_form.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Approval;

namespace {

// Expects a JSON list. Text that does not parse, or holds an object, gives an empty list, and a
// later access by index would then have nothing to read.
QList<Field> fields(const char* json)
{
    return fieldsFrom(QJsonDocument::fromJson(json).array());
}

// The three fields the hub asks for when an area manager approves a PIT request.
const char* pitFields = R"([
    {"name":"approved_amount","label":"Nominal Disetujui","type":"currency","default":15000000},
    {"name":"approved_tenor_months","label":"Tenor Cicilan","type":"select","default":"6",
     "options":[{"value":"2","label":"2 Bulan"},{"value":"6","label":"6 Bulan"},{"value":"12","label":"12 Bulan"}]},
    {"name":"approved_deduction_amount","label":"Cicilan / Bulan","type":"currency","default":"Rp 2.600.000"}])";

} // namespace

class TestApprovalForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldKinds_data();
    void fieldKinds();
    void selectStart_data();
    void selectStart();
    void deductionFollowsAmountAndTenor_data();
    void deductionFollowsAmountAndTenor();
    void tenorAsTextNeverRecalculates();
    void resultValues_data();
    void resultValues();
    void unnamedFieldIsNotSent();
    void payload_data();
    void payload();
};

void TestApprovalForm::fieldKinds_data()
{
    QTest::addColumn<QByteArray>("description");
    // The enum is held as an int and cast the same way when compared, so a failure prints numbers
    // rather than names.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    // The amount is taken from the digits, so "1.500.000,-" reads as 1500000 and is written out
    // again with dots. Without a label, the name is shown.
    QTest::newRow("currency") << QByteArray(R"({"name":"x","type":"currency","default":"1.500.000,-"})")
                              << int(FieldKind::Currency) << "x"
                              << "Rp 1.500.000";
    QTest::newRow("currency without default")
        << QByteArray(R"({"name":"x","label":"Nominal","type":"currency"})") << int(FieldKind::Currency) << "Nominal"
        << "Rp 0";
    // The name approved_amount turns a text field into a currency one, so the default 5 is shown
    // as "Rp 5".
    QTest::newRow("amount by name, typed text") << QByteArray(R"({"name":"approved_amount","type":"text","default":5})")
                                                << int(FieldKind::Currency) << "approved_amount"
                                                << "Rp 5";
    // The name does not override a select: it stays a drop-down, and its text is empty rather than
    // "Rp 0".
    QTest::newRow("amount by name, typed select")
        << QByteArray(R"({"name":"approved_amount","type":"select"})") << int(FieldKind::Select) << "approved_amount"
        << "";
    QTest::newRow("number") << QByteArray(R"({"name":"n","type":"number","default":3})") << int(FieldKind::Number)
                            << "n"
                            << "3";
    QTest::newRow("no type is text") << QByteArray(R"({"name":"note"})") << int(FieldKind::Text) << "note"
                                     << "";
    // A type that is not recognised falls back to text and keeps its default as it stands.
    QTest::newRow("unknown type is text")
        << QByteArray(R"({"name":"note","type":"date","default":"x"})") << int(FieldKind::Text) << "note"
        << "x";
}

void TestApprovalForm::fieldKinds()
{
    QFETCH(QByteArray, description);
    // The 7 and the "x" are not objects and must be dropped, which the size check confirms before
    // the first entry is read.
    const QList<Field> parsed = fieldsFrom(QJsonArray{QJsonDocument::fromJson(description).object(), 7, "x"});
    QCOMPARE(parsed.size(), 1);
    QTEST(int(parsed[0].kind), "kind");
    QTEST(parsed[0].label, "label");
    QTEST(parsed[0].initialText, "text");
}

void TestApprovalForm::selectStart_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QJsonValue>("selected");
    QTest::addColumn<QStringList>("labels");

    // Default and option values are compared as text, and the selection is a string even when both
    // were numbers: 6 becomes "6". An option without a label shows its value.
    QTest::newRow("default matches") << QByteArray(R"({"name":"t","type":"select","default":6,
        "options":[{"value":"3","label":"3 Bulan"},{"value":6}]})")
                                     << QJsonValue("6") << QStringList{"3 Bulan", "6"};
    // With no option for "9", the first one is selected. The option without a value keeps its
    // place in the list, while the bare "x" is dropped.
    QTest::newRow("default matches nothing") << QByteArray(R"({"name":"t","type":"select","default":"9",
        "options":[{"value":3},{"label":"Tanpa nilai"},"x"]})")
                                             << QJsonValue("3") << QStringList{"3", "Tanpa nilai"};
    // The first option is taken even when it has no value, so the selection is null and does not
    // move on to "1".
    QTest::newRow("first option has no value") << QByteArray(R"({"name":"t","type":"select",
        "options":[{"label":"Pilih"},{"value":"1"}]})")
                                               << QJsonValue(QJsonValue::Null) << QStringList{"Pilih", "1"};
    QTest::newRow("no options") << QByteArray(R"({"name":"t","type":"select","default":"1"})")
                                << QJsonValue(QJsonValue::Null) << QStringList{};
    QTest::newRow("option without anything") << QByteArray(R"({"name":"t","type":"select","options":[{}]})")
                                             << QJsonValue(QJsonValue::Null) << QStringList{"-"};
}

void TestApprovalForm::selectStart()
{
    QFETCH(QByteArray, description);
    const QList<Field> parsed = fieldsFrom(QJsonArray{QJsonDocument::fromJson(description).object()});
    // QJsonValue compares type as well as content, so a selection of the number 6 would fail
    // against "6".
    QTEST(parsed[0].initialSelection, "selected");
    QStringList labels;
    for (const Option& option : parsed[0].options) {
        labels.append(option.label);
    }
    QTEST(labels, "labels");
    // A drop-down without options is still sent, as null.
    QVERIFY(FormState(parsed).result().contains(QStringLiteral("t")));
}

void TestApprovalForm::deductionFollowsAmountAndTenor_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("tenor");
    QTest::addColumn<QString>("shownAmount");
    QTest::addColumn<QString>("deduction");

    // The deduction is the amount divided by the tenor, rounded to a whole number: 10000000 / 12 =
    // 833333.33, shown as "Rp 833.333".
    QTest::newRow("ten million over a year") << "10000000"
                                             << "12"
                                             << "Rp 10.000.000"
                                             << "Rp 833.333";
    // 5 / 2 = 2.5 goes up to 3, where cutting off the fraction would give 2.
    QTest::newRow("a half rounds away from zero") << "5"
                                                  << "2"
                                                  << "Rp 5"
                                                  << "Rp 3";
    // The letters and dots are skipped, leaving 1200000; divided by 6 that is 200000. The field
    // shows the cleaned amount, not what was typed.
    QTest::newRow("typed with separators") << "Rp 1.200.000x"
                                           << "6"
                                           << "Rp 1.200.000"
                                           << "Rp 200.000";
    // Choosing 12 months made it Rp 1.250.000; an amount of nothing leaves that alone.
    QTest::newRow("cleared amount keeps the deduction") << ""
                                                        << "12"
                                                        << "Rp 0"
                                                        << "Rp 1.250.000";
    // Twenty nines do not fit in 64 bits, so the amount becomes 0 and, as with a cleared field,
    // the deduction is left alone.
    QTest::newRow("too many digits") << "99999999999999999999"
                                     << "12"
                                     << "Rp 0"
                                     << "Rp 1.250.000";
}

void TestApprovalForm::deductionFollowsAmountAndTenor()
{
    QFETCH(QString, amount);
    QFETCH(QString, tenor);
    FormState state(fields(pitFields));
    // Nothing is recalculated before the first edit: the hub's default stays.
    QCOMPARE(state.text(QStringLiteral("approved_deduction_amount")), QStringLiteral("Rp 2.600.000"));
    QCOMPARE(state.text(QStringLiteral("approved_amount")), QStringLiteral("Rp 15.000.000"));

    // The tenor has to be chosen first. It recalculates from the default amount, 15000000 / 12 =
    // 1250000, and the two rows with no usable amount expect exactly that figure. In the other
    // order the amount would already be 0 and the default of 2600000 would remain.
    state.select(QStringLiteral("approved_tenor_months"), QJsonValue(tenor));
    state.editText(QStringLiteral("approved_amount"), amount);
    QTEST(state.text(QStringLiteral("approved_amount")), "shownAmount");
    QTEST(state.text(QStringLiteral("approved_deduction_amount")), "deduction");
}

void TestApprovalForm::tenorAsTextNeverRecalculates()
{
    // The amount and the deduction have no type here; their names make them currency fields, so
    // the default 100 is shown as "Rp 100".
    FormState state(fields(R"([{"name":"approved_amount"},{"name":"approved_tenor_months","type":"number",
        "default":"12"},{"name":"approved_deduction_amount","default":100}])"));
    state.editText(QStringLiteral("approved_amount"), QStringLiteral("1200"));
    QCOMPARE(state.text(QStringLiteral("approved_deduction_amount")), QStringLiteral("Rp 100"));

    // Choosing a tenor after the amount was edited recalculates too; an edited deduction is overwritten.
    FormState pit(fields(pitFields));
    pit.editText(QStringLiteral("approved_deduction_amount"), QStringLiteral("123"));
    QCOMPARE(pit.text(QStringLiteral("approved_deduction_amount")), QStringLiteral("Rp 123"));
    // The amount is still the default, so the result is 15000000 / 2 = 7500000.
    pit.select(QStringLiteral("approved_tenor_months"), QJsonValue(QStringLiteral("2")));
    QCOMPARE(pit.text(QStringLiteral("approved_deduction_amount")), QStringLiteral("Rp 7.500.000"));
}

void TestApprovalForm::resultValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QJsonValue>("sent");

    // Text that reads as a number is sent as a JSON number even from a text field, so the leading
    // zeros are lost.
    QTest::newRow("leading zeros make a number") << "text"
                                                 << "0012" << QJsonValue(12);
    // Blanks at both ends are removed, but the text is otherwise sent as typed.
    QTest::newRow("not a number stays text") << "text"
                                             << " 12a " << QJsonValue("12a");
    // Blank input is sent as an empty string, not as null or 0.
    QTest::newRow("empty text") << "text"
                                << "  " << QJsonValue("");
    // The 0x prefix is understood: 0x1F is 16 + 15 = 31.
    QTest::newRow("hexadecimal reads as a number") << "number"
                                                   << "0x1F" << QJsonValue(31);
    QTest::newRow("currency digits") << "currency"
                                     << "Rp 1.234" << QJsonValue(1234);
    // A currency field is sent as a number in any case, so input without digits becomes 0 rather
    // than text.
    QTest::newRow("currency without digits") << "currency"
                                             << "abc" << QJsonValue(0);
}

void TestApprovalForm::resultValues()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    FormState state(fieldsFrom(QJsonArray{QJsonObject{{"name", "f"}, {"type", type}}}));
    state.editText(QStringLiteral("f"), typed);
    QTEST(state.result().value(QStringLiteral("f")), "sent");
}

void TestApprovalForm::unnamedFieldIsNotSent()
{
    // The first two fields have no name. They stay in the form and can be shown, but there is no
    // key under which to send them.
    FormState state(fields(R"([{"label":"Catatan"},{"type":"select","options":[{"value":"1"}]},{"name":"x"}])"));
    QCOMPARE(state.fields().size(), 3);
    QCOMPARE(state.fields()[0].label, QStringLiteral("Catatan"));
    // The empty name must not act as a key for the unnamed fields: this text may not turn up in
    // the result.
    state.editText(QString(), QStringLiteral("ignored"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(state.result(), (QJsonObject{{"x", ""}}));
}

void TestApprovalForm::payload_data()
{
    QTest::addColumn<QJsonValue>("action");
    QTest::addColumn<QJsonObject>("result");
    QTest::addColumn<QJsonObject>("sent");

    // An undefined action adds no key, and neither does the null in the next row, so the request
    // carries the fields alone.
    QTest::newRow("nothing at all") << QJsonValue(QJsonValue::Undefined) << QJsonObject() << QJsonObject();
    QTest::newRow("null action") << QJsonValue(QJsonValue::Null) << QJsonObject{{"a", 1}} << QJsonObject{{"a", 1}};
    QTest::newRow("action and fields") << QJsonValue("approve_area_manager") << QJsonObject{{"approved_amount", 5}}
                                       << QJsonObject{{"action", "approve_area_manager"}, {"approved_amount", 5}};
    // The field values are laid over the action, so a field of that name replaces it.
    QTest::newRow("a field named action wins")
        << QJsonValue("approve") << QJsonObject{{"action", "other"}} << QJsonObject{{"action", "other"}};
}

void TestApprovalForm::payload()
{
    QFETCH(QJsonValue, action);
    QFETCH(QJsonObject, result);
    // Qualified because the plain name would find this slot before the function in the namespace.
    QTEST(Approval::payload(action, result), "sent");
}

// FormState is driven without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestApprovalForm)
#include "tst_approval_form.moc"
