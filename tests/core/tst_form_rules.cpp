/*
 * Checks the form rules for cash-advance requests and product instalments: money figures, field
 * checks and their order, fallback texts, digit filtering and what finally gets submitted. Most
 * tests come in pairs, where a function ending in _data fills a table and its namesake runs once
 * per row, reading the columns by name. The rules are called as plain functions on values, so no
 * window, network or file is involved. Amounts are given as typed text, with or without "Rp" and
 * dots, which puts the parsing under test along with the arithmetic.
 */
#include "forms/form_rules.h"

#include <QJsonDocument>
#include <QTest>

using namespace FormRules;

// A type must be known to Qt's metatype system before it can be a table column, because the cells
// are held and fetched by type. The macro has to stand at global scope, after the full definition
// of the type.
Q_DECLARE_METATYPE(FormRules::PitEntry)
Q_DECLARE_METATYPE(TextEditValue)

class TestFormRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name and ties pitFigures_data to pitFigures by the suffix
    // alone. Renaming one of a pair without the other leaves the test without its rows.
    void pitFigures_data();
    void pitFigures();
    void pitChecksInOrder_data();
    void pitChecksInOrder();
    void kasbonFigures_data();
    void kasbonFigures();
    void kasbonChecksInOrder_data();
    void kasbonChecksInOrder();
    void productLabelsAndIds();
    void profileRowsFallBack();
    void digitsOnly_data();
    void digitsOnly();
    void pitSubmission_data();
    void pitSubmission();
    void sentMessage_data();
    void sentMessage();
};

void TestFormRules::pitFigures_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("tenor");
    QTest::addColumn<qint64>("fee");
    QTest::addColumn<qint64>("installment");
    QTest::addColumn<bool>("documents");

    // One month costs 0.34 % of the amount: 1,000,000 gives 3,400. The instalment is amount plus
    // fee, divided by the tenor.
    QTest::newRow("one month") << "Rp 1.000.000" << 1 << qint64(3400) << qint64(1003400) << false;
    QTest::newRow("three months") << "3000000" << 3 << qint64(30600) << qint64(1010200) << false;
    // The fee is 6 × 0.34 % = 2.04 %, so 102,000. 5,102,000 / 6 = 850,333.33, and the instalment
    // goes up to 850,334 so that six payments cover the whole sum.
    QTest::newRow("six months rounds the instalment up") << "5000000" << 6 << qint64(102000) << qint64(850334) << false;
    QTest::newRow("eleven months") << "1000000" << 11 << qint64(37400) << qint64(94310) << false;
    // Twelve months break the monthly pattern: 12 × 0.34 % would be 4.08 % or 489,600, but the fee
    // is a flat 4 %, 480,000.
    QTest::newRow("a year is four percent") << "12000000" << 12 << qint64(480000) << qint64(1040000) << true;
    // 150 × 1.02 % = 1.53 and 50 × 1.02 % = 0.51: halves and above round away from zero.
    QTest::newRow("fee rounds half away from zero") << "150" << 3 << qint64(2) << qint64(51) << false;
    // Fee and instalment round differently. 49 × 1.02 % = 0.4998 drops to 0, while 49 / 3 = 16.33
    // still goes up to 17.
    QTest::newRow("a fee below a half is nothing") << "49" << 3 << qint64(0) << qint64(17) << false;
    QTest::newRow("empty amount") << "" << 6 << qint64(0) << qint64(0) << false;
    // The threshold looks at the amount alone: with the fee added the sum is 10,033,999, yet no
    // documents are needed. The fee itself is 33,999.9966 before rounding.
    QTest::newRow("just below the documents") << "9999999" << 1 << qint64(34000) << qint64(10033999) << false;
    QTest::newRow("documents from ten million") << "10.000.000" << 1 << qint64(34000) << qint64(10034000) << true;
    // A tenor of zero must give zeros instead of reaching the division by the tenor.
    QTest::newRow("no tenor") << "1000000" << 0 << qint64(0) << qint64(0) << false;
}

void TestFormRules::pitFigures()
{
    QFETCH(QString, amount);
    QFETCH(int, tenor);
    const PitFigures figures = PitFigures::of(amount, tenor);
    // QTEST fetches the named column as the type of the first argument, so the column types in the
    // table must match the members exactly, here qint64.
    QTEST(figures.adminFee, "fee");
    QTEST(figures.installment, "installment");
    QTEST(figures.needsGuaranteeDocuments, "documents");
}

void TestFormRules::pitChecksInOrder_data()
{
    QTest::addColumn<PitEntry>("entry");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("firstMessage");
    QTest::addColumn<QString>("documents");

    // The starting point for the rows below, which copy it and spoil one or two members. The
    // initialiser is positional, so reordering the members of PitEntry would silently shift values
    // between neighbours of the same type.
    const PitEntry good{QStringLiteral("BCA"),
                        QStringLiteral("123"),
                        QStringLiteral("Rp 1.000.000"),
                        QStringLiteral("Sekolah"),
                        3,
                        false,
                        false,
                        QString()};
    QTest::newRow("everything right") << good << QStringList{} << QString() << QString();
    // The guarantee is not among the problems, since an empty amount stays below ten million. The
    // order of the names is part of the expectation.
    QTest::newRow("everything empty") << PitEntry{} << QStringList{"bankName", "accountNumber", "amount", "reason"}
                                      << "Field ini wajib diisi." << QString();
    PitEntry blanks = good;
    blanks.accountNumber = QStringLiteral("   ");
    blanks.reason = QStringLiteral("\n ");
    QTest::newRow("blanks are empty") << blanks << QStringList{"accountNumber", "reason"} << "Field ini wajib diisi."
                                      << QString();
    // An amount of zero has its own message, different from the one for an empty field, and it
    // comes first although the reason is missing too.
    PitEntry noAmount = good;
    noAmount.amountText = QStringLiteral("Rp 0");
    noAmount.reason.clear();
    QTest::newRow("amount before reason")
        << noAmount << QStringList{"amount", "reason"} << "Nominal pengajuan wajib diisi." << QString();
    // This entry is changed step by step through the next rows. A row keeps a copy of the entry as
    // it was when added, so moving an assignment past a row changes what that row tests.
    PitEntry large = good;
    large.amountText = QStringLiteral("Rp 10.000.000");
    QTest::newRow("from ten million the guarantee is required")
        << large << QStringList{"guarantee"} << "Field ini wajib diisi."
        << "BPKB/Sertifikat wajib diupload untuk pengajuan minimal Rp10.000.000.";
    large.guarantee = QStringLiteral(" \n ");
    QTest::newRow("a guarantee of blanks is none") << large << QStringList{"guarantee"} << "Field ini wajib diisi."
                                                   << "BPKB/Sertifikat wajib diupload untuk pengajuan minimal "
                                                      "Rp10.000.000.";
    large.guarantee = QStringLiteral("BPKB motor");
    // The field list is clean here while the document check still fails: the two are reported
    // separately, and a caller has to ask both.
    QTest::newRow("both documents missing: the first is named")
        << large << QStringList{} << QString()
        << "BPKB/Sertifikat wajib diupload untuk pengajuan minimal Rp10.000.000.";
    // With the ownership document present the message moves on to the photo, which shows that the
    // document is checked first.
    large.hasOwnershipDocument = true;
    QTest::newRow("the photo missing")
        << large << QStringList{} << QString()
        << "Foto Kendaraan/Bangunan wajib diupload untuk pengajuan minimal Rp10.000.000.";
    PitEntry small = good;
    small.amountText = QStringLiteral("9999999");
    QTest::newRow("below ten million nothing is needed") << small << QStringList{} << QString() << QString();
}

void TestFormRules::pitChecksInOrder()
{
    QFETCH(PitEntry, entry);
    const QList<FieldProblem> problems = pitFieldProblems(entry);
    // The names are gathered in the order the rules return them, so a changed order fails even
    // when the same problems are found.
    QStringList fields;
    for (const FieldProblem& problem : problems) {
        fields.append(problem.field);
    }
    QTEST(fields, "fields");
    // The guard is needed because first() must not be called on an empty list; a faultless entry
    // then compares as an empty message.
    QTEST(problems.isEmpty() ? QString() : problems.first().message, "firstMessage");
    QTEST(pitDocumentProblem(entry), "documents");
}

void TestFormRules::kasbonFigures_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("tenor");
    // The four figures in a cell are unit price, quantity, total and monthly instalment, in the
    // order in which the test function collects them.
    QTest::addColumn<QList<qint64>>("figures");

    QTest::newRow("just loaded") << QByteArray(R"({"id":1,"price":850000})") << "1" << 1
                                 << QList<qint64>{850000, 1, 850000, 850000};
    // 100,000 / 3 = 33,333.33 goes up to 33,334, as with the other form's instalments.
    QTest::newRow("thirds round up") << QByteArray(R"({"id":1,"price":100000})") << "1" << 3
                                     << QList<qint64>{100000, 1, 100000, 33334};
    QTest::newRow("price as text") << QByteArray(R"({"id":1,"price":"150000"})") << "2" << 2
                                   << QList<qint64>{150000, 2, 300000, 150000};
    // A price sent as text must be a whole number. "150000.50" is not cut to 150,000 but counts as
    // 0, and total and instalment follow.
    QTest::newRow("price with decimals counts as nothing")
        << QByteArray(R"({"id":1,"price":"150000.50"})") << "1" << 1 << QList<qint64>{0, 1, 0, 0};
    QTest::newRow("empty quantity counts one")
        << QByteArray(R"({"id":1,"price":1000})") << "" << 1 << QList<qint64>{1000, 1, 1000, 1000};
    // The quantity is capped at 9,999 before multiplying, so 10 × 9,999 = 99,990.
    QTest::newRow("quantity above the limit")
        << QByteArray(R"({"id":1,"price":10})") << "12000" << 1 << QList<qint64>{10, 9999, 99990, 99990};
    // Empty bytes stand for no choice at all. The quantity is still read, while the amounts are 0.
    QTest::newRow("no product") << QByteArray() << "3" << 2 << QList<qint64>{0, 3, 0, 0};
}

void TestFormRules::kasbonFigures()
{
    QFETCH(QByteArray, product);
    QFETCH(QString, quantity);
    QFETCH(int, tenor);
    // Stays empty when the row has no product. Parsing an empty object instead would yield a
    // product with fallback values, which is a different case.
    std::optional<KasbonProduct> chosen;
    if (!product.isEmpty()) {
        chosen = KasbonProduct::from(QJsonDocument::fromJson(product).object());
    }
    const KasbonFigures figures = KasbonFigures::of(chosen, quantity, tenor);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QTEST((QList<qint64>{figures.unitPrice, figures.quantity, figures.total, figures.monthlyInstallment}), "figures");
}

void TestFormRules::kasbonChecksInOrder_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("fine") << true << "2" << QStringList{};
    QTest::newRow("quantity zero") << true << "0" << QStringList{"Quantity minimal 1."};
    // The check refuses an empty quantity, although the figures above count it as one.
    QTest::newRow("quantity empty") << true << "" << QStringList{"Quantity minimal 1."};
    // The check has no upper limit; the cap of 9,999 belongs to the figures.
    QTest::newRow("a large quantity passes") << true << "12000" << QStringList{};
    // A missing product does not end the checking: both problems are reported, the product's
    // first.
    QTest::newRow("product first") << false << "0" << QStringList{"Produk wajib dipilih.", "Quantity minimal 1."};
}

void TestFormRules::kasbonChecksInOrder()
{
    QFETCH(bool, chosen);
    QFETCH(QString, quantity);
    QStringList messages;
    for (const FieldProblem& problem : kasbonFieldProblems(chosen, quantity)) {
        messages.append(problem.message);
    }
    QTEST(messages, "messages");
}

void TestFormRules::productLabelsAndIds()
{
    // The three objects cover the label's fallbacks, from "label" over "item_name" to "-", and the
    // id's: the text "7" becomes 7, while "x" becomes 0.
    const QList<KasbonProduct> products{
        KasbonProduct::from(QJsonDocument::fromJson(R"({"id":"7","label":"Sisir","item_name":"x"})").object()),
        KasbonProduct::from(QJsonDocument::fromJson(R"({"id":8,"item_name":"Catokan"})").object()),
        KasbonProduct::from(QJsonDocument::fromJson(R"({"id":"x"})").object()),
    };
    QCOMPARE(products[0].id, 7);
    QCOMPARE(products[0].label, QStringLiteral("Sisir"));
    QCOMPARE(products[1].label, QStringLiteral("Catokan"));
    QCOMPARE(products[2].label, QStringLiteral("-"));
    QCOMPARE(products[2].id, 0);
    QCOMPARE(findProduct(products, 7)->label, QStringLiteral("Sisir"));
    QVERIFY(!findProduct(products, 9));
    // No id finds nothing, even though the list holds a product whose id fell back to 0. An absent
    // id must not be turned into 0 before the search.
    QVERIFY(!findProduct(products, std::nullopt));
}

void TestFormRules::profileRowsFallBack()
{
    QCOMPARE(StaffProfile().rows.size(), 5);
    // rows is a data member, so binding to it keeps the temporary profile alive for the whole
    // loop. Behind a function returning a reference, it would dangle.
    for (const auto& [label, value] : StaffProfile().rows) {
        QCOMPARE(value, QStringLiteral("-"));
    }
    const auto rows = StaffProfile::read(QJsonDocument::fromJson(R"({"name":"Sari","nik":3201})").object()).rows;
    QCOMPARE(rows[0], std::make_pair(QStringLiteral("Nama"), QStringLiteral("Sari")));
    // The number 3201 is written out as text, and a key that the reply lacks, such as the phone
    // number, keeps its "-".
    QCOMPARE(rows[1], std::make_pair(QStringLiteral("NIK"), QStringLiteral("3201")));
    QCOMPARE(rows[4], std::make_pair(QStringLiteral("No. HP"), QStringLiteral("-")));
    QCOMPARE(tenorChoices().size(), 12);
    QCOMPARE(tenorChoices().last(), std::make_pair(12, QStringLiteral("12 Bulan")));
}

void TestFormRules::digitsOnly_data()
{
    QTest::addColumn<TextEditValue>("edited");
    QTest::addColumn<TextEditValue>("kept");
    QTest::newRow("digits stay") << TextEditValue{"123", 3, 3} << TextEditValue{"123", 3, 3};
    // The caret moves to the number of digits that stood before it: of "12a" two remain, so
    // position 3 becomes 2.
    QTest::newRow("a letter typed in the middle goes, the caret with it")
        << TextEditValue{"12a3", 3, 3} << TextEditValue{"123", 2, 2};
    QTest::newRow("pasted with separators")
        << TextEditValue{"0812-3456 78", 12, 12} << TextEditValue{"0812345678", 10, 10};
    // Both ends of the selection are mapped separately. No digit precedes position 1 and two
    // precede position 5, so 1 to 5 becomes 0 to 2.
    QTest::newRow("a selection keeps its digits") << TextEditValue{"a1b2c3", 1, 5} << TextEditValue{"123", 0, 2};
    // U+0662 is a digit by Unicode, so a test such as QChar::isDigit would let it through. The
    // rule keeps 0 to 9.
    QTest::newRow("other scripts' digits go")
        << TextEditValue{QStringLiteral("1\u0662"), 2, 2} << TextEditValue{"1", 1, 1};
    QTest::newRow("nothing left") << TextEditValue{"abc", 3, 3} << TextEditValue{"", 0, 0};
}

void TestFormRules::digitsOnly()
{
    QFETCH(TextEditValue, edited);
    // The namespace is spelled out because inside the class the bare name means the test slot. The
    // same holds for sentMessage further down.
    QTEST(FormRules::digitsOnly(edited), "kept");
}

void TestFormRules::pitSubmission_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("documentsGo");
    QTest::newRow("below ten million the chosen documents stay behind") << "Rp 9.999.999" << false;
    QTest::newRow("from ten million they go") << "Rp 10.000.000" << true;
}

void TestFormRules::pitSubmission()
{
    QFETCH(QString, amount);
    QFETCH(bool, documentsGo);
    // Texts carry blanks on purpose, to show that they are trimmed on submission. Both document
    // flags are set in both rows, which leaves the amount to decide whether the files go along.
    PitEntry entry{
        QStringLiteral(" BCA "), QStringLiteral(" 123 "), amount, QStringLiteral(" Sekolah\n"), 6, true, true,
        QStringLiteral("  ")};
    // One file is given by path and the other by its bytes, so the test covers both ways of
    // carrying content.
    const ChosenFile ownership{QStringLiteral("bpkb.pdf"), QStringLiteral("/tmp/bpkb.pdf"), std::nullopt, 10};
    const ChosenFile photo{QStringLiteral("foto.png"), QString(), QByteArray("png"), 3};
    const PitSubmission submission = PitSubmission::of(entry, ownership, photo);
    QCOMPARE(submission.bankName, QStringLiteral("BCA"));
    QCOMPARE(submission.accountNumber, QStringLiteral("123"));
    QCOMPARE(submission.reason, QStringLiteral("Sekolah"));
    QCOMPARE(submission.guarantee, QString());
    QCOMPARE(submission.amount, Rupiah::digits(amount));
    QCOMPARE(submission.tenor, 6);
    QCOMPARE(submission.ownershipDocument.has_value(), documentsGo);
    QCOMPARE(submission.guaranteePhoto.has_value(), documentsGo);
    // The optionals may be dereferenced only when the files were taken over; below ten million
    // they are empty.
    if (documentsGo) {
        QCOMPARE(submission.ownershipDocument->path, ownership.path);
        QCOMPARE(submission.guaranteePhoto->bytes, photo.bytes);
    }
}

void TestFormRules::sentMessage_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the hub's message") << QByteArray(R"({"message":"Pengajuan berhasil dikirim."})")
                                       << "Pengajuan berhasil dikirim.";
    QTest::newRow("no message") << QByteArray(R"({"success":true})") << "Terkirim.";
    // An explicit null counts as no message and gives the fallback, not an empty text.
    QTest::newRow("null message") << QByteArray(R"({"message":null})") << "Terkirim.";
    QTest::newRow("a number written out") << QByteArray(R"({"message":12})") << "12";
}

void TestFormRules::sentMessage()
{
    QFETCH(QByteArray, reply);
    QTEST(FormRules::sentMessage(QJsonDocument::fromJson(reply).object(), QStringLiteral("Terkirim.")), "shown");
}

// Starts without a GUI application, so the tests need no display. The moc file has to be included
// below because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestFormRules)
#include "tst_form_rules.moc"
