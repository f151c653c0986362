/*
 * Builds the page for each tab of the shell. The home and profile pages fill their labels from the
 * user they are given, then again whenever the shell reports changed access, through the same
 * setUser(). Signing out starts on the profile page but is carried out by the window's Session,
 * whose signal then replaces the whole shell.
 */
#include "app/shell_pages.h"

#include "app/session.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/text_label.h"
#include "kit/upcoming_page.h"
#include "palette.h"
#include "screens/requests/requests_screen.h"

#include <QVBoxLayout>

namespace {

// The home until the dashboards arrive: who is signed in.
class HomeGreetingPage : public QWidget
{
public:
    // The labels start empty and are filled by setUser() below, so first display and later updates
    // cannot differ.
    HomeGreetingPage(const AppUser& user, StaffMainShell& shell)
        : m_greeting(new TextLabel(QString(), AppStyle::Role::title, this))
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
        // The page is the connection's context: once it is deleted, the shell no longer calls into
        // it.
        QObject::connect(&shell, &StaffMainShell::accessChanged, this,
                         [this](const AppUser& fresh) { setUser(fresh); });
    }

    void setUser(const AppUser& user)
    {
        const QString name = user.name().trimmed();
        // The part before the first space: " One Two " gives "One". Without the trim, a leading
        // space would make this part empty and greet a named user as "User".
        const QString first = name.section(u' ', 0, 0);
        m_greeting->setText(QStringLiteral("Halo, %1").arg(first.isEmpty() ? QStringLiteral("User") : first));
        m_role->setText(user.roleLabel() + QStringLiteral(" • ") + user.branch());
    }

private:
    TextLabel* m_greeting;
    TextLabel* m_role;
};

// The profile until its pages arrive: who is signed in, and the way out.
class ProfileSummaryPage : public QWidget
{
public:
    // Takes the user for the first display only; the shell is kept solely as the source of later
    // changes.
    ProfileSummaryPage(const AppUser& user, StaffMainShell& shell)
        : m_name(new TextLabel(QString(), AppStyle::Role::title, this))
        , m_details(new TextLabel(QString(), AppStyle::Role::body, this))
        , m_signOut(new Button(QStringLiteral("Keluar"), Button::Variant::Danger, this))
    {
        m_name->setObjectName(QStringLiteral("profileName"));
        m_details->setObjectName(QStringLiteral("profileDetails"));
        m_signOut->setObjectName(QStringLiteral("signOutButton"));
        m_signOut->setIcon(IconFont::icon(Icon::logout, QColor::fromRgba(Palette::red)));
        m_signOut->setMinimumHeight(56);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_name);
        layout->addWidget(m_details);
        layout->addStretch();
        layout->addWidget(m_signOut);
        QObject::connect(m_signOut, &QPushButton::clicked, this, [this] {
            // Looked up at the click, since the page is built before it has a place in the window.
            // Where no session is found, the click does nothing and the button stays usable.
            if (Session* session = Session::of(this)) {
                // Set before the task starts, to show that the sign-out is running. Nothing here
                // resets it, because the end of the sign-out takes the shell away.
                m_signOut->setBusy(true);
                AsyncTask::start(session->signOut());
            }
        });
        setUser(user);
        QObject::connect(&shell, &StaffMainShell::accessChanged, this,
                         [this](const AppUser& fresh) { setUser(fresh); });
    }

    void setUser(const AppUser& user)
    {
        m_name->setText(user.name());
        // Two lines: the email, then role and branch with a dot between.
        m_details->setText(user.email() + QStringLiteral("\n") + user.roleLabel() + QStringLiteral(" • ") +
                           user.branch());
    }

private:
    TextLabel* m_name;
    TextLabel* m_details;
    Button* m_signOut;
};

} // namespace

// The page is returned without a parent, so the caller has to place it in a layout or delete it.
// Each call makes a new page; none is kept here.
QWidget* DefaultShellPages::create(ShellTab tab, const AppUser& user, StaffMainShell& shell)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added tab.
    switch (tab) {
    case ShellTab::Home:
        return new HomeGreetingPage(user, shell);
    case ShellTab::Apps:
        return new UpcomingPage(QStringLiteral("Aplikasi"), Icon::appsGrid,
                                QStringLiteral("Daftar aplikasi belum tersedia di versi ini."));
    case ShellTab::Activity:
        // Needs neither the user nor the shell, and so is not told here of access changes.
        return new RequestsScreen;
    case ShellTab::Info:
        return new UpcomingPage(QStringLiteral("Info & Notifikasi"), Icon::megaphone,
                                QStringLiteral("Pusat notifikasi belum tersedia di versi ini. Notifikasi baru tetap "
                                               "muncul di desktop."));
    case ShellTab::Profile:
        // Leaves the switch for the return at the end, which gives the function a page for every
        // value.
        break;
    }
    return new ProfileSummaryPage(user, shell);
}
