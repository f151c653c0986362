/*
 * Loads the signed-in user and the home's data, draws the dashboard from them and opens what a tap
 * leads to. The page's loader runs fetch, which refreshes m_user before it asks for the data, and
 * the result goes to show. redraw rebuilds all sections from m_user, m_data and m_loading, so
 * these are set before it is called. A followed data change or the return from an opened screen
 * starts the load again. The coroutines hold a QPointer instead of this, because the screen may be
 * gone when they resume.
 */
#include "screens/home/staff_home_screen.h"

#include "app/data_follower.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "home/home_service.h"
#include "iso_date_time.h"
#include "kit/loadable_page.h"
#include "kit/screen_guard.h"
#include "kit/spacing.h"
#include "screens/academy/academy_destinations.h"
#include "screens/academy/academy_screens.h"
#include "screens/apps/app_launcher.h"
#include "screens/home/dashboard_builder.h"
#include "screens/home/dashboard_columns.h"
#include "screens/home/dashboard_greeting.h"
#include "screens/home/dashboard_top_bar.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/requests/request_detail_screen.h"

#include <QVBoxLayout>

using namespace DashboardRecords;

StaffHomeScreen::StaffHomeScreen(AppUser user, QWidget* parent)
    : Screen(QStringLiteral("Beranda"), parent)
    , m_user(std::move(user))
    , m_page(new LoadablePage(this))
    , m_topBar(new DashboardTopBar)
    , m_greeting(new DashboardGreeting)
    , m_columns(new DashboardColumns)
{
    setObjectName(QStringLiteral("staffHomeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_page->widget()->layout()->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    m_page->setFocusPolicy(Qt::NoFocus);
    m_page->setRetryText(QStringLiteral("Ulang"));
    m_page->setFailedReload(LoadablePage::FailedReload::KeepContent);
    m_page->contentLayout()->insertWidget(0, m_topBar);
    m_page->contentLayout()->insertWidget(1, m_greeting);
    connect(m_topBar, &DashboardTopBar::bellClicked, this, [this] { switchTab(ShellTab::Info); });

    m_page->setContent(m_columns);
    // The dashboard shows from the start, with placeholders until its data comes; a failed load keeps it
    // under the error box.
    m_columns->show();
    m_page->setLoader([self = QPointer<StaffHomeScreen>(this)] { return fetch(self); },
                      [this](const HomeData& data) { return show(data); });
    connect(m_page, &LoadablePage::stateChanged, this, [this](LoadablePage::State state) {
        if (state == LoadablePage::State::Loading) {
            // Placeholders are for a home that has nothing yet; a reload over earlier data leaves
            // that data on show.
            setLoading(m_data.isBlank());
        } else if (state == LoadablePage::State::Failed) {
            // Without this a first load that fails would leave the placeholders up, as only show
            // clears m_loading otherwise.
            setLoading(false);
        }
    });
    DataFollower::follow(this,
                         DataChanges::Family::Requests | DataChanges::Family::Notifications |
                             DataChanges::Family::Academy | DataChanges::Family::Meetings,
                         [this] { m_page->reloadQuietly(); });
    // m_loading starts as true, so setLoading(true) finds no change and draws nothing when the
    // first load begins. This call is what puts the placeholders on the page.
    redraw();
    loadHome();
}

void StaffHomeScreen::setUser(const AppUser& user)
{
    // With the same access the whole new user is dropped, so other details that differ are not
    // taken over here.
    if (m_user.hasSameAccessContext(user)) {
        return;
    }
    m_user = user;
    redraw();
}

void StaffHomeScreen::loadHome()
{
    m_page->reload();
}

QCoro::Task<> StaffHomeScreen::refreshUserContext()
{
    return refreshUser(QPointer<StaffHomeScreen>(this));
}

QCoro::Task<> StaffHomeScreen::refreshUser(QPointer<StaffHomeScreen> self)
{
    auto asking = HomeService::currentUser();
    const std::optional<AppUser> user = co_await std::move(asking);
    // The screen can be destroyed during the wait, so it is looked up again before it is touched.
    // An empty user leaves m_user as it was.
    const ScreenGuard<StaffHomeScreen> guard(self.data());
    if (guard && user) {
        // Nothing is redrawn here; within a load, show does that once the data has come too.
        guard->m_user = *user;
    }
}

QCoro::Task<HomeData> StaffHomeScreen::fetch(QPointer<StaffHomeScreen> self)
{
    // The user comes first, so that show draws new data with the matching user. An empty answer
    // for the user does not stop the load.
    auto refreshing = refreshUser(self);
    co_await std::move(refreshing);
    auto loading = HomeService::load();
    co_return co_await std::move(loading);
}

bool StaffHomeScreen::show(const HomeData& data)
{
    m_data = data;
    // Set directly, since setLoading would redraw once more on its own.
    m_loading = false;
    redraw();
    return true;
}

void StaffHomeScreen::setLoading(bool loading)
{
    // A redraw replaces every section widget, so it is left out when the state stays the same.
    if (loading != m_loading) {
        m_loading = loading;
        redraw();
    }
}

DashboardKind StaffHomeScreen::dashboardKind() const
{
    return DashboardRecords::dashboardKind(m_data, m_user);
}

void StaffHomeScreen::redraw()
{
    m_greeting->setTexts(DashboardRecords::greeting(m_user), greetingLine(m_data, m_user));
    DashboardBuilder::Actions actions;
    actions.selectTab = [this](ShellTab tab) { switchTab(tab); };
    actions.openRequest = [this](qint64 id) { openRequestDetail(id); };
    actions.openAcademy = [this] { openAcademy(); };
    actions.openAcademyItem = [this](const AcademyTarget& target) { openAcademyItem(target); };
    actions.openMeetings = [this] { openMeeting(); };
    actions.launchApp = [this](const AppRecords::AppLaunch& app) { launchApp(app); };
    DashboardBuilder::View view;
    view.kind = dashboardKind();
    // The view borrows m_data instead of copying it; the member outlives this call.
    view.data = &m_data;
    view.loading = m_loading;
    view.today = todayInWib();
    // The sections before are dropped here, so a pointer to one of them must not be kept across a
    // redraw.
    m_columns->setSections(DashboardBuilder::sections(view, actions));
    Q_EMIT redrawn();
}

void StaffHomeScreen::switchTab(ShellTab tab)
{
    // Climbs from the parent upwards and stops at the nearest shell; with none above, the loop
    // ends and nothing happens.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* shell = qobject_cast<StaffMainShell*>(widget)) {
            shell->selectTab(tab);
            return;
        }
    }
}

// Takes over a new screen that has no owner yet; visit either pushes it or deletes it.
void StaffHomeScreen::open(Screen* screen)
{
    AsyncTask::start(visit(QPointer<StaffHomeScreen>(this), screen));
}

QCoro::Task<> StaffHomeScreen::visit(QPointer<StaffHomeScreen> self, Screen* screen)
{
    // Without a home or a navigation stack nobody would own the screen, so it is deleted here.
    NavigationStack* stack = self ? NavigationStack::of(self) : nullptr;
    if (!stack) {
        delete screen;
        co_return;
    }
    auto visiting = stack->push(screen);
    co_await std::move(visiting);
    // The home may have gone while the other screen was open, so it is checked again before the
    // reload.
    const ScreenGuard<StaffHomeScreen> guard(self.data());
    if (guard) {
        guard->loadHome();
    }
}

void StaffHomeScreen::openRequestDetail(qint64 requestId)
{
    // This callback lets the detail screen reload the home itself, besides the reload in visit
    // after it closes. It holds a QPointer because it may be called when the home no longer
    // exists.
    open(new RequestDetailScreen(requestId, [self = QPointer<StaffHomeScreen>(this)] {
        const ScreenGuard<StaffHomeScreen> guard(self.data());
        if (guard) {
            guard->loadHome();
        }
    }));
}

void StaffHomeScreen::openMeeting()
{
    open(MeetingScreens::list());
}

void StaffHomeScreen::openAcademy()
{
    open(AcademyScreens::overview());
}

void StaffHomeScreen::openAcademyItem(const AcademyTarget& target)
{
    switch (target.screen) {
    case AcademyTarget::Screen::trainerSession:
        open(AcademyDestinations::trainerSession(target.id));
        return;
    case AcademyTarget::Screen::trainingDetail:
        open(AcademyScreens::trainingDetail(target.id));
        return;
    case AcademyTarget::Screen::overview:
        // The overview needs no id, so it leaves the switch and shares the call below with any
        // value the cases do not name.
        break;
    }
    openAcademy();
}

void StaffHomeScreen::launchApp(const AppRecords::AppLaunch& app)
{
    AppLauncher::launch(this, app);
}
