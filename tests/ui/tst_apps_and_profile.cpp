/*
 * Signs in to a running hub and drives the application catalogue, the launching of applications
 * and the profile pages through their widgets. One hub serves the whole run, while init and
 * cleanup give each test a new harness with its own window. A test opens a tab through one of the
 * openers, waits until its page has loaded, acts, and compares with what the hub itself answers
 * through ApiService. Addresses meant for the browser end up in a shared recording opener. Faults
 * and passwords changed at the hub outlast the test that changed them.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "apps/app_records.h"
#include "desktop_services.h"
#include "kit/button.h"
#include "kit/empty_section_card.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/page_header.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/tappable_card.h"
#include "recording_url_opener.h"
#include "screen_harness.h"
#include "screen_reader.h"
#include "screens/apps/app_card_model.h"
#include "screens/apps/app_grid_view.h"
#include "screens/apps/app_launcher.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/profile/employee_profile_page.h"
#include "screens/profile/help_page.h"
#include "screens/profile/profile_screen.h"
#include "screens/profile/security_page.h"
#include "screens/session/login_screen.h"
#include "screens/web/web_view_screen.h"
#include "session/shell_rules.h"
#include "tab_stops.h"
#include "windows_notification_service.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using Role = ScreenHarness::Role;

namespace {

// Reads the rows the model has now, in their order, so with a search typed it gives the matches
// alone.
QStringList names(const AppCardModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

// The first match wins; a name that is not there gives an invalid index, which callers pass on
// unchecked.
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

// Blocks its caller while a nested event loop runs, for at most five seconds.
Fetched fetch(const QUrl& address)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    // Created before any event loop runs, so the finished signal cannot be missed.
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    // Takes effect once an event loop runs again, so the reply can still be read in the next line.
    // The result is built before the local manager, which owns the reply, is destroyed.
    reply->deleteLater();
    return {reply->error(), reply->readAll()};
}

// What a browser does with a served page: posts its form to the hub's application; the page the hub answers.
QString postServedForm(const QString& page)
{
    // Compiled once and kept. Each pattern takes the first match in the page, and captured(1) is
    // the text between the quotes, or empty without a match.
    static const QRegularExpression action(QStringLiteral("action=\"([^\"]+)\""));
    static const QRegularExpression ticket(QStringLiteral("name=\"sso_ticket\" value=\"([^\"]+)\""));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("sso_ticket"), ticket.match(page).captured(1));
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(action.match(page).captured(1)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // FullyEncoded percent-encodes reserved characters in the ticket, as a form body needs.
    QNetworkReply* reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    reply->deleteLater();
    return QString::fromUtf8(reply->readAll());
}

// The application names the hub gives the signed-in account, without its own academy and meeting entries.
QStringList hubApplicationNames()
{
    // Keeps the hub's order, which the catalogue is expected to follow. Slugs are compared in
    // lower case, and an entry without a slug is kept.
    QStringList names;
    for (const QJsonObject& app : runSync(ApiService::myApps())) {
        const QString slug = app.value(QStringLiteral("slug")).toString().toLower();
        if (slug != QLatin1String("academy") && slug != QLatin1String("meeting")) {
            names.append(app.value(QStringLiteral("name")).toString());
        }
    }
    return names;
}

// The page that scrolls a screen's content: a fixed one, or one that loads.
QScrollArea* scrollingPage(QWidget* screen)
{
    // A screen has one or the other, told apart by object name; with neither the result is null.
    auto* fixed = screen->findChild<QScrollArea*>(QStringLiteral("fixedContentPage"));
    return fixed ? fixed : screen->findChild<QScrollArea*>(QStringLiteral("loadablePage"));
}

} // namespace

// The application catalogue and the profile through their widgets, against the real hub.
class TestAppsAndProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init and cleanup around each test function and around each row of a data
    // table, so each row signs in anew.
    void init();
    void cleanup();

    void catalogueFollowsTheRole_data();
    void catalogueFollowsTheRole();
    void academyFailureKeepsTheApplications();
    void typingFiltersTheGrid();
    void gridFillsTheWidth_data();
    void gridFillsTheWidth();
    void everyApplicationIsReachable();
    void screenReaderFindsAndOpensEveryApplication();
    void launchOpensTheHubAddress();
    void postedLaunchServesAFreshPageForEachPress();
    void pageTheSystemCannotOpenSaysSo();
    void launchFailuresShowRed();
    void applicationsPageHasOneHeader();
    void pagesThatLoadNothingOfferNoReload();
    void profilePagesKeepAReadableWidth();
    void everyTabStopIsANamedControl();
    void employeeData();
    void signOutEndsTheSession();
    void passwordChangeThroughTheWidgets();

private:
    // The openers return null when a step does not succeed. QVERIFY returns without a value and so
    // cannot stand in them; the calling test checks the pointer.
    StaffMainShell* openShell(Role role);
    MyAppsScreen* openCatalogue(Role role);
    ProfileScreen* openProfile(Role role);
    WebViewScreen* openApplication(MyAppsScreen* catalogue, const QString& name);
    // Null while another kind of screen is on top, which makes it the condition that tests poll.
    // It is asked afresh each time, because the top screen changes as pages open and close.
    template<typename T>
    T* top() const
    {
        return qobject_cast<T*>(m_harness->window()->navigation()->top());
    }

    // Owns the window and all its screens; pointers taken from it end with the reset in cleanup.
    std::unique_ptr<ScreenHarness> m_harness;
    // Shared by all tests. DesktopServices is given its address, so it has to live as long as the
    // fixture does.
    RecordingUrlOpener m_opener;
};

void TestAppsAndProfile::initTestCase()
{
    // Four applications more than the demo gives every account, so that the grid has rows to scroll to.
    QVERIFY(ScreenHarness::startHub({QStringLiteral("--bulk-apps"), QStringLiteral("4")}));
    // From here on, opened addresses land in the recorder instead of starting a browser.
    DesktopServices::setUrlOpener(&m_opener);
}

void TestAppsAndProfile::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    // Clears the list alone. A test that changes the recorder's flags sets them back itself.
    m_opener.opened.clear();
}

void TestAppsAndProfile::cleanup()
{
    // Takes the window down before the next init builds another one.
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
    // Selected first, then asked for: the page waited for below is the one on show.
    shell->selectTab(ShellTab::Apps);
    auto* catalogue = qobject_cast<MyAppsScreen*>(shell->page(ShellTab::Apps));
    // Waits for Ready and nothing else, so a first load that ends in an error gives null and the
    // test stops at its check.
    if (!catalogue || !ScreenHarness::waitFor(catalogue->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return catalogue;
}

WebViewScreen* TestAppsAndProfile::openApplication(MyAppsScreen* catalogue, const QString& name)
{
    catalogue->open(indexNamed(catalogue->model(), name));
    // The hub is asked for the launch before the screen appears, hence the wait. A web view
    // already on top would meet the condition at once, so a caller opening several has to leave
    // the earlier one first.
    if (!QTest::qWaitFor([this] { return top<WebViewScreen>() != nullptr; }, 10000)) {
        return nullptr;
    }
    return top<WebViewScreen>();
}

ProfileScreen* TestAppsAndProfile::openProfile(Role role)
{
    StaffMainShell* shell = openShell(role);
    if (!shell) {
        return nullptr;
    }
    shell->selectTab(ShellTab::Profile);
    // No wait here, unlike the catalogue: the profile tab has nothing to load.
    return qobject_cast<ProfileScreen*>(shell->page(ShellTab::Profile));
}

// The second column says whether the account is expected to have the academy; the test holds the
// hub's answer against it.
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
    // What the hub says of this account: its academy part, its meetings and its applications.
    const QJsonObject overview = runSync(ApiService::academyTrainings());
    // A missing object reads as empty, so absent capabilities count as false.
    const QJsonObject capabilities = overview.value(QStringLiteral("capabilities")).toObject();
    QStringList expected;
    // One of the three is enough: an account that only evaluates sees the academy too.
    if (capabilities.value(QStringLiteral("participant")).toBool() ||
        capabilities.value(QStringLiteral("trainer")).toBool() ||
        capabilities.value(QStringLiteral("evaluator")).toBool()) {
        expected.append(QStringLiteral("Academy"));
    }
    // The meeting card depends on there being meetings, not on a capability.
    if (!overview.value(QStringLiteral("meetings")).toArray().isEmpty()) {
        expected.append(QStringLiteral("Meeting"));
    }
    // Ties the table to the hub: if a demo account changed its role, this line would tell before
    // the lists are compared.
    QCOMPARE(expected.contains(QStringLiteral("Academy")), academy);
    // Modules come first, then the hub's applications; comparing the lists checks the order as
    // well as the names.
    expected += hubApplicationNames();
    QCOMPARE(names(catalogue->model()), expected);
    // The modules open inside the program; the hub's own academy and meeting entries never show.
    for (int row = 0; row < catalogue->model()->rowCount(); ++row) {
        const AppRecords::AppCard& card = catalogue->model()->card(catalogue->model()->index(row, 0));
        // The modules are the leading rows. With Academy, Meeting and three applications, 5 - 3 =
        // 2, so rows 0 and 1 have to be local and rows 2 to 4 not.
        QCOMPARE(card.isLocal(), row < expected.size() - hubApplicationNames().size());
        QVERIFY(card.launch.slug.toLower() != QLatin1String("academy"));
        QVERIFY(card.launch.slug.toLower() != QLatin1String("meeting"));
    }
}

// The catalogue draws on two answers, the academy's and the application list. When the first
// fails, the page still ends up Ready and just loses its local cards.
void TestAppsAndProfile::academyFailureKeepsTheApplications()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Trainee);
    QVERIFY(catalogue);
    // Proves that a local card was there, so its absence after the reload comes from the fault.
    QVERIFY(catalogue->model()->card(catalogue->model()->index(0, 0)).isLocal());
    // Set after the first load, which therefore succeeds; the reload is the one that meets it.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("academy/trainings"), 2));
    // Listens before the reload starts, so even a quick end is caught.
    QSignalSpy settled(catalogue->page(), &LoadablePage::settled);
    catalogue->loadApps();
    QVERIFY(settled.wait(15000));
    QCOMPARE(catalogue->page()->state(), LoadablePage::State::Ready);
    // Without rows the loop below would check nothing.
    QVERIFY(catalogue->model()->rowCount() > 0);
    for (int row = 0; row < catalogue->model()->rowCount(); ++row) {
        QVERIFY(!catalogue->model()->card(catalogue->model()->index(row, 0)).isLocal());
    }
}

void TestAppsAndProfile::typingFiltersTheGrid()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    // The unfiltered count, to which the grid has to return once the search is cleared.
    const int all = catalogue->model()->rowCount();
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("gaji"));
    // Typed in lower case, matched against a capital G: the search ignores case.
    QCOMPARE(names(catalogue->model()), QStringList{QStringLiteral("Slip Gaji")});
    QTest::keyClick(catalogue->searchField(), Qt::Key_Escape);
    QCOMPARE(catalogue->searchField()->text(), QString());
    QCOMPARE(catalogue->model()->rowCount(), all);
    // Typing while the grid has the keyboard goes to the search.
    catalogue->grid()->setFocus();
    QTest::keyClicks(catalogue->grid(), QStringLiteral("lap"));
    QCOMPARE(catalogue->searchField()->text(), QStringLiteral("lap"));
    // The filter has already been applied when keyClicks returns, so no wait is needed.
    QVERIFY(catalogue->model()->rowCount() < all);
    // No match is said in an empty state card, like every other empty state.
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("zzz"));
    // The field still holds the earlier letters, so the search is now for "lapzzz".
    QCOMPARE(catalogue->model()->rowCount(), 0);
    auto* noMatch = catalogue->findChild<EmptySectionCard*>(QStringLiteral("noAppMatch"));
    // isVisibleTo asks whether the card would show if the catalogue did, whatever the state of the
    // window.
    QVERIFY(noMatch && noMatch->isVisibleTo(catalogue));
    QCOMPARE(noMatch->text(), QStringLiteral("Tidak ada aplikasi yang cocok."));
    catalogue->searchField()->clear();
    QVERIFY(!noMatch->isVisibleTo(catalogue));
}

void TestAppsAndProfile::gridFillsTheWidth_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("fewestColumns");
    QTest::addColumn<int>("mostColumns");
    // Narrow: two columns; wide: more. The cards are as high as what they show at every width.
    QTest::newRow("800") << 800 << 2 << 2;
    QTest::newRow("1100") << 1100 << 3 << 3;
    QTest::newRow("1400") << 1400 << 4 << 4;
}

void TestAppsAndProfile::gridFillsTheWidth()
{
    QFETCH(int, windowWidth);
    QFETCH(int, fewestColumns);
    QFETCH(int, mostColumns);
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    m_harness->window()->resize(windowWidth, 800);
    // Lets the new size reach the grid through the layouts before the columns are counted.
    QCoreApplication::processEvents();
    AppGridView* grid = catalogue->grid();
    const int columns = grid->columns();
    QVERIFY2(columns >= fewestColumns && columns <= mostColumns, qPrintable(QString::number(columns)));
    // There has to be a second row, since the checks below read the card at index columns.
    QVERIFY(catalogue->model()->rowCount() > columns);
    // A row holds one card per column; the columns share the width evenly, edge to edge.
    const auto rect = [&](int row) { return grid->visualRect(catalogue->model()->index(row, 0)); };
    // Edge to edge: QRect::right() is the last pixel inside, so a card touching the edge of a 900
    // px viewport has right() 899.
    QCOMPARE(rect(0).left(), 0);
    QCOMPARE(rect(columns - 1).right(), grid->viewport()->width() - 1);
    QCOMPARE(rect(columns - 1).top(), rect(0).top());
    // The first card of the second row starts strictly below the first row.
    QVERIFY(rect(columns).top() > rect(0).bottom());
    for (int column = 1; column < columns; ++column) {
        // A width that does not divide evenly leaves a pixel over: 1000 px for three cards gives
        // 333, 333 and 334.
        QVERIFY(std::abs(rect(column).width() - rect(0).width()) <= 1);
        // The -1 is there because right() is still inside the card: with one card ending at 99 and
        // the next starting at 116, the gap is 116 - 99 - 1 = 16.
        QCOMPARE(rect(column).left() - rect(column - 1).right() - 1, AppCardDelegate::gap);
    }
    // As high as what a card shows: the icon, the category, the name and two lines of description.
    const QRect card = rect(0);
    QCOMPARE(card.height(), AppCardDelegate::contentHeight(grid->font()));
    // The height follows the content, not the width: a card 300 px wide has to stay below 300 /
    // 1.05, about 285 px.
    QVERIFY(card.width() / 1.05 > card.height());
    // A search that leaves one card leaves it as high.
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("Perpustakaan Digital"));
    QTRY_COMPARE(catalogue->model()->rowCount(), 1);
    QCOMPARE(rect(0).height(), AppCardDelegate::contentHeight(grid->font()));
    // The grid shrinks with its content to a single row plus its frame above and below. Retried,
    // because the layout follows the model a little later.
    QTRY_VERIFY(grid->height() <= AppCardDelegate::contentHeight(grid->font()) + 2 * grid->frameWidth());
}

void TestAppsAndProfile::everyApplicationIsReachable()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    // Small enough that the cards do not all fit, so that reaching them takes scrolling.
    m_harness->window()->resize(800, 600);
    QCoreApplication::processEvents();
    AppGridView* grid = catalogue->grid();
    const int count = catalogue->model()->rowCount();
    QVERIFY(count > 6);
    // The grid is as tall as its cards and never scrolls by itself; the page around it does.
    const QModelIndex last = catalogue->model()->index(count - 1, 0);
    // bottom() is the last pixel inside the card, so one more gives the height needed.
    QVERIFY(grid->height() >= grid->visualRect(last).bottom() + 1);
    // A maximum of 0 means there is nothing to scroll. A grid that scrolled too would compete with
    // the page for the wheel and the keys.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
    QVERIFY(catalogue->page()->verticalScrollBar()->maximum() > 0);

    // By keyboard: End goes to the last card and the page brings it into sight.
    grid->setFocus();
    // Home first, so that End has a way to go wherever the current card was.
    QTest::keyClick(grid, Qt::Key_Home);
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(grid->currentIndex(), last);
    QWidget* viewport = catalogue->page()->viewport();
    // Moves the card's rectangle from the grid's coordinates to those of the page's viewport; a
    // card counts as in sight only when it lies wholly inside.
    const auto inSight = [&](const QModelIndex& index) {
        const QRect card = grid->visualRect(index);
        const QRect shown(grid->viewport()->mapTo(viewport, card.topLeft()), card.size());
        return viewport->rect().contains(shown);
    };
    QVERIFY(inSight(last));
    QTest::keyClick(grid, Qt::Key_Up);
    // Up keeps the column and goes back one row: with 9 cards in 2 columns, from index 8 to 9 - 1
    // - 2 = 6.
    QCOMPARE(grid->currentIndex().row(), count - 1 - grid->columns());
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(inSight(grid->currentIndex()));

    // By pointer: a click on the last card, where the page scrolled to, picks it.
    catalogue->page()->verticalScrollBar()->setValue(catalogue->page()->verticalScrollBar()->maximum());
    // A click on a card outside the viewport would not be what a person can do, so its place is
    // checked first.
    QVERIFY(inSight(last));
    QSignalSpy activated(grid, &AppGridView::cardActivated);
    // Sent to the viewport, since that is the widget of an item view that receives the mouse.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(last).center());
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().value<QModelIndex>(), last);
    // The click goes on to a real launch, which has to be answered by the hub before the screen
    // opens.
    QTRY_VERIFY_WITH_TIMEOUT(top<WebViewScreen>(), 10000);
}

void TestAppsAndProfile::screenReaderFindsAndOpensEveryApplication()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    const AppCardModel* model = catalogue->model();
    QStringList expected;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The expected names come from the model's accessible text, which can say more than the
        // name on the card.
        expected.append(model->index(row, 0).data(Qt::AccessibleTextRole).toString());
    }
    QVERIFY(expected.size() > 6);
    // From the window down, as a reader goes: the grid is a list with one named entry per application.
    QAccessibleInterface* grid = nullptr;
    // Found by role and name, as a reader would, without using the widget's pointer.
    for (QAccessibleInterface* list : ScreenReader::withRole(m_harness->window(), QAccessible::List)) {
        if (list->text(QAccessible::Name) == QLatin1String("Aplikasi Saya")) {
            grid = list;
        }
    }
    QVERIFY(grid);
    QStringList heard;
    QAccessibleInterface* eDocs = nullptr;
    for (int i = 0; i < grid->childCount(); ++i) {
        QAccessibleInterface* entry = grid->child(i);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        // Readers walk up as well as down, so parent, child and index have to agree with one
        // another.
        QCOMPARE(entry->parent(), grid);
        QCOMPARE(grid->indexOfChild(entry), i);
        heard.append(entry->text(QAccessible::Name));
        // A prefix is enough, because the accessible name may go on after the application's name.
        if (entry->text(QAccessible::Name).startsWith(QLatin1String("E-Docs"))) {
            eDocs = entry;
        }
    }
    QCOMPARE(heard, expected);
    QVERIFY(eDocs);
    QVERIFY(!eDocs->text(QAccessible::Description).isEmpty());
    // Both rect and childAt use screen coordinates, so the centre of an entry has to lead back to
    // that same entry.
    const QRect place = eDocs->rect();
    QCOMPARE(grid->childAt(place.center().x(), place.center().y()), eDocs);

    // The card with the keyboard is the entry with the focus.
    catalogue->grid()->setFocus();
    QTest::keyClick(catalogue->grid(), Qt::Key_Home);
    QTest::keyClick(catalogue->grid(), Qt::Key_Right);
    // Home then Right leads to the second card, index 1. The focus has to have moved, not merely
    // been added.
    QVERIFY(grid->child(1)->state().focused);
    QVERIFY(!grid->child(0)->state().focused);
    QCOMPARE(grid->focusChild(), grid->child(1));

    // Filtered, the reader hears what the grid shows now, not what it showed.
    const QString eDocsName = eDocs->text(QAccessible::Name);
    QTest::keyClicks(catalogue->searchField(), QStringLiteral("gaji"));
    // Read without a wait: the accessible tree follows the filter at once.
    QCOMPARE(grid->childCount(), 1);
    QVERIFY(grid->child(0)->text(QAccessible::Name).startsWith(QLatin1String("Slip Gaji")));
    catalogue->searchField()->clear();
    QCOMPARE(grid->childCount(), expected.size());
    QCOMPARE(grid->child(0)->text(QAccessible::Name), expected.first());
    // Fetched again rather than reusing the earlier pointer, since filtering changed the entries.
    // The rows come back in their old order, so the name's position in the first list is the
    // child's index.
    eDocs = grid->child(int(expected.indexOf(eDocsName)));
    QVERIFY(eDocs);
    QCOMPARE(eDocs->text(QAccessible::Name), eDocsName);

    // Pressing the entry opens the application as a click on its card does.
    QVERIFY(ScreenReader::press(eDocs));
    // The pointer to the entry is not used after the press; the result is read from the screen on
    // top and the grid's current index.
    QTRY_VERIFY_WITH_TIMEOUT(top<WebViewScreen>(), 10000);
    QCOMPARE(top<WebViewScreen>()->title(), QStringLiteral("E-Docs"));
    QCOMPARE(catalogue->grid()->currentIndex(), indexNamed(model, QStringLiteral("E-Docs")));
}

void TestAppsAndProfile::launchOpensTheHubAddress()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    // Asks the hub for the address itself. This launch gives the same address each time, so the
    // answer can be compared with the one the screen received.
    const QString hubAddress =
        runSync(ApiService::launchApp(QStringLiteral("e-docs"))).value(QStringLiteral("url")).toString();
    AppGridView* grid = catalogue->grid();
    grid->setFocus();
    // Setting the current card does not open it; Return below does.
    grid->setCurrentIndex(indexNamed(catalogue->model(), QStringLiteral("E-Docs")));
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY(top<WebViewScreen>());
    WebViewScreen* page = top<WebViewScreen>();
    QCOMPARE(page->title(), QStringLiteral("E-Docs"));
    // A screen without an address gives an empty string here, which cannot equal the hub's
    // address.
    QCOMPARE(page->url().value_or(QString()), hubAddress);
    // The card names the browser of the platform the program runs on.
    const auto* explanation = page->findChild<QLabel*>(QStringLiteral("browserExplanation"));
    QCOMPARE(explanation->text(), WebViewScreen::explanationText());
#if defined(Q_OS_LINUX)
    // Builds for other platforms skip these two checks but still compare the text with
    // explanationText above.
    QVERIFY(explanation->text().startsWith(QStringLiteral("Versi Linux akan membuka")));
    QVERIFY(!explanation->text().contains(QStringLiteral("Windows")));
#endif
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    // Comparing the whole list also proves that one click opened one address; init had emptied it.
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(hubAddress)});
}

// Some launches answer with a page holding a form instead of an address. The program serves that
// page locally for the browser to fetch, and each press has to obtain a new one with its own
// ticket.
void TestAppsAndProfile::postedLaunchServesAFreshPageForEachPress()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Trainee);
    QVERIFY(catalogue);
    // A launch of the test's own, to know what the served pages should look like.
    const QString html =
        runSync(ApiService::launchApp(QStringLiteral("perpustakaan"))).value(QStringLiteral("html")).toString();
    QVERIFY(html.contains(QStringLiteral("<form")));
    WebViewScreen* page = openApplication(catalogue, QStringLiteral("Perpustakaan Digital"));
    QVERIFY(page && page->opensFreshAddresses());
    QCOMPARE(page->title(), QStringLiteral("Perpustakaan Digital"));
    // Cuts the page before its first value, where the ticket begins, so pages from different
    // launches can be compared. Without a value, indexOf gives -1 and left returns the whole page.
    const auto form = [](const QString& served) { return served.left(served.indexOf(QStringLiteral("value=\""))); };

    QStringList tickets;
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(page->openButton(), Qt::LeftButton);
        // The second press has to add a second address, hence the comparison with the number of
        // presses.
        QTRY_COMPARE_WITH_TIMEOUT(m_opener.opened.size(), press, 10000);
        // The button is busy while a launch runs; the next press waits until that has ended.
        QTRY_VERIFY(!page->openButton()->isBusy());
        const QUrl address = m_opener.opened.last();
        // QHostAddress reads literal addresses and does no name lookup, so the host has to be a
        // loopback IP and not a name.
        QVERIFY(QHostAddress(address.host()).isLoopback());
        // Each press serves its own page from a new launch, once: the browser may fetch it one time.
        const Fetched served = fetch(address);
        QCOMPARE(served.error, QNetworkReply::NoError);
        // The first fetch used the page up. Refused, and not merely an error page, means nothing
        // listens at that address any more.
        QCOMPARE(fetch(address).error, QNetworkReply::ConnectionRefusedError);
        // Hides the outer screen pointer of the same name until the end of the loop body; the
        // press at the top still uses the screen.
        const QString page = QString::fromUtf8(served.body);
        QCOMPARE(form(page), form(html));
        // And the hub signs the browser in with it.
        QVERIFY2(postServedForm(page).contains(QStringLiteral("Masuk sebagai")), qPrintable(page));
        // What follows the common part, ticket included; compared after the loop to show that the
        // presses differ.
        tickets.append(page.mid(form(page).size()));
    }
    QVERIFY(tickets[0] != tickets[1]);
    QVERIFY(m_opener.opened[0] != m_opener.opened[1]);
}

void TestAppsAndProfile::pageTheSystemCannotOpenSaysSo()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    // The recorder now reports at once that nothing was opened.
    m_opener.succeeds = false;
    // An address of the hub, and a page the hub posts: the browser would not come, and the screen says so.
    for (const QString& name : {QStringLiteral("E-Docs"), QStringLiteral("Perpustakaan Digital")}) {
        WebViewScreen* page = openApplication(catalogue, name);
        QVERIFY(page);
        MessageBar* bar = MessageBar::of(page);
        // A known text in the bar, so that the message awaited below has to come from the press.
        bar->showMessage(QStringLiteral("penanda"));
        QTest::mouseClick(page->openButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Link tidak dapat dibuka."), 10000);
        // The opener was reached, so the message stands for a refusal to open and not for a launch
        // that failed earlier.
        QVERIFY(!m_opener.opened.isEmpty());
        m_harness->window()->navigation()->back();
        // Waits until the screen has gone; otherwise the next openApplication would find this one
        // still on top.
        QTRY_VERIFY(!top<WebViewScreen>());
    }
    // Immediate refusal ends here, so that the next part tests the late one alone.
    m_opener.succeeds = true;
    // A browser that could not be started is told only afterwards; the screen says so then.
    m_opener.failsLater = true;
    {
        WebViewScreen* page = openApplication(catalogue, QStringLiteral("E-Docs"));
        QVERIFY(page);
        MessageBar* bar = MessageBar::of(page);
        bar->showMessage(QStringLiteral("penanda"));
        QTest::mouseClick(page->openButton(), Qt::LeftButton);
        // The recorder keeps the callback that reports the failure, and the test decides when to
        // run it.
        QCOMPARE(m_opener.later.size(), 1);
        QCOMPARE(bar->text(), QStringLiteral("penanda"));
        // Takes the callback off the list and runs it, as the system would on learning that the
        // browser did not start.
        m_opener.later.takeFirst()();
        QCOMPARE(bar->text(), QStringLiteral("Link tidak dapat dibuka."));
        // Told after the screen closed: nothing shows.
        QTest::mouseClick(page->openButton(), Qt::LeftButton);
        // Leaves with the second press's callback still waiting.
        m_harness->window()->navigation()->back();
        QTRY_VERIFY(!top<WebViewScreen>());
        // The bar is used after the page has closed, so it has to belong to something that
        // outlives the page.
        bar->showMessage(QStringLiteral("penanda"));
        // Has to cope with the closed screen: the marker stays, and nothing of the screen may be
        // touched.
        m_opener.later.takeFirst()();
        QCOMPARE(bar->text(), QStringLiteral("penanda"));
    }
    m_opener.failsLater = false;
    // The hub failing the new launch says why, in red.
    WebViewScreen* page = openApplication(catalogue, QStringLiteral("Perpustakaan Digital"));
    // Set once the screen is open, because opening it needs a launch too and would have met the
    // fault.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("apps/perpustakaan/launch")));
    // Earlier parts left addresses in the list, so the check below compares counts instead of
    // asking for an empty list.
    const qsizetype opened = m_opener.opened.size();
    QTest::mouseClick(page->openButton(), Qt::LeftButton);
    MessageBar* bar = MessageBar::of(page);
    QTRY_COMPARE_WITH_TIMEOUT(bar->kind(), MessageBar::Kind::Failure, 10000);
    QVERIFY(!bar->text().isEmpty());
    QCOMPARE(m_opener.opened.size(), opened);
    // The hub outlives this test, and a fault left behind would hit whichever launch came next.
    QVERIFY(ScreenHarness::clearFaults());
}

void TestAppsAndProfile::launchFailuresShowRed()
{
    MyAppsScreen* catalogue = openCatalogue(Role::Staff);
    QVERIFY(catalogue);
    MessageBar* bar = MessageBar::of(catalogue);
    // With an empty slug there is nothing to ask the hub for, and the program answers with its own
    // message.
    AppLauncher::launch(catalogue, {QString(), QStringLiteral("Tanpa Slug")});
    QTRY_COMPARE(bar->text(), QStringLiteral("Slug aplikasi tidak ditemukan."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Failure);
    // An application the hub does not give this account: the hub's own words.
    AppLauncher::launch(catalogue, {QStringLiteral("sales-report"), QStringLiteral("Laporan Penjualan")});
    QTRY_COMPARE(bar->text(), QStringLiteral("Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Failure);
    // Neither attempt opened a screen; the catalogue stays on top with the message.
    QVERIFY(!top<WebViewScreen>());
}

// The same screen class serves as a tab and as a page opened from the profile. As a tab it brings
// its own header; as a page it leaves that to the window's title bar, or the name would show
// twice.
void TestAppsAndProfile::applicationsPageHasOneHeader()
{
    StaffMainShell* shell = openShell(Role::Staff);
    QVERIFY(shell);
    shell->selectTab(ShellTab::Apps);
    auto* tab = qobject_cast<MyAppsScreen*>(shell->page(ShellTab::Apps));
    QVERIFY(tab && ScreenHarness::waitFor(tab->page(), LoadablePage::State::Ready));
    QCOMPARE(tab->findChildren<PageHeader*>().size(), 1);
    shell->selectTab(ShellTab::Profile);
    auto* profile = qobject_cast<ProfileScreen*>(shell->page(ShellTab::Profile));
    QVERIFY(profile);
    profile->openApplications();
    QTRY_VERIFY(top<MyAppsScreen>());
    MyAppsScreen* page = top<MyAppsScreen>();
    // The title bar names the page; the page adds no header of its own.
    QCOMPARE(page->title(), QStringLiteral("Akses Aplikasi"));
    auto* titleBar = m_harness->window()->findChild<QWidget*>(QStringLiteral("navigationTitleBar"));
    QTRY_VERIFY(titleBar->isVisible());
    QCOMPARE(page->findChildren<PageHeader*>().size(), 0);
    QVERIFY(ScreenHarness::waitFor(page->page(), LoadablePage::State::Ready));
    // Both places show the same catalogue.
    QCOMPARE(page->model()->rowCount(), tab->model()->rowCount());
}

void TestAppsAndProfile::pagesThatLoadNothingOfferNoReload()
{
    ProfileScreen* profile = openProfile(Role::Staff);
    QVERIFY(profile);
    // Tries each way of asking for a reload and returns what it found, or an empty string.
    // Compared with an empty string, a failure prints the finding itself.
    const auto noReloadOffered = [this](QWidget* page) -> QString {
        if (page->findChild<PullToRefreshPage*>()) {
            return QStringLiteral("a page that pulls to reload");
        }
        QTest::keyClick(m_harness->window(), Qt::Key_F5);
        QTest::keyClick(m_harness->window(), Qt::Key_R, Qt::ControlModifier);
        auto* scroll = scrollingPage(page);
        // Four notches upwards (480 / 120) on a page that is already at its top, the turn that
        // would pull a reloading page. Sent to the viewport, where the wheel arrives in a scroll
        // area.
        QWheelEvent wheel(QPointF(20, 20), scroll->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 480),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroll->viewport(), &wheel);
        QCoreApplication::processEvents();
        // Searched in the whole window, so an indicator outside the page is found too; hidden ones
        // do not count.
        for (const QLabel* label : m_harness->window()->findChildren<QLabel*>(QStringLiteral("refreshIndicator"))) {
            if (label->isVisible()) {
                return QStringLiteral("shows ") + label->text();
            }
        }
        return {};
    };
    QCOMPARE(noReloadOffered(profile), QString());
    profile->openSecurity();
    QTRY_VERIFY(top<SecurityPage>());
    QCOMPARE(noReloadOffered(top<SecurityPage>()), QString());
    m_harness->window()->navigation()->back();
    profile->openHelp();
    QTRY_VERIFY(top<HelpPage>());
    QCOMPARE(noReloadOffered(top<HelpPage>()), QString());
    m_harness->window()->navigation()->back();
    // The employee data loads, so it reloads, and the reload ends.
    profile->openEmployeeData();
    QTRY_VERIFY(top<EmployeeProfilePage>());
    EmployeeProfilePage* data = top<EmployeeProfilePage>();
    QVERIFY(ScreenHarness::waitFor(data->page(), LoadablePage::State::Ready));
    // Set up before the key press, so the end of the reload cannot slip past.
    QSignalSpy settled(data->page(), &LoadablePage::settled);
    QTest::keyClick(m_harness->window(), Qt::Key_F5);
    QVERIFY(settled.wait(15000));
    // The end of loading has to clear the refreshing state as well, or the indicator would stay.
    QVERIFY(!data->page()->isRefreshing());
}

void TestAppsAndProfile::profilePagesKeepAReadableWidth()
{
    ProfileScreen* profile = openProfile(Role::Staff);
    QVERIFY(profile);
    // Wide enough for content to be held below the width of the window.
    m_harness->window()->resize(1400, 800);
    const auto readable = [](QWidget* page, const char* name) -> QString {
        QCoreApplication::processEvents();
        auto* content = page->findChild<QWidget*>(QLatin1String(name));
        auto* scroll = scrollingPage(page);
        if (!content || !scroll) {
            return QStringLiteral("no ") + QLatin1String(name);
        }
        // The content's rectangle in the viewport's coordinates, so that its left edge is the left
        // margin.
        const QRect shown(content->mapTo(scroll->viewport(), QPoint()), content->size());
        const int left = shown.left();
        // right() is the last pixel inside: content 920 px wide from 140 in a 1200 px viewport
        // ends at 1059, and 1200 - 1059 - 1 = 140, the same margin on both sides.
        const int right = scroll->viewport()->width() - shown.right() - 1;
        // At most 920 px wide and centred; a difference of 1 px is what an odd remainder leaves.
        if (shown.width() > 920 || std::abs(left - right) > 1) {
            return QStringLiteral("%1 px wide, %2 px left and %3 px right").arg(shown.width()).arg(left).arg(right);
        }
        return {};
    };
    QCOMPARE(readable(profile, "profileHero"), QString());
    profile->openSecurity();
    QTRY_VERIFY(top<SecurityPage>());
    QCOMPARE(readable(top<SecurityPage>(), "savePasswordButton"), QString());
    m_harness->window()->navigation()->back();
    profile->openHelp();
    QTRY_VERIFY(top<HelpPage>());
    QCOMPARE(readable(top<HelpPage>(), "helpCard"), QString());
    m_harness->window()->navigation()->back();
    profile->openEmployeeData();
    QTRY_VERIFY(top<EmployeeProfilePage>());
    QVERIFY(ScreenHarness::waitFor(top<EmployeeProfilePage>()->page(), LoadablePage::State::Ready));
    QCOMPARE(readable(top<EmployeeProfilePage>(), "profileDataCard"), QString());
}

void TestAppsAndProfile::everyTabStopIsANamedControl()
{
    ProfileScreen* profile = openProfile(Role::Trainee);
    QVERIFY(profile);
    // Moving the focus through the tab stops needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    const auto problems = [](Screen* screen, bool hasControls = true) {
        return TabStops::problems(screen, hasControls);
    };
    QCOMPARE(problems(profile), QString());
    profile->openSecurity();
    QTRY_VERIFY(top<SecurityPage>());
    QCOMPARE(problems(top<SecurityPage>()), QString());
    m_harness->window()->navigation()->back();
    profile->openEmployeeData();
    QTRY_VERIFY(top<EmployeeProfilePage>());
    QVERIFY(ScreenHarness::waitFor(top<EmployeeProfilePage>()->page(), LoadablePage::State::Ready));
    // The page shows data, so the check is told not to expect controls of its own.
    QCOMPARE(problems(top<EmployeeProfilePage>(), false), QString());
    m_harness->window()->navigation()->back();
    profile->openApplications();
    QTRY_VERIFY(top<MyAppsScreen>());
    MyAppsScreen* catalogue = top<MyAppsScreen>();
    // The cards have to be there first; while loading, the page has other contents.
    QVERIFY(ScreenHarness::waitFor(catalogue->page(), LoadablePage::State::Ready));
    QCOMPARE(problems(catalogue), QString());
    WebViewScreen* page = openApplication(catalogue, QStringLiteral("Perpustakaan Digital"));
    QVERIFY(page);
    QCOMPARE(problems(page), QString());
}

void TestAppsAndProfile::employeeData()
{
    ProfileScreen* profile = openProfile(Role::Staff);
    QVERIFY(profile);
    profile->openEmployeeData();
    QTRY_VERIFY(top<EmployeeProfilePage>());
    EmployeeProfilePage* page = top<EmployeeProfilePage>();
    QVERIFY(ScreenHarness::waitFor(page->page(), LoadablePage::State::Ready));
    // The expected name is taken from the hub's record, not written into the test.
    const QJsonObject record = runSync(ApiService::profile());
    QStringList shown;
    for (const KeyValueLine* line : page->findChildren<KeyValueLine*>()) {
        // Key and value in one string, so that a right value on the wrong line does not count.
        shown.append(line->key() + QStringLiteral("=") + line->value());
    }
    QVERIFY2(shown.contains(QStringLiteral("Nama=") + record.value(QStringLiteral("name")).toString()),
             qPrintable(shown.join(u',')));
    QVERIFY(shown.contains(QStringLiteral("Status Akun=Aktif")));
    // The exact number of lines, so one added or dropped is noticed even when the two above are
    // right.
    QCOMPARE(shown.size(), 8);
}

void TestAppsAndProfile::signOutEndsTheSession()
{
    ProfileScreen* profile = openProfile(Role::Leader);
    QVERIFY(profile);
    // Read while still signed in, since signing out takes it from the store; it is needed for the
    // last check.
    const QString token = runSync(ApiService::token()).value_or(QString());
    QVERIFY(!token.isEmpty());
    QTest::mouseClick(profile->signOutButton(), Qt::LeftButton);
    QTest::mouseClick(profile->signOutButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(top<LoginScreen>(), 15000);
    // The login screen is alone on the stack, so there is no way back into the signed-in pages.
    QCOMPARE(m_harness->window()->navigation()->depth(), 1);
    // A timer still running would go on asking the hub for an account that has left.
    QCOMPARE(WindowsNotificationService::timerCount(), 0);
    QVERIFY(m_harness->credentials().entries.isEmpty());
    // Two clicks, one removal: the token is taken out of the store once.
    QCOMPARE(m_harness->credentials().calls.count(QStringLiteral("remove:access_token")), 1);
    // The hub no longer takes the old token.
    QNetworkAccessManager network;
    // Built by hand with the saved token, because the program itself no longer has one to send.
    QNetworkRequest request(QUrl(ScreenHarness::hub().baseUrl() + QStringLiteral("/me")));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = network.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(5000));
    // 401 shows that the hub ended the session too, and that the token was not merely forgotten
    // here.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    reply->deleteLater();
}

// Changes the trainer's password at the shared hub. It is the last slot declared and Qt Test runs
// slots in that order, so no later test signs in to the changed account.
void TestAppsAndProfile::passwordChangeThroughTheWidgets()
{
    const QString email = ScreenHarness::email(Role::Trainer);
    // Taken before the change, for the right entry below and for the refused login at the end.
    const QString old = ScreenHarness::hub().password(email);
    ProfileScreen* profile = openProfile(Role::Trainer);
    QVERIFY(profile);
    profile->openSecurity();
    QTRY_VERIFY(top<SecurityPage>());
    SecurityPage* page = top<SecurityPage>();

    // The checks first: nothing goes to the hub.
    QTest::keyClicks(page->newPassword(), QStringLiteral("1234567"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // Seven characters, no current password and no confirmation: still not saving right after the
    // click, so no request was started.
    QVERIFY(!page->isSaving());

    const QString fresh = QStringLiteral("baru-Rahasia-2026");
    // keyClicks adds to what a field holds, so the short password has to go first.
    page->newPassword()->clear();
    QTest::keyClicks(page->currentPassword(), QStringLiteral("salah-sekali"));
    QTest::keyClicks(page->newPassword(), fresh);
    QTest::keyClicks(page->confirmation(), fresh);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), 15000);
    // This time the page's own checks pass and the refusal is the hub's, about the current
    // password.
    QCOMPARE(MessageBar::of(page)->text(), QStringLiteral("Password saat ini salah."));
    QCOMPARE(MessageBar::of(page)->kind(), MessageBar::Kind::Failure);
    QVERIFY(page->isOpen());
    // After a refusal the page stays open with the new password still in it, so that only the
    // wrong field needs typing again.
    QCOMPARE(page->newPassword()->text(), fresh);

    page->currentPassword()->clear();
    QTest::keyClicks(page->currentPassword(), old);
    // Return in the last field submits the form, as the button did before.
    QTest::keyClick(page->confirmation(), Qt::Key_Return);
    // The page closes itself on success and may be deleted while the test waits; QPointer then
    // turns null where a plain pointer would dangle.
    const QPointer<SecurityPage> watched(page);
    QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isOpen(), 15000);
    // Read through the profile, the screen that is left once the page has closed.
    QCOMPARE(MessageBar::of(profile)->text(), QStringLiteral("Password berhasil diperbarui."));
    QCOMPARE(MessageBar::of(profile)->kind(), MessageBar::Kind::Success);

    // A fresh start signs in with the new password, and no longer with the old.
    m_harness.reset();
    // The explicit reset above matters: assigning alone would build the new harness while the old
    // one still existed.
    m_harness = std::make_unique<ScreenHarness>();
    QVERIFY(!runSync(ApiService::login(email, fresh)).isEmpty());
    bool refused = false;
    // runSync throws what the call failed with. An ApiException is the refusal expected; without
    // one the flag stays false and the check below fails.
    try {
        runSync(ApiService::login(email, old));
    } catch (const ApiException&) {
        refused = true;
    }
    QVERIFY(refused);
}

QTEST_MAIN(TestAppsAndProfile)
#include "tst_apps_and_profile.moc"
