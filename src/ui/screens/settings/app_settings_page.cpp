/*
 * Shows the saved settings in a few controls and writes every change back as soon as the user
 * makes it, so there is no save step. The constructor first copies the state from
 * BackgroundSettings and Theme into the controls and connects their signals last, which keeps the
 * filling from counting as a user's choice. After that each control has its own handler. Starting
 * at login is the one change whose failure is reported back, and its handler then returns the
 * switch to where it was.
 */
#include "screens/settings/app_settings_page.h"

#include "background_settings.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/drop_down.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/theme.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// One choice: its switch, and what it does in a line under it.
Card* choiceCard(QCheckBox* choice, const QString& explanation)
{
    // The card is made without a parent and belongs to nobody until the caller adds it to a
    // layout.
    auto* card = new Card;
    QVBoxLayout* column = card->column();
    column->setSpacing(Spacing::hair);
    // A screen reader does not connect a separate label with the switch, so the explanation is
    // also attached to the switch itself.
    choice->setAccessibleDescription(explanation);
    column->addWidget(choice);
    auto* line = new TextLabel(explanation, AppStyle::Role::secondary, card);
    column->addWidget(line);
    return card;
}

} // namespace

AppSettingsPage::AppSettingsPage(QWidget* parent)
    : Screen(QStringLiteral("Pengaturan Aplikasi"), parent)
    , m_keepRunning(new QCheckBox(QStringLiteral("Tetap berjalan saat jendela ditutup")))
    , m_startAtLogin(new QCheckBox(QStringLiteral("Jalankan saat masuk ke komputer")))
    , m_theme(new DropDown(QStringLiteral("Tampilan")))
{
    setObjectName(QStringLiteral("appSettingsPage"));
    m_keepRunning->setObjectName(QStringLiteral("keepRunningSwitch"));
    m_startAtLogin->setObjectName(QStringLiteral("startAtLoginSwitch"));

    // Asked once, so that the switch, both explanations and the focus at the end agree with each
    // other.
    const bool hasNotificationArea = BackgroundSettings::hasNotificationArea();
    // Without a notification area the switch shows off even when the saved choice is on: false &&
    // true gives false. The saved choice itself stays untouched, because nothing is connected yet.
    m_keepRunning->setChecked(hasNotificationArea && BackgroundSettings::keepRunningChosen());
    m_keepRunning->setEnabled(hasNotificationArea);
    m_startAtLogin->setChecked(BackgroundSettings::startsAtLogin());
    // Separate from the checked state: a switch that cannot be changed here still shows whether
    // the program starts at login.
    m_startAtLogin->setEnabled(BackgroundSettings::canStartAtLogin());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    column->setSpacing(Spacing::section);
    // The title bar names the page; the line under it says what the choices are about.
    column->addWidget(
        new TextLabel(QStringLiteral("Cara Sarvento Access berjalan di komputer ini"), AppStyle::Role::secondary));
    // The colours: as the desktop prefers, or light or dark whatever it says; kept for the next start.
    m_theme->setObjectName(QStringLiteral("themeChoice"));
    // The second argument is what themeChosen saves and passes to Theme::choiceFromName; the label
    // can be reworded freely, the value cannot without losing choices already saved.
    m_theme->addOption(QStringLiteral("Ikuti sistem"), QStringLiteral("system"));
    m_theme->addOption(QStringLiteral("Terang"), QStringLiteral("light"));
    m_theme->addOption(QStringLiteral("Gelap"), QStringLiteral("dark"));
    const Theme::Choice chosen = Theme::instance()->choice();
    // Whatever is neither light nor dark selects the system entry, so the list has a selection for
    // every choice.
    m_theme->selectValue(chosen == Theme::Choice::light  ? QStringLiteral("light")
                         : chosen == Theme::Choice::dark ? QStringLiteral("dark")
                                                         : QStringLiteral("system"));
    // Built here and not by choiceCard, which takes a check box and has no label above the
    // control.
    auto* themeCard = new Card;
    QVBoxLayout* themeColumn = themeCard->column();
    themeColumn->setSpacing(Spacing::tight);
    themeColumn->addWidget(new TextLabel(QStringLiteral("Tampilan"), AppStyle::Role::inputLabel, themeCard));
    themeColumn->addWidget(m_theme);
    themeColumn->addWidget(new TextLabel(QStringLiteral("Terang atau gelap; \"Ikuti sistem\" memakai pilihan desktop."),
                                         AppStyle::Role::secondary, themeCard));
    column->addWidget(themeCard);
    column->addWidget(choiceCard(
        m_keepRunning,
        hasNotificationArea
            ? QStringLiteral("Menutup jendela hanya menyembunyikannya ke ikon di area notifikasi, dan notifikasi "
                             "tetap tampil di desktop. Pilih \"Keluar\" pada ikon itu untuk mengakhiri program.")
            : QStringLiteral("Tidak tersedia: desktop ini tidak memiliki area notifikasi, jadi menutup jendela "
                             "selalu mengakhiri Sarvento Access.")));
    column->addWidget(choiceCard(
        m_startAtLogin,
        hasNotificationArea
            ? QStringLiteral("Sarvento Access dimulai tersembunyi di area notifikasi setiap kali Anda masuk ke "
                             "komputer, sehingga notifikasi langsung tampil.")
            : QStringLiteral("Sarvento Access dimulai dalam keadaan diperkecil setiap kali Anda masuk ke komputer, "
                             "sehingga notifikasi langsung tampil.")));
    // Takes the spare height, so the cards keep their own height at the top of a tall window.
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the Tab order; the keyboard goes straight to the
    // controls.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Lets the content follow the width of the viewport; otherwise it would keep its own size and
    // the texts could not wrap to the window.
    scroll->setWidgetResizable(true);
    scroll->setWidget(new ReadableColumn(content));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The toggled signal also fires for setChecked, so connecting before the switches are filled
    // would write settings and post messages while the page opens.
    connect(m_keepRunning, &QCheckBox::toggled, this, &AppSettingsPage::keepRunningToggled);
    connect(m_startAtLogin, &QCheckBox::toggled, this, &AppSettingsPage::startAtLoginToggled);
    // In contrast to a signal for the changed index, activated comes from the user's pick alone,
    // so selectValue does not reach themeChosen.
    connect(m_theme, &QComboBox::activated, this, &AppSettingsPage::themeChosen);
    // A disabled switch cannot take the focus, so without a notification area the page starts at
    // the second one.
    setFocusProxy(hasNotificationArea ? m_keepRunning : m_startAtLogin);
}

void AppSettingsPage::keepRunningToggled(bool keep)
{
    BackgroundSettings::setKeepRunningWhenClosed(keep);
}

void AppSettingsPage::startAtLoginToggled(bool start)
{
    // The optional holds the text of the problem on failure and is empty on success.
    if (const std::optional<QString> problem = BackgroundSettings::setStartAtLogin(start)) {
        // Putting the switch back would emit toggled and run this handler again with the opposite
        // value. After a failed switch-on, start is true and the switch returns to false in
        // silence; the blocker ends with this branch.
        const QSignalBlocker blocker(m_startAtLogin);
        m_startAtLogin->setChecked(!start);
        MessageBar::post(this, *problem, MessageBar::Kind::Failure);
        return;
    }
    MessageBar::post(this,
                     start ? QStringLiteral("Sarvento Access akan berjalan setiap kali Anda masuk ke komputer.")
                           : QStringLiteral("Sarvento Access tidak lagi berjalan saat Anda masuk ke komputer."),
                     MessageBar::Kind::Success);
}

void AppSettingsPage::themeChosen()
{
    const QString name = m_theme->value().toString();
    // Saved under the name from the list and then applied, so the running program changes at once
    // and the next start can read the same name. A name that Theme does not know falls back to the
    // system's choice.
    QSettings().setValue(QStringLiteral("appearance/theme"), name);
    Theme::instance()->setChoice(Theme::choiceFromName(name).value_or(Theme::Choice::system));
}
