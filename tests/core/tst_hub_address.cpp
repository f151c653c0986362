/*
 * Checks how a hub address is tidied, judged and chosen. Normalizing and judging are tested row by
 * row from tables, the choice between sources directly. Each function is called by itself, so the
 * addresses judged here have not been normalized first.
 */
#include "hub_address.h"

#include <QTest>

class TestHubAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalize_data();
    void normalize();
    void problem_data();
    void problem();
    void precedence();
};

void TestHubAddress::normalize_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("normalized");
    // Whatever the number of slashes at the end, exactly one remains, and an address that already
    // has one is unchanged.
    QTest::newRow("no slash") << "https://hub.example/api/mobile"
                              << "https://hub.example/api/mobile/";
    QTest::newRow("one slash") << "https://hub.example/api/mobile/"
                               << "https://hub.example/api/mobile/";
    QTest::newRow("many slashes") << "https://hub.example/api/mobile///"
                                  << "https://hub.example/api/mobile/";
    QTest::newRow("surrounding space") << " https://hub.example/api/mobile/ "
                                       << "https://hub.example/api/mobile/";
}

void TestHubAddress::normalize()
{
    QFETCH(QString, address);
    QTEST(HubAddress::normalize(address), "normalized");
}

// Plain http is accepted for loopback hosts only, and any other host needs https.
void TestHubAddress::problem_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://hub.example/api/mobile" << true;
    QTest::newRow("https on port") << "https://10.1.2.3:8443/api/mobile" << true;
    QTest::newRow("http loopback v4") << "http://127.0.0.1:8787/api/mobile" << true;
    QTest::newRow("http loopback range") << "http://127.8.9.10/api/mobile" << true;
    QTest::newRow("http localhost") << "http://LOCALHOST:8787/api/mobile" << true;
    QTest::newRow("http loopback v6") << "http://[::1]:8787/api/mobile" << true;
    QTest::newRow("http lan address") << "http://192.168.1.5/api/mobile" << false;
    QTest::newRow("http name") << "http://hub.example/api/mobile" << false;
    // The host must be compared as a whole: here and in the localhost row below, a test of its
    // beginning would accept a foreign name.
    QTest::newRow("http look-alike") << "http://127.0.0.1.evil.example/api/mobile" << false;
    QTest::newRow("http localhost subdomain") << "http://localhost.evil.example/" << false;
    QTest::newRow("ftp") << "ftp://hub.example/" << false;
    // This parses as a URL with a path but an empty host, so checking the scheme is not enough.
    QTest::newRow("no host") << "https:///api" << false;
    QTest::newRow("garbage") << "not a url" << false;
}

void TestHubAddress::problem()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    // An empty text means the address is accepted. The wording of a refusal is not tested.
    const QString problem = HubAddress::problem(address);
    QCOMPARE(problem.isEmpty(), accepted);
}

void TestHubAddress::precedence()
{
    const QString line = QStringLiteral("https://line/");
    const QString environment = QStringLiteral("https://env/");
    const QString stored = QStringLiteral("https://stored/");
    QCOMPARE(HubAddress::choose(line, environment, stored), line);
    QCOMPARE(HubAddress::choose(QString(), environment, stored), environment);
    // A blank command line value counts as not given, so the choice falls through to the stored
    // address.
    QCOMPARE(HubAddress::choose(QStringLiteral(" "), QString(), stored), stored);
    QCOMPARE(HubAddress::choose(QString(), QString(), QString()), HubAddress::defaultAddress());
    QVERIFY(HubAddress::defaultAddress().startsWith(QLatin1String("https://")));
}

QTEST_GUILESS_MAIN(TestHubAddress)
#include "tst_hub_address.moc"
