#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "apps/app_records.h"
#include "desktop_services.h"
#include "kit/button.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/tappable_card.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screens/apps/app_card_model.h"
#include "screens/apps/app_grid_view.h"
#include "screens/apps/app_launcher.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/profile/employee_profile_page.h"
#include "screens/profile/profile_screen.h"
#include "screens/profile/security_page.h"
#include "screens/session/login_screen.h"
#include "screens/web/web_view_screen.h"
#include "session/shell_rules.h"
#include "windows_notification_service.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using Role = ScreenHarness::Role;

namespace {

QStringList names(const AppCardModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

QModelIndex indexNamed(const AppCardModel* model, const QString& name)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name) {
            return model->index(row, 0);
        }
    }
    return {};
}

struct Fetched
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
};

Fetched fetch(const QUrl& address)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    reply->deleteLater();
    return {reply->error(), reply->readAll()};
}

} // namespace

// The application catalogue and the profile through their widgets, against the real hub.
class TestAppsAndProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueFollowsTheRole_data();
    void catalogueFollowsTheRole();
    void academyFailureKeepsTheApplications();
    void typingFiltersTheGrid();
    void launchOpensTheHubAddress();
    void postedLaunchIsServedOnceOnLoopback();
    void launchFailuresShowRed();
    void employeeData();
    void signOutEndsTheSession();
    void passwordChangeThroughTheWidgets();

private:
    StaffMainShell* openShell(Role role);
    MyAppsScreen* openCatalogue(Role role);
    ProfileScreen* openProfile(Role role);
    template<typename T>
    T* top() const
    {
        return qobject_cast<T*>(m_harness->window()->navigation()->top());
    }

    std::unique_ptr<ScreenHarness> m_harness;
    RecordingUrlOpener m_opener;
};

void TestAppsAndProfile::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
    DesktopServices::setUrlOpener(&m_opener);
}

void TestAppsAndProfile::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_opener.opened.clear();
}

void TestAppsAndProfile::cleanup()
{
    m_harness.reset();
}

StaffMainShell* TestAppsAndProfile::openShell(Role role)
{
    return m_harness->signIn(role);
}

MyAppsScreen* TestAppsAndProfile::openCatalogue(Role role)
{
    StaffMainShell* shell = openShell(role);
    if (!shell) {
        return nullptr;
    }
    shell->selectTab(ShellTab::Apps);
    auto* catalogue = qobject_cast<MyAppsScreen*>(shell->page(ShellTab::Apps));
    if (!catalogue || !ScreenHarness::waitFor(catalogue->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return catalogue;
}

ProfileScreen* TestAppsAndProfile::openProfile(Role role)
{
    StaffMainShell* shell = openShell(role);
    if (!shell) {
        return nullptr;
    }
    shell->selectTab(ShellTab::Profile);
    return qobject_cast<ProfileScreen*>(shell->page(ShellTab::Profile));
}

void TestAppsAndProfile::catalogueFollowsTheRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("academy");
    QTest::newRow("staff") << Role::Staff << false;
    QTest::newRow("trainee") << Role::Trainee << true;
    QTest::newRow("evaluator only") << Role::Evaluator << true;
    QTest::newRow("trainer") << Role::Trainer << true;
}

void TestAppsAndProfile::catalogueFollowsTheRole()
{
    QFETCH(Role, role);
    QFETCH(bool, academy);
    MyAppsScreen* catalogue = openCatalogue(role);
    QVERIFY(catalogue);
    const QList<QJsonObject> apps = runSync(ApiService::myApps());
    const QJsonObject overview = runSync(ApiService::academyTrainings());
    const QList<AppRecords::AppCard> expected = AppRecords::allItems(AppRecords::localModules(overview), apps);
    QStringList expectedNames;
    for (const AppRecords::AppCard& card : expected) {
        expectedNames.append(card.name);
    }
    QCOMPARE(names(catalogue->model()), expectedNames);
    QCOMPARE(catalogue->model()->card(catalogue->model()->index(0, 0)).localModule == QLatin1String("academy"),
             academy);
    // The hub's own academy and meeting entries never show.
    for (int row = 0; row < catalogue->model()->rowCount(); ++row) {
        const QString slug = catalogue->model()->card(catalogue->model()->index(row, 0)).item.value("slug").toString();
        QVERIFY(slug != QLatin1String("academy") && slug != QLatin1String("meeting"));
    }
    QVERIFY(catalogue->grid()->columns() >= 2);
}

void TestAppsAndProfile::academyFailureKeepsTheApplications()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Trainee);
    QVERIFY(catalogue);
    QVERIFY(catalogue->model()->card(catalogue->model()->index(0, 0)).isLocal());
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("academy/trainings"), 2));
    QSignalSpy settled(catalogue->page(), &LoadablePage::settled);
    catalogue->loadApps();
    QVERIFY(settled.wait(15000));
    QCOMPARE(catalogue->page()->state(), LoadablePage::State::Ready);
    QVERIFY(catalogue->model()->rowCount() > 0);
    for (int row = 0; row < catalogue->model()->rowCount(); ++row) {
        QVERIFY(!catalogue->model()->card(catalogue->model()->index(row, 0)).isLocal());
    }
}

void TestAppsAndProfile::typingFiltersTheGrid()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    const int all = catalogue->model()->rowCount();
    // A row holds as many cards as the grid has columns, each 1.05 times as wide as high.
    AppGridView* grid = catalogue->grid();
    QVERIFY(all > grid->columns());
    const QRect first = grid->visualRect(catalogue->model()->index(0, 0));
    QCOMPARE(grid->visualRect(catalogue->model()->index(grid->columns() - 1, 0)).top(), first.top());
    QVERIFY(grid->visualRect(catalogue->model()->index(grid->columns(), 0)).top() > first.top());
    QVERIFY(std::abs(double(first.width() - AppCardDelegate::gap) / (first.height() - AppCardDelegate::gap) - 1.05) <
            0.02);
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("gaji"));
    QCOMPARE(names(catalogue->model()), QStringList{QStringLiteral("Slip Gaji")});
    QTest::keyClick(catalogue->searchField(), Qt::Key_Escape);
    QCOMPARE(catalogue->searchField()->text(), QString());
    QCOMPARE(catalogue->model()->rowCount(), all);
    // Typing while the grid has the keyboard goes to the search.
    catalogue->grid()->setFocus();
    QTest::keyClicks(catalogue->grid(), QStringLiteral("lap"));
    QCOMPARE(catalogue->searchField()->text(), QStringLiteral("lap"));
    QVERIFY(catalogue->model()->rowCount() < all);
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("zzz"));
    QCOMPARE(catalogue->model()->rowCount(), 0);
    QVERIFY(catalogue->findChild<QWidget*>(QStringLiteral("noAppMatch"))->isVisibleTo(catalogue));
}

void TestAppsAndProfile::launchOpensTheHubAddress()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    const QString hubAddress =
        runSync(ApiService::launchApp(QStringLiteral("e-docs"))).value(QStringLiteral("url")).toString();
    AppGridView* grid = catalogue->grid();
    grid->setFocus();
    grid->setCurrentIndex(indexNamed(catalogue->model(), QStringLiteral("E-Docs")));
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY(top<WebViewScreen>());
    WebViewScreen* page = top<WebViewScreen>();
    QCOMPARE(page->title(), QStringLiteral("E-Docs"));
    QCOMPARE(page->url().value_or(QString()), hubAddress);
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(hubAddress)});
}

void TestAppsAndProfile::postedLaunchIsServedOnceOnLoopback()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Trainee);
    QVERIFY(catalogue);
    const QString html =
        runSync(ApiService::launchApp(QStringLiteral("perpustakaan"))).value(QStringLiteral("html")).toString();
    QVERIFY(html.contains(QStringLiteral("<form")));
    catalogue->open(indexNamed(catalogue->model(), QStringLiteral("Perpustakaan Digital")));
    QTRY_VERIFY(top<WebViewScreen>());
    const QUrl address(top<WebViewScreen>()->url().value_or(QString()));
    QVERIFY(address.isValid());
    QVERIFY(QHostAddress(address.host()).isLoopback());
    const Fetched first = fetch(address);
    QCOMPARE(first.error, QNetworkReply::NoError);
    // The page the browser gets is the hub's, with a ticket of its own: every launch has a fresh one.
    const auto form = [](const QString& page) { return page.left(page.indexOf(QStringLiteral("value=\""))); };
    const QString served = QString::fromUtf8(first.body);
    QCOMPARE(form(served), form(html));
    QVERIFY(served.contains(QStringLiteral("name=\"sso_ticket\" value=\"")));
    QCOMPARE(fetch(address).error, QNetworkReply::ConnectionRefusedError);
}

void TestAppsAndProfile::launchFailuresShowRed()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    MessageBar* bar = MessageBar::of(catalogue);
    AppLauncher::launch(catalogue, QJsonObject{{"name", "Tanpa Slug"}});
    QCOMPARE(bar->text(), QStringLiteral("Slug aplikasi tidak ditemukan."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Failure);
    // An application the hub does not give this account: the hub's own words.
    AppLauncher::launch(catalogue, QJsonObject{{"slug", "sales-report"}, {"name", "Laporan Penjualan"}});
    QTRY_COMPARE(bar->text(), QStringLiteral("Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Failure);
    QVERIFY(!top<WebViewScreen>());
}

void TestAppsAndProfile::employeeData()
{
    ProfileScreen* profile = openProfile(Role::Staff);
    QVERIFY(profile);
    profile->openEmployeeData();
    QTRY_VERIFY(top<EmployeeProfilePage>());
    EmployeeProfilePage* page = top<EmployeeProfilePage>();
    QVERIFY(ScreenHarness::waitFor(page->page(), LoadablePage::State::Ready));
    const QJsonObject record = runSync(ApiService::profile());
    QStringList shown;
    for (const KeyValueLine* line : page->findChildren<KeyValueLine*>()) {
        shown.append(line->key() + QStringLiteral("=") + line->value());
    }
    QVERIFY2(shown.contains(QStringLiteral("Nama=") + record.value(QStringLiteral("name")).toString()),
             qPrintable(shown.join(u',')));
    QVERIFY(shown.contains(QStringLiteral("Status Akun=Aktif")));
    QCOMPARE(shown.size(), 8);
}

void TestAppsAndProfile::signOutEndsTheSession()
{
    ProfileScreen* profile = openProfile(Role::Leader);
    QVERIFY(profile);
    const QString token = runSync(ApiService::token()).value_or(QString());
    QVERIFY(!token.isEmpty());
    QTest::mouseClick(profile->signOutButton(), Qt::LeftButton);
    QTest::mouseClick(profile->signOutButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(top<LoginScreen>(), 15000);
    QCOMPARE(m_harness->window()->navigation()->depth(), 1);
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    QVERIFY(m_harness->credentials().entries.isEmpty());
    QCOMPARE(m_harness->credentials().calls.count(QStringLiteral("remove:access_token")), 1);
    // The hub no longer takes the old token.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(ScreenHarness::hub().baseUrl() + QStringLiteral("/me")));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = network.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(5000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    reply->deleteLater();
}

void TestAppsAndProfile::passwordChangeThroughTheWidgets()
{
    const QString email = ScreenHarness::email(Role::Trainer);
    const QString old = ScreenHarness::hub().password(email);
    ProfileScreen* profile = openProfile(Role::Trainer);
    QVERIFY(profile);
    profile->openSecurity();
    QTRY_VERIFY(top<SecurityPage>());
    SecurityPage* page = top<SecurityPage>();

    // The checks first: nothing goes to the hub.
    QTest::keyClicks(page->newPassword(), QStringLiteral("1234567"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QVERIFY(!page->isSaving());

    const QString fresh = QStringLiteral("baru-Rahasia-2026");
    page->newPassword()->clear();
    QTest::keyClicks(page->currentPassword(), QStringLiteral("salah-sekali"));
    QTest::keyClicks(page->newPassword(), fresh);
    QTest::keyClicks(page->confirmation(), fresh);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), 15000);
    QCOMPARE(MessageBar::of(page)->text(), QStringLiteral("Password saat ini salah."));
    QCOMPARE(MessageBar::of(page)->kind(), MessageBar::Kind::Failure);
    QVERIFY(page->isOpen());
    QCOMPARE(page->newPassword()->text(), fresh);

    page->currentPassword()->clear();
    QTest::keyClicks(page->currentPassword(), old);
    QTest::keyClick(page->confirmation(), Qt::Key_Return);
    const QPointer<SecurityPage> watched(page);
    QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isOpen(), 15000);
    QCOMPARE(MessageBar::of(profile)->text(), QStringLiteral("Password berhasil diperbarui."));
    QCOMPARE(MessageBar::of(profile)->kind(), MessageBar::Kind::Success);

    // A fresh start signs in with the new password, and no longer with the old.
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();
    QVERIFY(!runSync(ApiService::login(email, fresh)).isEmpty());
    bool refused = false;
    try {
        runSync(ApiService::login(email, old));
    } catch (const ApiException&) {
        refused = true;
    }
    QVERIFY(refused);
}

QTEST_MAIN(TestAppsAndProfile)
#include "tst_apps_and_profile.moc"
