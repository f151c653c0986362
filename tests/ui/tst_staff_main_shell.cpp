/*
 * Checks the staff shell against a running hub: when its pages are made, when it reads the user
 * and the unread count again, and how the side rail and bottom bar trade places. Each test gets a
 * new harness and a new login, whose user JSON serves both to open the shell and as the expected
 * result of a re-read. Tests that need a stale user alter a copy of that JSON, open the shell with
 * it and let the hub's answer correct it. A counting page factory records which pages the shell
 * creates and which of them are alive to hear of changed access. Replies arrive through the event
 * loop, so signal spies are set up before the waits that depend on them.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "app/tab_navigation.h"
#include "kit/app_icon.h"
#include "kit/nav_icon_with_badge.h"
#include "kit/tone_colors.h"
#include "palette.h"
#include "screen_harness.h"
#include "screens/default_shell_pages.h"
#include "session/shell_rules.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

namespace {

// The default pages, counting what the shell asks of them and which pages hear of a new user.
class CountingPages : public DefaultShellPages
{
public:
    // Counts the request, lets the base class build the page, then listens to the shell on that
    // page's behalf.
    Screen* create(ShellTab tab, const AppUser& user, StaffMainShell& shell) override
    {
        ++created[tab];
        Screen* page = DefaultShellPages::create(tab, user, shell);
        // The page is the connection's context object, so the connection ends with it: a page
        // destroyed before the signal leaves no entry in handedOver.
        QObject::connect(&shell, &StaffMainShell::accessChanged, page, [this, tab] { handedOver.append(tab); });
        return page;
    }

    // How often each tab's page was made; a tab never opened has no key, so comparing whole maps
    // also proves that no other page was made.
    QMap<ShellTab, int> created;
    // Tabs in the order their slots ran, which for one signal is the order in which the pages were
    // connected, that is, created.
    QList<ShellTab> handedOver;
};

} // namespace

// The main shell against the real hub: tabs, the re-read of the user, the badge, the layout.
class TestStaffMainShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void applicationIconRenders();
    void badgeText_data();
    void badgeText();
    void pagesAreMadeOnceOnFirstSelection();
    void infoTabFetchesTheCountEverySelection();
    void reReadRebuildsOnlyOnAnAccessChange_data();
    void reReadRebuildsOnlyOnAnAccessChange();
    void returningToTheForegroundReReadsTheUser();
    void navigationFollowsTheWidth();
    void railAndBarShowOneTabAndOneBadgeAcrossAResize();
    void keyboardFocusIsNoSecondChosenTab();

private:
    // The signed-in user as the hub sends it, with some members replaced.
    AppUser userWith(const QJsonObject& changes) const;
    StaffMainShell* openShell(const AppUser& user);

    std::unique_ptr<ScreenHarness> m_harness;
    // Not owned: openShell keeps this pointer to the factory it hands to the window, so it may be
    // read only after openShell and while that window's shell pages live.
    CountingPages* m_pages = nullptr;
    // The user as the hub sent it at login, before any test changes a copy.
    QJsonObject m_user;
};

void TestStaffMainShell::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
}

// Runs before every test function and every data row, so no shell, page count or changed user
// carries over. What was changed on the hub does stay, such as notifications marked as read.
void TestStaffMainShell::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    const QString email = ScreenHarness::email(ScreenHarness::Role::Leader);
    m_user = runSync(ApiService::login(email, ScreenHarness::hub().password(email)))
                 .value(QStringLiteral("user"))
                 .toObject();
}

void TestStaffMainShell::cleanup()
{
    m_harness.reset();
}

// Works on a copy, so m_user stays what the hub sent. A given key replaces the whole member: new
// "roles" take the place of the old array and are not merged into it.
AppUser TestStaffMainShell::userWith(const QJsonObject& changes) const
{
    QJsonObject user = m_user;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        user.insert(it.key(), it.value());
    }
    return AppUser::fromApi(user);
}

// Opens a window on a plain start screen, signs the user in and returns the shell that is then on
// top of the navigation stack. The user comes from the caller, not from the hub, which lets a test
// begin with outdated data.
StaffMainShell* TestStaffMainShell::openShell(const AppUser& user)
{
    MainWindow* window = m_harness->open(new Screen(QStringLiteral("Mulai")));
    // Set before the session opens, because opening it already builds the home page through this
    // factory.
    window->setShellPages([this] {
        auto pages = std::make_unique<CountingPages>();
        // The address is taken before the unique_ptr is returned and ownership leaves this
        // function.
        m_pages = pages.get();
        return pages;
    });
    window->session()->open(user);
    auto* shell = qobject_cast<StaffMainShell*>(window->navigation()->top());
    // Wide enough for the side rail, so tests can click its tabs without resizing first.
    shell->window()->resize(1280, 720);
    return shell;
}

void TestStaffMainShell::applicationIconRenders()
{
    const QImage image = AppIcon::icon().pixmap(64, 64).toImage();
    QVERIFY(!image.isNull());
    // The brand blue fills the tile's middle left.
    QCOMPARE(QColor(image.pixel(8, 32)).blue() > 150, true);
}

void TestStaffMainShell::badgeText_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << QString();
    QTest::newRow("some") << qint64(5) << QStringLiteral("5");
    // 99 and 100 are the two sides of the limit: the first is still written out, the second
    // becomes "99+".
    QTest::newRow("ninety-nine") << qint64(99) << QStringLiteral("99");
    QTest::newRow("hundred") << qint64(100) << QStringLiteral("99+");
    QTest::newRow("many") << qint64(150) << QStringLiteral("99+");
}

void TestStaffMainShell::badgeText()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    NavIconWithBadge icon(Icon::megaphone);
    icon.setCount(count);
    QCOMPARE(icon.badgeText(), text);
    // The icon sits in no layout, so its size is set by hand; the grab then runs the painting for
    // every row, the one without a badge included.
    icon.resize(icon.sizeHint());
    QVERIFY(!icon.grab().isNull());
}

// Follows one shell through the ways a tab can be chosen: mouse, direct call, accessibility action
// and keyboard. All must end in the same state, with a page created on the first selection and
// kept afterwards.
void TestStaffMainShell::pagesAreMadeOnceOnFirstSelection()
{
    StaffMainShell* shell = openShell(AppUser::fromApi(m_user));
    // The home is there at once, without waiting for the hub.
    QCOMPARE(shell->currentTab(), ShellTab::Home);
    QVERIFY(shell->page(ShellTab::Home));
    // Compares the entire map, so a second home page or any page made ahead of its selection would
    // fail.
    QVERIFY(m_pages->created == (QMap<ShellTab, int>{{ShellTab::Home, 1}}));
    for (const ShellTab tab : {ShellTab::Apps, ShellTab::Activity, ShellTab::Info, ShellTab::Profile}) {
        QVERIFY(!shell->page(tab));
    }

    QTest::mouseClick(shell->findChild<NavItem*>(QStringLiteral("sideRailTab2")), Qt::LeftButton);
    QCOMPARE(shell->currentTab(), ShellTab::Activity);
    QWidget* activity = shell->page(ShellTab::Activity);
    QVERIFY(activity && activity->isVisible());
    shell->selectTab(ShellTab::Home);
    shell->selectTab(ShellTab::Activity);
    shell->selectTab(ShellTab::Activity);
    // The same pointer after leaving and returning shows that the page was hidden, not rebuilt;
    // the creation count below confirms it.
    QCOMPARE(shell->page(ShellTab::Activity), activity);
    QVERIFY(m_pages->created == (QMap<ShellTab, int>{{ShellTab::Home, 1}, {ShellTab::Activity, 1}}));
    QVERIFY(shell->findChild<NavItem*>(QStringLiteral("sideRailTab2"))->isChecked());

    // A screen reader checks a tab through its "toggle" action: that selects it too.
    auto* profile = shell->findChild<NavItem*>(QStringLiteral("sideRailTab4"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(profile);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Profil"));
    // Goes through the accessibility interface without a mouse or key event, so it fails if the
    // selection hangs on clicks alone.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(shell->currentTab(), ShellTab::Profile);
    QVERIFY(shell->page(ShellTab::Profile) && shell->page(ShellTab::Profile)->isVisible());
    // So does the keyboard: focus on a tab and Space.
    auto* apps = shell->findChild<NavItem*>(QStringLiteral("sideRailTab1"));
    apps->setFocus();
    QTest::keyClick(apps, Qt::Key_Space);
    QCOMPARE(shell->currentTab(), ShellTab::Apps);
    QCOMPARE(m_pages->created.value(ShellTab::Apps), 1);
    // Selecting the tab on show again runs the selection once more (a fresh re-read of the user).
    // The re-reads of the selections above end first.
    QTest::qWait(500);
    // Made after the wait, as a spy counts from its construction: re-reads begun by the earlier
    // selections would otherwise be mixed in.
    QSignalSpy refreshed(shell, &StaffMainShell::userRefreshed);
    QTest::mouseClick(apps, Qt::LeftButton);
    QTRY_COMPARE(refreshed.size(), 1);
    // QTRY_COMPARE stops as soon as one signal is there; this extra time would let a surplus
    // second one show itself.
    QTest::qWait(100);
    QCOMPARE(refreshed.size(), 1);
}

void TestStaffMainShell::infoTabFetchesTheCountEverySelection()
{
    StaffMainShell* shell = openShell(AppUser::fromApi(m_user));
    // Set up before the event loop runs on, so the count that the shell fetches on opening is
    // caught as the first load.
    QSignalSpy loaded(shell, &StaffMainShell::unreadCountLoaded);
    QTRY_COMPARE(loaded.size(), 1);
    const qint64 unread = runSync(ApiService::unreadNotificationCount());
    // With nothing unread at the start, the zero expected at the end would prove nothing.
    QVERIFY(unread > 0);
    QCOMPARE(shell->unreadCount(), unread);

    // 800 lies below the width at which the rail shows, so the badge looked at here is the bottom
    // bar's.
    shell->window()->resize(800, 720);
    auto* badge = shell->findChild<NavItem*>(QStringLiteral("bottomBarTab3"))->icon();
    QCOMPARE(badge->badgeText(), ShellRules::unreadBadgeText(unread));
    runSync(ApiService::markAllNotificationsAsRead());
    // Reading elsewhere does not move the badge until the info tab is selected again.
    QCOMPARE(badge->badgeText(), ShellRules::unreadBadgeText(unread));
    shell->selectTab(ShellTab::Info);
    QTRY_COMPARE(loaded.size(), 2);
    // The tab is already on show, yet choosing it must fetch once more: loads go from 1 to 2 to 3.
    shell->selectTab(ShellTab::Info);
    QTRY_COMPARE(loaded.size(), 3);
    QCOMPARE(shell->unreadCount(), 0);
    QCOMPARE(badge->badgeText(), QString());
}

// The rows describe the outdated user the shell opens with; the change under test is the hub's
// answer replacing it. In the first row the shell knows only the role "staff" and the hub then
// sends the leader's real roles. In the second, roles match and just the name differs.
void TestStaffMainShell::reReadRebuildsOnlyOnAnAccessChange_data()
{
    QTest::addColumn<QJsonObject>("opened");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("roles changed") << QJsonObject{{QStringLiteral("roles"), QJsonArray{QStringLiteral("staff")}},
                                                  {QStringLiteral("primary_role"), QStringLiteral("staff")}}
                                   << true;
    QTest::newRow("only the name changed")
        << QJsonObject{{QStringLiteral("name"), QStringLiteral("Nama Lama")}} << false;
}

void TestStaffMainShell::reReadRebuildsOnlyOnAnAccessChange()
{
    QFETCH(QJsonObject, opened);
    QFETCH(bool, rebuilt);
    StaffMainShell* shell = openShell(userWith(opened));
    QSignalSpy again(shell, &StaffMainShell::userRefreshed);
    // Both selections are made before waiting for the event loop, so the replies find home and
    // activity hidden and the profile on show.
    shell->selectTab(ShellTab::Activity);
    QWidget* activity = shell->page(ShellTab::Activity);
    shell->selectTab(ShellTab::Profile);
    QWidget* profile = shell->page(ShellTab::Profile);
    // Two selections make two re-reads. The first brings the difference; by the second the shell
    // already holds the hub's user, so the pages hear of a change once.
    QTRY_COMPARE(again.size(), 2);

    QCOMPARE(shell->currentUser().name(), m_user.value(QStringLiteral("name")).toString());
    QCOMPARE(shell->currentUser().roles().contains(QStringLiteral("area_manager_approver")), true);
    if (rebuilt) {
        // Activity was created between these two and is missing here, since its page was gone
        // before it could hear the signal.
        QVERIFY(m_pages->handedOver == (QList<ShellTab>{ShellTab::Home, ShellTab::Profile}));
        // The hidden activity list was emptied, to be made anew on its next selection.
        QVERIFY(!shell->page(ShellTab::Activity));
        // The page on show keeps its object and takes the new access in place, while the hidden
        // activity page is discarded.
        QCOMPARE(shell->page(ShellTab::Profile), profile);
        shell->selectTab(ShellTab::Activity);
        QVERIFY(shell->page(ShellTab::Activity));
        QCOMPARE(m_pages->created.value(ShellTab::Activity), 2);
    } else {
        // A new name alone reaches currentUser, but signals no change of access and leaves the
        // hidden page as it was.
        QVERIFY(m_pages->handedOver.isEmpty());
        QCOMPARE(shell->page(ShellTab::Activity), activity);
    }
}

// The old name makes the re-read visible: when the signal has come, the shell must hold the hub's
// name. The state changes are emitted by hand, so the test does not depend on a window manager.
void TestStaffMainShell::returningToTheForegroundReReadsTheUser()
{
    StaffMainShell* shell = openShell(userWith({{QStringLiteral("name"), QStringLiteral("Nama Lama")}}));
    QSignalSpy refreshed(shell, &StaffMainShell::userRefreshed);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    // Time for a re-read wrongly started on leaving the foreground to show up before the zero is
    // checked.
    QTest::qWait(50);
    QCOMPARE(refreshed.size(), 0);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(refreshed.size(), 1);
    QCOMPARE(shell->currentUser().name(), m_user.value(QStringLiteral("name")).toString());
}

void TestStaffMainShell::navigationFollowsTheWidth()
{
    StaffMainShell* shell = openShell(AppUser::fromApi(m_user));
    auto* rail = shell->findChild<TabNavigation*>(QStringLiteral("shellSideRail"));
    auto* bar = shell->findChild<TabNavigation*>(QStringLiteral("shellBottomBar"));
    shell->selectTab(ShellTab::Profile);
    const struct
    {
        int width;
        // 960 and 959 are the two sides of the switch. The order alternates rail and bar, so from
        // the second step on every resize has to swap them.
        bool rail;
    } steps[] = {{960, true}, {959, false}, {1600, true}, {480, false}};
    for (const auto& step : steps) {
        shell->window()->resize(step.width, 700);
        // Lets the resize and the layout that follows take effect before visibility is checked.
        QCoreApplication::processEvents();
        QCOMPARE(shell->showsSideRail(), step.rail);
        QCOMPARE(rail->isVisible(), step.rail);
        QCOMPARE(bar->isVisible(), !step.rail);
        QCOMPARE(shell->currentTab(), ShellTab::Profile);
        // The navigation that has just appeared must already mark the tab chosen earlier, here
        // index 4, the profile.
        QVERIFY((step.rail ? rail : bar)->item(4)->isChecked());
    }
    // Content never grows wider than 1440.
    shell->window()->resize(2400, 900);
    QCoreApplication::processEvents();
    QVERIFY(shell->findChild<QWidget*>(QStringLiteral("shellPageStack"))->width() <= 1440);
}

void TestStaffMainShell::railAndBarShowOneTabAndOneBadgeAcrossAResize()
{
    // Something unread for the leader, whatever the tests before read.
    ScreenHarness::hub().admin({QStringLiteral("--notify"), m_user.value(QStringLiteral("nik")).toString(),
                                QStringLiteral("--title"), QStringLiteral("Rapat"), QStringLiteral("--message"),
                                QStringLiteral("Rapat evaluasi besok.")});
    StaffMainShell* shell = openShell(AppUser::fromApi(m_user));
    QSignalSpy loaded(shell, &StaffMainShell::unreadCountLoaded);
    // The badge text is read from the shell below, so the count must have arrived first.
    QTRY_COMPARE(loaded.size(), 1);
    const QString badge = ShellRules::unreadBadgeText(shell->unreadCount());
    // An empty text would match a navigation that shows no badge at all, and the comparisons below
    // would say nothing.
    QVERIFY(!badge.isEmpty());
    auto* rail = shell->findChild<TabNavigation*>(QStringLiteral("shellSideRail"));
    auto* bar = shell->findChild<TabNavigation*>(QStringLiteral("shellBottomBar"));
    // The tab on show looks selected in whichever navigation shows, and only that one does.
    const auto showsSelected = [](TabNavigation* navigation, int selected) {
        for (int index = 0; index < ShellRules::tabCount; ++index) {
            NavItem* item = navigation->item(index);
            const Tone tone = index == selected ? Tone::info : Tone::neutral;
            // Three marks must agree for each tab: checked state, bold label and label colour.
            // With 2 selected, tab 2 must have all three and the other tabs none, so a leftover
            // mark on a former tab fails as well.
            if (item->isChecked() != (index == selected) || item->label()->font().bold() != (index == selected) ||
                item->label()->palette().color(QPalette::WindowText) != ToneColors::color(tone)) {
                return false;
            }
        }
        return true;
    };

    QTest::mouseClick(rail->item(2), Qt::LeftButton);
    QVERIFY(showsSelected(rail, 2));
    QCOMPARE(rail->item(3)->icon()->badgeText(), badge);
    // Goes from the rail to the bar, back to the rail and to the bar again, so both take over the
    // state after having been hidden.
    for (const int width : {800, 1280, 700}) {
        shell->window()->resize(width, 720);
        QCoreApplication::processEvents();
        TabNavigation* shown = shell->showsSideRail() ? rail : bar;
        QVERIFY(shown->isVisible());
        QVERIFY2(showsSelected(shown, 2), qPrintable(QString::number(width)));
        QCOMPARE(shown->item(3)->icon()->badgeText(), badge);
        // The description puts the badge into words: a badge of "5" must read "5 belum dibaca".
        QCOMPARE(shown->item(3)->accessibleDescription(), badge + QStringLiteral(" belum dibaca"));
    }
    // The last width, 700, left the bar showing. Choosing there and then widening proves that a
    // choice also travels from the bar to the rail.
    QTest::mouseClick(bar->item(0), Qt::LeftButton);
    shell->window()->resize(1280, 720);
    QCoreApplication::processEvents();
    QVERIFY(showsSelected(rail, 0));
    // A screen reader hears each tab by its label, never an icon's glyph.
    for (TabNavigation* navigation : {rail, bar}) {
        for (int index = 0; index < ShellRules::tabCount; ++index) {
            QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(navigation->item(index));
            QCOMPARE(tab->text(QAccessible::Name), ShellRules::tabs().at(index).label);
        }
    }
}

void TestStaffMainShell::keyboardFocusIsNoSecondChosenTab()
{
    StaffMainShell* shell = openShell(AppUser::fromApi(m_user));
    QVERIFY(QTest::qWaitForWindowExposed(shell->window()));
    auto* rail = shell->findChild<TabNavigation*>(QStringLiteral("shellSideRail"));
    NavItem* chosen = rail->item(0);
    NavItem* focused = rail->item(2);
    QVERIFY(chosen->isChecked() && !focused->isChecked());
    // Gives focus as the Tab key would, without the click that would also choose the tab.
    focused->setFocus(Qt::TabFocusReason);
    QVERIFY(focused->hasFocus());
    const auto colours = [](QWidget* widget) {
        QSet<QRgb> found;
        const QImage image = widget->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Alpha is forced to opaque so that pixels can be compared exactly with the
                // palette's values.
                found.insert(image.pixel(x, y) | 0xFF000000);
            }
        }
        return found;
    };
    // The focused tab carries neither the chosen tab's fill nor its blue: its frame is in the text's colour.
    const QSet<QRgb> seen = colours(focused);
    // Proves first that the fill can be found in a picture of a chosen tab; without this, its
    // absence from the focused one would mean little.
    QVERIFY(colours(chosen).contains(Palette::current().blueSoft));
    QVERIFY(!seen.contains(Palette::current().blueSoft));
    QVERIFY(!seen.contains(Palette::current().blue));
    QVERIFY(seen.contains(Palette::current().text));
}

QTEST_MAIN(TestStaffMainShell)
#include "tst_staff_main_shell.moc"
