#include "screens/default_shell_pages.h"

#include "app/staff_main_shell.h"
#include "kit/screen.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/home/staff_home_screen.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_toast_router.h"
#include "screens/profile/profile_screen.h"
#include "screens/requests/requests_screen.h"
#include "screens/search/quick_search.h"
#include "screens/session/login_screen.h"

Screen* DefaultShellPages::create(ShellTab tab, const AppUser& user, StaffMainShell& shell)
{
    // Toasts the user acts on lead into this shell's centre.
    NotificationToastRouter::attach(shell);
    QuickSearch::attach(shell);
    switch (tab) {
    case ShellTab::Home: {
        auto* home = new StaffHomeScreen(user);
        QObject::connect(&shell, &StaffMainShell::accessChanged, home, &StaffHomeScreen::setUser);
        return home;
    }
    case ShellTab::Apps:
        return new MyAppsScreen;
    case ShellTab::Activity:
        return new RequestsScreen;
    case ShellTab::Info:
        return new AnnouncementsScreen;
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
