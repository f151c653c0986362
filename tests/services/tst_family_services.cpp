/*
 * Runs the application, profile and form services against a hub process that is started once and
 * shared, while each test gets a new network manager, credential store and staff session. Expected
 * values mostly come from asking ApiService for the same data raw and comparing it with what the
 * higher service made of it; fixed texts are used where the wording itself matters. Failures come
 * from faults queued in the hub or from requests that it refuses. Because the hub outlives a
 * single test, cleanup has to remove faults that were left in its queue.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "apps/app_service.h"
#include "forms/form_service.h"
#include "hub_process.h"
#include "profile/profile_service.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

// The services of the applications, the profile and the request forms against the real hub: what
// they make of its replies, and of its failures.
class TestFamilyServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueFollowsTheHub();
    void catalogueOutlivesTheAcademy();
    void catalogueFailsWithTheApplicationList();
    void launches_data();
    void launches();
    void postedPageIsFreshEachTime();
    void employeeData();
    void passwordChangeSaysWhatTheHubSaid();
    void staffProfileAndProducts();
    void sendsSayTheHubsMessage();

private:
    void signIn(const QString& email);
    bool injectFault(const QString& mode, const QString& path, int count);

    // Lives for the whole run, so what one test changes in the hub is still there for the next.
    HubProcess m_hub;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestFamilyServices::initTestCase()
{
    // When this check fails, Qt Test runs none of the test functions.
    QVERIFY(m_hub.start());
}

void TestFamilyServices::init()
{
    // ApiService gets raw pointers to both objects, so the fixture owns them and has to create
    // them before configuring.
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
    // Tests that need another account call signIn again, which replaces this session.
    signIn(QStringLiteral("staff@sarvento.co.id"));
}

void TestFamilyServices::cleanup()
{
    // A fault that was queued but not met would otherwise hit a request of the next test.
    m_hub.admin({QStringLiteral("--clear-faults")});
    // ApiService is given an empty environment before the network manager it was using is
    // destroyed.
    ApiService::configure({});
    m_network.reset();
}

void TestFamilyServices::signIn(const QString& email)
{
    // Dropping the old session first keeps the login from starting with the previous account's
    // token.
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, m_hub.password(email)));
}

// Makes the hub answer the next count requests for one path with the given failure. The path is
// passed without its prefix or a leading slash: "my-apps" becomes /api/mobile/my-apps. The result
// is true when the hub confirms the queueing, so callers can stop before testing against a hub
// that would answer normally.
bool TestFamilyServices::injectFault(const QString& mode, const QString& path, int count)
{
    return m_hub
        .admin({QStringLiteral("--inject-fault"), mode, QStringLiteral("--fault-path"),
                QStringLiteral("/api/mobile/") + path, QStringLiteral("--count"), QString::number(count)})
        .startsWith(QLatin1String("fault queued"));
}

void TestFamilyServices::catalogueFollowsTheHub()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    const QList<AppRecords::AppCard> cards = runSync(AppService::catalogue());
    QStringList shown;
    for (const AppRecords::AppCard& card : cards) {
        shown.append(card.name);
    }
    // The expected order is rebuilt from raw answers: Academy first, Meeting if there are
    // meetings, then the hub's applications in its own order. With one meeting and a list of
    // academy, e-docs and payroll, that makes Academy, Meeting and the names of the last two.
    QStringList expected{QStringLiteral("Academy")};
    if (!runSync(ApiService::academyTrainings()).value(QStringLiteral("meetings")).toArray().isEmpty()) {
        expected.append(QStringLiteral("Meeting"));
    }
    for (const QJsonObject& app : runSync(ApiService::myApps())) {
        const QString slug = app.value(QStringLiteral("slug")).toString();
        // These two already have their own cards above, so taking them from the list as well would
        // expect them twice.
        if (slug != QLatin1String("academy") && slug != QLatin1String("meeting")) {
            expected.append(app.value(QStringLiteral("name")).toString());
        }
    }
    QCOMPARE(shown, expected);
    // Calling last() is fine here: expected holds at least Academy, and the comparison above has
    // ended the test if the lists differ.
    QCOMPARE(cards.last().launch.slug.isEmpty(), false);
}

void TestFamilyServices::catalogueOutlivesTheAcademy()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    // A GET is tried twice: both tries meet the fault.
    QVERIFY(injectFault(QStringLiteral("503"), QStringLiteral("academy/trainings"), 2));
    const QList<AppRecords::AppCard> cards = runSync(AppService::catalogue());
    QVERIFY(!cards.isEmpty());
    // Without the trainings the catalogue still loads, but a local card must not appear in it.
    for (const AppRecords::AppCard& card : cards) {
        QVERIFY2(!card.isLocal(), qPrintable(card.name));
    }
}

void TestFamilyServices::catalogueFailsWithTheApplicationList()
{
    // Two faults cover both tries of the GET; after a single one the second try would succeed and
    // the catalogue would load.
    QVERIFY(injectFault(QStringLiteral("503"), QStringLiteral("my-apps"), 2));
    const std::optional<ApiException> failure = failureOf(AppService::catalogue());
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 503);
}

// A row with a failure text ends at that failure, so its posted value is not looked at.
void TestFamilyServices::launches_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("failure");
    QTest::newRow("an address") << "e-docs" << false << QString();
    QTest::newRow("a posted page") << "payroll" << true << QString();
    QTest::newRow("not for this account")
        << "sales-report" << false << "Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda.";
    // An empty slug has a message of its own, different from that of an application the account
    // may not use.
    QTest::newRow("no slug") << "" << false << "Slug aplikasi tidak ditemukan.";
}

void TestFamilyServices::launches()
{
    QFETCH(QString, slug);
    QFETCH(bool, posted);
    QFETCH(QString, failure);
    // The title is made up here and must come back unchanged in the target, which shows that it is
    // the caller's and not the hub's.
    const AppRecords::AppLaunch app{slug, QStringLiteral("Judul")};
    if (!failure.isEmpty()) {
        EXPECT_FAILURE(AppService::launch(app), failure);
        return;
    }
    const AppRecords::LaunchTarget target = runSync(AppService::launch(app));
    QCOMPARE(target.title, QStringLiteral("Judul"));
    QCOMPARE(target.isPostedPage(), posted);
    // The hub's own address, or one of the program that serves the page once.
    const QUrl address(AppService::browserAddress(target));
    // For e-docs posted is false, so the address must equal the target's url; for payroll it must
    // differ, since the browser is sent to a loopback page instead.
    QCOMPARE(address.toString() == target.url, !posted);
    QVERIFY(!address.isEmpty());
    if (posted) {
        QVERIFY(QHostAddress(address.host()).isLoopback());
    }
}

void TestFamilyServices::postedPageIsFreshEachTime()
{
    const AppRecords::AppLaunch payroll{QStringLiteral("payroll"), QStringLiteral("Slip Gaji")};
    const QString first = runSync(AppService::freshBrowserAddress(payroll));
    const QString second = runSync(AppService::freshBrowserAddress(payroll));
    // Different addresses alone would not prove a new launch, as the same page could be served at
    // both, so the contents are fetched and compared below.
    QVERIFY(first != second);
    const auto fetched = [this](const QString& address) {
        QNetworkReply* reply = m_network->get(QNetworkRequest(QUrl(address)));
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(5000);
        // deleteLater takes effect once control is back in the event loop, so the reply can still
        // be read on the next line.
        reply->deleteLater();
        return QString::fromUtf8(reply->readAll());
    };
    const QString firstPage = fetched(first);
    const QString secondPage = fetched(second);
    QVERIFY(firstPage.contains(QStringLiteral("sso_ticket")));
    QVERIFY(secondPage.contains(QStringLiteral("sso_ticket")));
    QVERIFY(firstPage != secondPage);
}

void TestFamilyServices::employeeData()
{
    const QJsonObject record = runSync(ApiService::profile());
    const AppUser user = AppUser::fromApi(runSync(ApiService::me()).value(QStringLiteral("user")).toObject());
    const ProfileRecords::EmployeeData data = runSync(ProfileService::employeeData(user));
    QCOMPARE(data.rows.first(),
             std::make_pair(QStringLiteral("Nama"), record.value(QStringLiteral("name")).toString()));
    // A missing staff_profile_connected reads as false, so a warning is expected for it too.
    QCOMPARE(data.connectionTone,
             record.value(QStringLiteral("staff_profile_connected")).toBool() ? Tone::success : Tone::warning);
}

void TestFamilyServices::passwordChangeSaysWhatTheHubSaid()
{
    // The new password and its repetition match, which leaves the wrong current one as the reason
    // to refuse. The account keeps its password, so later logins still work.
    EXPECT_FAILURE(ProfileService::changePassword(QStringLiteral("salah-sekali"), QStringLiteral("rahasia-baru-1"),
                                                  QStringLiteral("rahasia-baru-1")),
                   "Password saat ini salah.");
}

void TestFamilyServices::staffProfileAndProducts()
{
    const FormRules::StaffProfile profile = runSync(FormService::staffProfile());
    const QJsonObject raw = runSync(ApiService::staffProfile());
    // The rows are checked by position, 0 for the name and 3 for the branch, so reordering them in
    // the service breaks this test.
    QCOMPARE(profile.rows[0].second, raw.value(QStringLiteral("name")).toString());
    QCOMPARE(profile.rows[3].second, raw.value(QStringLiteral("branch_name")).toString());
    const QList<FormRules::KasbonProduct> products = runSync(FormService::kasbonProducts());
    QCOMPARE(products.size(), runSync(ApiService::kasbonProducts()).size());
    QVERIFY(!products.isEmpty() && products.first().price > 0);

    // The session is switched last, because the checks above need an account whose staff profile
    // is connected.
    signIn(QStringLiteral("evaluator@sarvento.co.id"));
    EXPECT_FAILURE(FormService::staffProfile(), "Profil staff belum terhubung. Hubungi HRD.");
}

void TestFamilyServices::sendsSayTheHubsMessage()
{
    // Ten digits lie within the 5 to 20 that the hub accepts, so this submission goes through.
    FormRules::PitSubmission pit;
    pit.accountNumber = QStringLiteral("1234567890");
    pit.bankName = QStringLiteral("BCA");
    pit.reason = QStringLiteral("Biaya sekolah");
    pit.amount = 2000000;
    pit.tenor = 3;
    QCOMPARE(runSync(FormService::createPit(pit)), QStringLiteral("Pengajuan berhasil dikirim."));
    // The hub's own words when it refuses.
    pit.accountNumber = QStringLiteral("12");
    // Just the account number has changed, to two digits, so the submission accepted a moment ago
    // is now refused for that alone.
    EXPECT_FAILURE(FormService::createPit(pit), "Nomor rekening harus 5 sampai 20 digit.");

    FormRules::KasbonSubmission kasbon;
    // The id is taken from the hub's current products, so the test does not depend on a fixed
    // number.
    kasbon.productId = runSync(FormService::kasbonProducts()).first().id;
    kasbon.quantity = 1;
    kasbon.tenor = 2;
    QCOMPARE(runSync(FormService::createKasbon(kasbon)), QStringLiteral("Pengajuan berhasil dikirim."));
}

// The guiless main runs on a QCoreApplication: there is an event loop for the network, but no
// display is needed.
QTEST_GUILESS_MAIN(TestFamilyServices)
#include "tst_family_services.moc"
