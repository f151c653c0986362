/*
 * Checks the Dashboard functions that turn loose JSON into a colour, an icon, a tone and a count.
 * The rows concentrate on fallbacks: bad or missing input must still give something to draw,
 * namely 0xFF2563EB, Icon::appsGrid, the warning tone or 0. Each table feeds the slot of the same
 * name, and QTEST compares the result with the named column, whose type must match what the call
 * returns.
 */
#include "home/dashboard_rules.h"
#include "tone_name.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestDashboardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseColor_data();
    void parseColor();
    void mapIcon_data();
    void mapIcon();
    void requestStatusTone_data();
    void requestStatusTone();
    void summaryInt_data();
    void summaryInt();
};

// Colours are written as 0xAARRGGBB. Six digits get an opaque alpha, so "#16A34A" becomes
// 0xFF16A34A, while eight digits bring their own alpha in front.
void TestDashboardRules::parseColor_data()
{
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("six digits") << QJsonValue("#16A34A") << 0xFF16A34Au;
    QTest::newRow("eight digits") << QJsonValue("8016a34a") << 0x8016A34Au;
    QTest::newRow("several hashes") << QJsonValue("##EF4444") << 0xFFEF4444u;
    // Three digits are neither widened as in CSS nor given an alpha: "FFF" is read as the plain
    // number 0x00000FFF, whose alpha is 0.
    QTest::newRow("short") << QJsonValue("#FFF") << 0x00000FFFu;
    QTest::newRow("not hexadecimal") << QJsonValue("#GGGGGG") << 0xFF2563EBu;
    // Ten hexadecimal digits do not fit in 32 bits, so the fallback is used instead of a truncated
    // number.
    QTest::newRow("too long") << QJsonValue("1FFFFFFFFF") << 0xFF2563EBu;
    QTest::newRow("empty") << QJsonValue("") << 0xFF2563EBu;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Null) << 0xFF2563EBu;
}

void TestDashboardRules::parseColor()
{
    QFETCH(QJsonValue, text);
    QTEST(Dashboard::parseColor(text), "colour");
}

// Several names may share one icon, as both wallet names do. Matching is exact, so "Wallet" with a
// capital falls back to appsGrid like an unknown name.
void TestDashboardRules::mapIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Icon>("icon");
    QTest::newRow("wallet") << "account_balance_wallet" << Icon::wallet;
    QTest::newRow("wallet short") << "wallet" << Icon::wallet;
    QTest::newRow("bag") << "shopping_bag" << Icon::shoppingBag;
    QTest::newRow("timeline") << "timeline" << Icon::timeline;
    QTest::newRow("campaign") << "campaign" << Icon::megaphone;
    QTest::newRow("users") << "users" << Icon::groups;
    QTest::newRow("file") << "file" << Icon::document;
    QTest::newRow("helpdesk") << "helpdesk" << Icon::supportAgent;
    QTest::newRow("inventory") << "inventory_2" << Icon::inventory;
    QTest::newRow("chart") << "chart" << Icon::barChart;
    QTest::newRow("mail") << "mail" << Icon::mail;
    QTest::newRow("cloud") << "cloud" << Icon::cloud;
    QTest::newRow("case matters") << "Wallet" << Icon::appsGrid;
    QTest::newRow("unknown") << "rocket" << Icon::appsGrid;
    QTest::newRow("missing") << "" << Icon::appsGrid;
}

void TestDashboardRules::mapIcon()
{
    QFETCH(QString, name);
    // An empty name in the table stands for a missing one and is passed as JSON null, not as an
    // empty text.
    QTEST(Dashboard::mapIcon(name.isEmpty() ? QJsonValue() : QJsonValue(name)), "icon");
}

// Status is compared without regard to case. Warning is the result both for "submitted" and for an
// object with no status.
void TestDashboardRules::requestStatusTone_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("tone");
    QTest::newRow("done") << QByteArray(R"({"status": "DONE"})") << "success";
    QTest::newRow("completed") << QByteArray(R"({"status": "completed"})") << "success";
    QTest::newRow("approved") << QByteArray(R"({"status": "Approved"})") << "success";
    QTest::newRow("rejected") << QByteArray(R"({"status": "rejected"})") << "danger";
    QTest::newRow("submitted") << QByteArray(R"({"status": "submitted"})") << "warning";
    QTest::newRow("missing") << QByteArray("{}") << "warning";
}

void TestDashboardRules::requestStatusTone()
{
    QFETCH(QByteArray, json);
    QTEST(toneName(Dashboard::requestStatusTone(QJsonDocument::fromJson(json).object())), "tone");
}

// Values are cast to qint64 because QtTest needs the streamed type to equal the column type. A
// result of 0 may mean a real zero, a missing key or unreadable input; 2.5 also gives 0, not 2.
void TestDashboardRules::summaryInt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("count");
    QTest::newRow("number") << QByteArray(R"({"n": 5})") << qint64(5);
    QTest::newRow("text") << QByteArray(R"({"n": "5"})") << qint64(5);
    QTest::newRow("missing") << QByteArray("{}") << qint64(0);
    QTest::newRow("word") << QByteArray(R"({"n": "lima"})") << qint64(0);
    QTest::newRow("fraction") << QByteArray(R"({"n": 2.5})") << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"n": null})") << qint64(0);
}

void TestDashboardRules::summaryInt()
{
    QFETCH(QByteArray, json);
    QTEST(Dashboard::summaryInt(QJsonDocument::fromJson(json).object(), QStringLiteral("n")), "count");
}

QTEST_GUILESS_MAIN(TestDashboardRules)
#include "tst_dashboard_rules.moc"
