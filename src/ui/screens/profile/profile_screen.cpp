/*
 * Shows the signed-in user in a hero block, a menu of further pages, a notice about the initial
 * password and the sign-out button. The constructor builds the widgets with empty labels and
 * leaves their texts to setUser, which also serves later changes of the user. Each menu card calls
 * an open method that creates a page and passes it to open, which pushes it on the navigation
 * stack. Signing out runs as a coroutine that watches the screen through a QPointer, since the
 * screen may be gone when it resumes.
 */
#include "screens/profile/profile_screen.h"

#include "app/navigation_stack.h"
#include "app/session.h"
#include "async_task.h"
#include "deployment_settings.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/notice_box.h"
#include "kit/page_header.h"
#include "kit/spacing.h"
#include "kit/tappable_card.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "profile/profile_records.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/profile/employee_profile_page.h"
#include "screens/profile/fixed_content_page.h"
#include "screens/profile/help_page.h"
#include "screens/profile/security_page.h"
#include "screens/settings/app_settings_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The whole card is the button, so the title and subtitle also go to it as its accessible name and
// description, besides the labels inside.
TappableCard* menuEntry(Icon icon, const QString& title, const QString& subtitle)
{
    auto* card = new TappableCard(title);
    card->setObjectName(QStringLiteral("profileMenu"));
    card->setAccessibleDescription(subtitle);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(Card::margins(Card::Padding::regular));
    layout->setSpacing(Spacing::item);
    layout->addWidget(new IconTile(icon, ToneColors::color(Tone::info), 48, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::hair);
    texts->addWidget(new TextLabel(title, AppStyle::Role::heading, card));
    texts->addWidget(new TextLabel(subtitle, AppStyle::Role::caption, card));
    layout->addLayout(texts, 1);
    layout->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, card));
    return card;
}

} // namespace

// The labels and the button start without a parent; the layouts they are added to below give them
// one.
ProfileScreen::ProfileScreen(const AppUser& user, QWidget* parent)
    : Screen(QStringLiteral("Profil"), parent)
    , m_user(user)
    , m_initial(new TextLabel(QString(), AppStyle::Role::title))
    , m_name(new TextLabel(QString(), AppStyle::Role::title))
    , m_email(new TextLabel(QString(), AppStyle::Role::secondary))
    , m_role(new TextLabel(QString(), AppStyle::Role::body))
    , m_signOut(new Button(QStringLiteral("Keluar"), Button::Variant::Danger))
{
    setObjectName(QStringLiteral("profileScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The tab shows only what the shell's user holds: there is nothing to load again.
    auto* page = new FixedContentPage(this);
    outer->addWidget(page);
    QVBoxLayout* column = page->contentLayout();
    column->addWidget(new PageHeader(QStringLiteral("Profil"), QStringLiteral("Informasi akun Sarvento Access")));

    auto* hero = new QWidget;
    hero->setObjectName(QStringLiteral("profileHero"));
    auto* heroLayout = new QHBoxLayout(hero);
    heroLayout->setContentsMargins(0, 0, 0, 0);
    heroLayout->setSpacing(Spacing::section);
    auto* tile = new QFrame(hero);
    AppStyle::setSurface(tile, AppStyle::Surface::brandTile);
    tile->setFixedSize(68, 68);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_initial->setObjectName(QStringLiteral("profileInitial"));
    m_initial->setAlignment(Qt::AlignCenter);
    tileLayout->addWidget(m_initial);
    heroLayout->addWidget(tile, 0, Qt::AlignTop);
    auto* who = new QVBoxLayout;
    who->setSpacing(Spacing::hair);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_email->setObjectName(QStringLiteral("profileEmail"));
    AppStyle::setSurface(m_role, AppStyle::Surface::pill);
    m_role->setWordWrap(false);
    who->addWidget(m_name);
    who->addWidget(m_email);
    // The left alignment keeps the pill as wide as its text; without it the layout would stretch
    // it across the column.
    who->addWidget(m_role, 0, Qt::AlignLeft);
    heroLayout->addLayout(who, 1);
    column->addWidget(hero);

    // One row per menu entry, in the order shown. The member pointer names the method a click
    // runs, so a new entry needs a row here and a method of that signature.
    const struct
    {
        Icon icon;
        const char* title;
        const char* subtitle;
        void (ProfileScreen::*action)();
    } entries[] = {
        {Icon::badge, "Data Karyawan", "Nama, email, NIK, no. HP, role, dan cabang user",
         &ProfileScreen::openEmployeeData},
        {Icon::appsGrid, "Akses Aplikasi", "Aplikasi public dan internal sesuai akses Hub",
         &ProfileScreen::openApplications},
        {Icon::lock, "Keamanan Akun", "Ganti password akses login", &ProfileScreen::openSecurity},
        {Icon::bell, "Pengaturan Aplikasi", "Tetap berjalan di area notifikasi dan mulai otomatis",
         &ProfileScreen::openAppSettings},
        {Icon::help, "Bantuan", "Panduan penggunaan Sarvento Access", &ProfileScreen::openHelp},
    };
    auto* menu = new QVBoxLayout;
    menu->setSpacing(Spacing::item);
    for (const auto& entry : entries) {
        // The titles and subtitles are plain char literals, so they are decoded as UTF-8 here.
        TappableCard* card = menuEntry(entry.icon, QString::fromUtf8(entry.title), QString::fromUtf8(entry.subtitle));
        connect(card, &TappableCard::clicked, this, entry.action);
        menu->addWidget(card);
    }
    column->addLayout(menu);

    auto* notice = new NoticeBox(NoticeBox::Tone::Advice,
                                 ProfileRecords::initialPasswordNotice(DeploymentSettings::initialStaffPassword()));
    column->addWidget(notice);

    m_signOut->setObjectName(QStringLiteral("signOutButton"));
    m_signOut->setIcon(IconFont::icon(Icon::logout, Tone::danger));
    m_signOut->setMinimumHeight(56);
    connect(m_signOut, &QPushButton::clicked, this, &ProfileScreen::logout);
    column->addWidget(m_signOut);
    // Fills the labels created empty above, by the same way a later change of the user takes.
    setUser(user);
}

// Keeps the copy that openEmployeeData passes on, and refreshes the hero from it. A page opened
// earlier holds its own copy and does not change. With the role label "Staff" and the branch
// "Bandung" the pill reads "Staff • Bandung".
void ProfileScreen::setUser(const AppUser& user)
{
    m_user = user;
    m_initial->setText(ProfileRecords::heroInitial(user.name()));
    m_name->setText(user.name());
    m_email->setText(user.email());
    m_role->setText(user.roleLabel() + QStringLiteral(" • ") + user.branch());
}

// Takes over a page made without a parent: it goes to the navigation stack, or is deleted here
// when the screen is in none, as nothing else would free it. Callers must not use the page
// afterwards.
void ProfileScreen::open(Screen* page)
{
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        delete page;
        return;
    }
    // push gives a task that nobody here waits for, so AsyncTask runs it on its own.
    AsyncTask::start(stack->push(page));
}

void ProfileScreen::openEmployeeData()
{
    open(new EmployeeProfilePage(m_user));
}

void ProfileScreen::openApplications()
{
    // On the desktop the catalogue opens as a page with the title bar's way back; the title bar names it.
    auto* catalogue = new MyAppsScreen(MyAppsScreen::Heading::inTitleBar);
    catalogue->setTitle(QStringLiteral("Akses Aplikasi"));
    open(catalogue);
}

void ProfileScreen::openSecurity()
{
    open(new SecurityPage);
}

void ProfileScreen::openAppSettings()
{
    open(new AppSettingsPage);
}

void ProfileScreen::openHelp()
{
    open(new HelpPage);
}

void ProfileScreen::logout()
{
    AsyncTask::start(signOut(this));
}

// Static, with a guarded pointer instead of this, because the screen can be destroyed while the
// session signs out. The pointer is valid on entry, as logout passes this, but must be tested
// again after the co_await.
QCoro::Task<> ProfileScreen::signOut(QPointer<ProfileScreen> self)
{
    Session* session = Session::of(self);
    // The busy button is the lock: a second press during the wait ends here. Without a session
    // there is nothing to sign out of.
    if (!session || self->m_signOut->isBusy()) {
        co_return;
    }
    // Set before the wait, or a further press could start a second sign-out.
    self->m_signOut->setBusy(true);
    co_await session->signOut();
    // The window normally replaces the profile with the sign-in screen; one that stays is ready again.
    if (self) {
        self->m_signOut->setBusy(false);
    }
}
