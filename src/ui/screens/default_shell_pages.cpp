#include "screens/default_shell_pages.h"

#include "app/staff_main_shell.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/screen.h"
#include "kit/text_label.h"
#include "kit/upcoming_page.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_toast_router.h"
#include "screens/profile/profile_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/session/login_screen.h"

#include <QVBoxLayout>

namespace {

// The home until the dashboards arrive: who is signed in.
class HomeGreetingPage : public Screen
{
public:
    HomeGreetingPage(const AppUser& user, StaffMainShell& shell)
        : Screen(QStringLiteral("Beranda"))
        , m_greeting(new TextLabel(QString(), AppStyle::Role::title, this))
        , m_role(new TextLabel(QString(), AppStyle::Role::body, this))
    {
        m_greeting->setObjectName(QStringLiteral("shellGreeting"));
        m_role->setObjectName(QStringLiteral("shellRole"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_greeting);
        layout->addWidget(m_role);
        layout->addSpacing(12);
        layout->addWidget(
            new TextLabel(QStringLiteral("Ringkasan beranda akan tampil di sini."), AppStyle::Role::secondary, this));
        layout->addStretch();
        setUser(user);
        QObject::connect(&shell, &StaffMainShell::accessChanged, this,
                         [this](const AppUser& fresh) { setUser(fresh); });
    }

    void setUser(const AppUser& user)
    {
        const QString name = user.name().trimmed();
        const QString first = name.section(u' ', 0, 0);
        m_greeting->setText(QStringLiteral("Halo, %1").arg(first.isEmpty() ? QStringLiteral("User") : first));
        m_role->setText(user.roleLabel() + QStringLiteral(" • ") + user.branch());
    }

private:
    TextLabel* m_greeting;
    TextLabel* m_role;
};

} // namespace

Screen* DefaultShellPages::create(ShellTab tab, const AppUser& user, StaffMainShell& shell)
{
    // Toasts the user acts on lead into this shell's centre.
    NotificationToastRouter::attach(shell);
    switch (tab) {
    case ShellTab::Home:
        return new HomeGreetingPage(user, shell);
    case ShellTab::Apps:
        return new MyAppsScreen;
    case ShellTab::Activity:
        return new RequestsScreen;
    case ShellTab::Info: {
        auto* centre = new AnnouncementsScreen;
        QObject::connect(centre, &AnnouncementsScreen::unreadChanged, &shell,
                         [&shell] { AsyncTask::start(shell.loadUnreadNotifications()); });
        return centre;
    }
    case ShellTab::Profile:
        break;
    }
    auto* profile = new ProfileScreen(user);
    QObject::connect(&shell, &StaffMainShell::accessChanged, profile, &ProfileScreen::setUser);
    return profile;
}

Screen* DefaultShellPages::signIn()
{
    return new LoginScreen;
}

ShellPagesFactory DefaultShellPages::factory()
{
    return [] { return std::make_unique<DefaultShellPages>(); };
}
