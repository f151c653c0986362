#include "screens/profile/profile_screen.h"

#include "app/navigation_stack.h"
#include "app/session.h"
#include "async_task.h"
#include "deployment_settings.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/notice_box.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/screen.h"
#include "kit/tappable_card.h"
#include "kit/text_label.h"
#include "palette.h"
#include "profile/profile_records.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/profile/employee_profile_page.h"
#include "screens/profile/help_page.h"
#include "screens/profile/security_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

TappableCard* menuEntry(Icon icon, const QString& title, const QString& subtitle)
{
    auto* card = new TappableCard(title);
    card->setObjectName(QStringLiteral("profileMenu"));
    card->setAccessibleDescription(subtitle);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(14);
    layout->addWidget(new IconTile(icon, QColor::fromRgba(Palette::blue), 48, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new TextLabel(title, AppStyle::Role::heading, card));
    texts->addWidget(new TextLabel(subtitle, AppStyle::Role::caption, card));
    layout->addLayout(texts, 1);
    auto* chevron = new QLabel(card);
    chevron->setPixmap(IconFont::icon(Icon::chevronRight, QColor::fromRgba(Palette::grey), 20).pixmap(20, 20));
    layout->addWidget(chevron);
    return card;
}

} // namespace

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
    auto* page = new PullToRefreshPage(this);
    outer->addWidget(page);
    QVBoxLayout* column = page->contentLayout();
    column->setSpacing(14);

    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(new TextLabel(QStringLiteral("Profil"), AppStyle::Role::title, header));
    headerLayout->addWidget(
        new TextLabel(QStringLiteral("Informasi akun Sarvento Access"), AppStyle::Role::secondary, header));
    column->addWidget(header);

    auto* hero = new QWidget;
    hero->setObjectName(QStringLiteral("profileHero"));
    auto* heroLayout = new QHBoxLayout(hero);
    heroLayout->setContentsMargins(0, 0, 0, 0);
    heroLayout->setSpacing(16);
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
    who->setSpacing(4);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_email->setObjectName(QStringLiteral("profileEmail"));
    AppStyle::setSurface(m_role, AppStyle::Surface::pill);
    m_role->setWordWrap(false);
    who->addWidget(m_name);
    who->addWidget(m_email);
    who->addWidget(m_role, 0, Qt::AlignLeft);
    heroLayout->addLayout(who, 1);
    column->addWidget(hero);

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
        {Icon::help, "Bantuan", "Panduan penggunaan Sarvento Access", &ProfileScreen::openHelp},
    };
    for (const auto& entry : entries) {
        TappableCard* card = menuEntry(entry.icon, QString::fromUtf8(entry.title), QString::fromUtf8(entry.subtitle));
        connect(card, &TappableCard::clicked, this, entry.action);
        column->addWidget(card);
    }

    auto* notice = new NoticeBox(NoticeBox::Tone::Advice,
                                 ProfileRecords::initialPasswordNotice(DeploymentSettings::initialStaffPassword()));
    column->addWidget(notice);

    m_signOut->setObjectName(QStringLiteral("signOutButton"));
    m_signOut->setIcon(IconFont::icon(Icon::logout, QColor::fromRgba(Palette::red)));
    m_signOut->setMinimumHeight(56);
    connect(m_signOut, &QPushButton::clicked, this, &ProfileScreen::logout);
    column->addWidget(m_signOut);
    column->addStretch();
    setUser(user);
}

void ProfileScreen::setUser(const AppUser& user)
{
    m_user = user;
    m_initial->setText(ProfileRecords::heroInitial(user.name()));
    m_name->setText(user.name());
    m_email->setText(user.email());
    m_role->setText(user.roleLabel() + QStringLiteral(" • ") + user.branch());
}

void ProfileScreen::open(Screen* page)
{
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        delete page;
        return;
    }
    AsyncTask::start(stack->push(page));
}

void ProfileScreen::openEmployeeData()
{
    open(new EmployeeProfilePage(m_user));
}

void ProfileScreen::openApplications()
{
    // On the desktop the catalogue opens as a page with the title bar's way back.
    auto* catalogue = new MyAppsScreen;
    catalogue->setTitle(QStringLiteral("Akses Aplikasi"));
    open(catalogue);
}

void ProfileScreen::openSecurity()
{
    open(new SecurityPage);
}

void ProfileScreen::openHelp()
{
    open(new HelpPage);
}

void ProfileScreen::logout()
{
    Session* session = Session::of(this);
    if (!session || m_signOut->isBusy()) {
        return;
    }
    m_signOut->setBusy(true);
    AsyncTask::start(session->signOut());
}
