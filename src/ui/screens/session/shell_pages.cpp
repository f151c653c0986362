/*
 * Builds the widgets behind the shell's tabs and updates them in place when the user changes.
 * DefaultShellPages::create() picks a page class by tab index, and handOver() later casts the page
 * back to that class, so the two mappings must change together. The home and the profile fill
 * their labels through setUser(), both when built and when handed a new user. The other tabs hold
 * fixed text, and the profile's button starts SignOut::run().
 */
#include "shell_pages.h"

#include "card.h"
#include "icon_font.h"
#include "icon_tile.h"
#include "palette.h"
#include "sign_out.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Scales the label's own font instead of setting a fixed size, so headings follow the default: 10
// pt becomes 15 pt.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A tab whose screen is not part of this version yet: it says so instead of pretending.
class UpcomingPage : public QWidget
{
public:
    UpcomingPage(const QString& title, Icon icon, const QString& text, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(heading(title, this));
        auto* card = new Card(this);
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(24, 32, 24, 32);
        cardLayout->setSpacing(12);
        cardLayout->addWidget(new IconTile(icon, QColor::fromRgba(Palette::blue), 56, card), 0, Qt::AlignHCenter);
        auto* message = new QLabel(text, card);
        message->setObjectName(QStringLiteral("upcomingPageText"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        cardLayout->addWidget(message);
        layout->addWidget(card);
        // Takes up the remaining height, so the heading and the card stay at the top.
        layout->addStretch();
    }
};

// The home until the dashboards arrive: who is signed in.
class HomeGreetingPage : public QWidget
{
public:
    explicit HomeGreetingPage(const AppUser& user, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_greeting(heading(QString(), this))
        , m_role(new QLabel(this))
    {
        m_greeting->setObjectName(QStringLiteral("shellGreeting"));
        m_role->setObjectName(QStringLiteral("shellRole"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_greeting);
        layout->addWidget(m_role);
        auto* note = new QLabel(QStringLiteral("Ringkasan beranda akan tampil di sini."), this);
        note->setStyleSheet(QStringLiteral("color: #64748B;"));
        layout->addSpacing(12);
        layout->addWidget(note);
        layout->addStretch();
        // Comes last because it writes into labels that must exist by then; a later handover takes
        // the same path.
        setUser(user);
    }

    void setUser(const AppUser& user)
    {
        const QString name = user.name().trimmed();
        // Greets with the first word only: "Budi Santoso" gives "Halo, Budi". The trim above
        // matters, since a leading space would make the first section empty. A blank name falls
        // back to "User".
        const QString first = name.section(u' ', 0, 0);
        m_greeting->setText(QStringLiteral("Halo, %1").arg(first.isEmpty() ? QStringLiteral("User") : first));
        m_role->setText(user.roleLabel() + QStringLiteral(" • ") + user.branch());
    }

private:
    // Child widgets owned by the page; the pointers are kept so that setUser() can rewrite their
    // text.
    QLabel* m_greeting;
    QLabel* m_role;
};

// The profile until its pages arrive: who is signed in, and the way out.
class ProfileSummaryPage : public QWidget
{
public:
    explicit ProfileSummaryPage(const AppUser& user, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_name(heading(QString(), this))
        , m_details(new QLabel(this))
        , m_signOut(new QPushButton(IconFont::icon(Icon::logout, QColor::fromRgba(Palette::red)),
                                    QStringLiteral("Keluar"), this))
    {
        m_name->setObjectName(QStringLiteral("profileName"));
        m_details->setObjectName(QStringLiteral("profileDetails"));
        m_signOut->setObjectName(QStringLiteral("signOutButton"));
        m_signOut->setMinimumHeight(56);
        m_signOut->setStyleSheet(QStringLiteral("QPushButton { color: #EF4444; border: 1px solid #FCA5A5; "
                                                "border-radius: 14px; background: white; font-weight: bold; }"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_name);
        layout->addWidget(m_details);
        layout->addStretch();
        layout->addWidget(m_signOut);
        // The page is the connection's context, so the handler goes when the page does. Disabling
        // the button first shows that the click was taken and stops further ones.
        QObject::connect(m_signOut, &QPushButton::clicked, this, [this] {
            m_signOut->setEnabled(false);
            SignOut::run(this);
        });
        setUser(user);
    }

    // Shows the full name, unlike the home's greeting, with the e-mail on one line and the role
    // and branch on the next.
    void setUser(const AppUser& user)
    {
        m_name->setText(user.name());
        m_details->setText(user.email() + QStringLiteral("\n") + user.roleLabel() + QStringLiteral(" • ") +
                           user.branch());
    }

private:
    QLabel* m_name;
    QLabel* m_details;
    QPushButton* m_signOut;
};

} // namespace

// Does nothing by default, so a set of pages that shows no user data need not override it.
void ShellPages::handOver(QWidget*, int, const AppUser&) {}

// The new page has no parent, so the caller must put it into a stack or layout that takes
// ownership. Any index outside 0 to 3 yields the profile, which the shell asks for as tab 4.
QWidget* DefaultShellPages::create(int index, const AppUser& user)
{
    switch (index) {
    case 0:
        return new HomeGreetingPage(user);
    case 1:
        return new UpcomingPage(QStringLiteral("Aplikasi"), Icon::appsGrid,
                                QStringLiteral("Daftar aplikasi belum tersedia di versi ini."));
    case 2:
        return new UpcomingPage(QStringLiteral("Aktivitas"), Icon::clipboard,
                                QStringLiteral("Daftar pengajuan belum tersedia di versi ini."));
    case 3:
        return new UpcomingPage(QStringLiteral("Info & Notifikasi"), Icon::megaphone,
                                QStringLiteral("Pusat notifikasi belum tersedia di versi ini. Notifikasi baru tetap "
                                               "muncul di desktop."));
    default:
        return new ProfileSummaryPage(user);
    }
}

// The static_cast checks nothing: the page must be the one create() made for this same index.
// Indexes 1 to 3 are passed over because an UpcomingPage holds no user data.
void DefaultShellPages::handOver(QWidget* page, int index, const AppUser& user)
{
    if (index == 0) {
        static_cast<HomeGreetingPage*>(page)->setUser(user);
    } else if (index == 4) {
        static_cast<ProfileSummaryPage*>(page)->setUser(user);
    }
}
