/*
 * Opens the settings page in a bare window and checks each choice twice: on the widgets and in
 * what is stored behind them. BackgroundSettings is global state, so init points it at a temporary
 * folder and cleanup empties it again, while the theme goes through QSettings and is removed by
 * its own test. openPage replaces the window each time, which is how the tests see whether a
 * choice outlives the page.
 */
#include "autostart_entry.h"
#include "background_settings.h"
#include "kit/drop_down.h"
#include "kit/message_bar.h"
#include "kit/theme.h"
#include "screens/settings/app_settings_page.h"

#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// "Pengaturan Aplikasi" in a window of its own, with the settings and the autostart folder in a throw-away folder.
class TestAppSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void switchesShowAndKeepTheChoices();
    void startAtLoginWritesAndRemovesTheEntry();
    void entryThatCannotBeWrittenTurnsTheSwitchBack();
    void withoutNotificationAreaKeepingRunningIsUnavailable();
    void chosenThemeSwitchesAndIsKept();

private:
    AppSettingsPage* openPage();

    // Declared before the entry and the window, so it is destroyed after them and the paths they
    // use stay valid.
    std::unique_ptr<QTemporaryDir> m_folder;
    // BackgroundSettings is handed the bare pointer, so it must be configured anew before this
    // entry is replaced; cleanup sees to that.
    std::unique_ptr<XdgAutostartEntry> m_entry;
    std::unique_ptr<QWidget> m_window;
    // Belongs to the window and changes with each openPage, so it always speaks for the page
    // opened last.
    MessageBar* m_bar = nullptr;
    // Read through a lambda when the question is asked, so a test can change it after init has
    // configured the settings.
    bool m_hasNotificationArea = true;
};

// The folder comes first because the entry's path and the settings file are both made from it. The
// autostart folder itself is not created here.
void TestAppSettingsPage::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_entry = std::make_unique<XdgAutostartEntry>(m_folder->filePath(QStringLiteral("autostart")),
                                                  QStringLiteral("/usr/bin/sarvento_access"));
    m_hasNotificationArea = true;
    BackgroundSettings::configure(
        {m_entry.get(), [this] { return m_hasNotificationArea; }, m_folder->filePath(QStringLiteral("settings.ini"))});
}

// The page goes before the settings are emptied, so it never runs with the emptied configuration.
void TestAppSettingsPage::cleanup()
{
    m_window.reset();
    BackgroundSettings::configure({});
}

// Replacing m_window deletes the previous window with its page and bar: a page pointer from an
// earlier call must not be used afterwards. There is no layout, so the page is given the window's
// size by hand.
AppSettingsPage* TestAppSettingsPage::openPage()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 640);
    m_bar = new MessageBar(m_window.get());
    auto* page = new AppSettingsPage(m_window.get());
    page->resize(m_window->size());
    m_window->show();
    return page;
}

void TestAppSettingsPage::switchesShowAndKeepTheChoices()
{
    AppSettingsPage* page = openPage();
    QCOMPARE(page->title(), QStringLiteral("Pengaturan Aplikasi"));
    QCOMPARE(page->keepRunningSwitch()->text(), QStringLiteral("Tetap berjalan saat jendela ditutup"));
    QCOMPARE(page->startAtLoginSwitch()->text(), QStringLiteral("Jalankan saat masuk ke komputer"));
    for (QCheckBox* choice : {page->keepRunningSwitch(), page->startAtLoginSwitch()}) {
        QVERIFY(choice->isEnabled());
        QVERIFY(!choice->isChecked());
        QVERIFY(!choice->accessibleDescription().isEmpty());
    }

    page->keepRunningSwitch()->click();
    QVERIFY(BackgroundSettings::keepRunningChosen());
    // The choice and its effect are two questions. They agree here because there is a notification
    // area.
    QVERIFY(BackgroundSettings::keepsRunningWhenClosed());
    // A new page has only the stored settings to go by, so a checked switch proves that the choice
    // was kept.
    AppSettingsPage* again = openPage();
    QVERIFY(again->keepRunningSwitch()->isChecked());
    again->keepRunningSwitch()->click();
    QVERIFY(!BackgroundSettings::keepRunningChosen());
}

void TestAppSettingsPage::startAtLoginWritesAndRemovesTheEntry()
{
    AppSettingsPage* page = openPage();
    page->startAtLoginSwitch()->click();
    QVERIFY(page->startAtLoginSwitch()->isChecked());
    QVERIFY(QFile::exists(m_entry->filePath()));
    QVERIFY(BackgroundSettings::startsAtLogin());
    QCOMPARE(m_bar->kind(), MessageBar::Kind::Success);
    QVERIFY(openPage()->startAtLoginSwitch()->isChecked());

    // Starts from another new page, whose switch is on because the entry exists; the click
    // therefore turns it off and removes the file.
    openPage()->startAtLoginSwitch()->click();
    QVERIFY(!QFile::exists(m_entry->filePath()));
    QVERIFY(!BackgroundSettings::startsAtLogin());
    QCOMPARE(m_bar->kind(), MessageBar::Kind::Success);
}

void TestAppSettingsPage::entryThatCannotBeWrittenTurnsTheSwitchBack()
{
    // A plain file now stands where the autostart folder should be, so nothing can be created
    // beneath it. Unlike a read-only folder, this also stops a user with full rights.
    QFile blocker(m_folder->filePath(QStringLiteral("autostart")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppSettingsPage* page = openPage();
    page->startAtLoginSwitch()->click();
    // The switch must fall back to what is true on disk, and the bar must say why.
    QVERIFY(!page->startAtLoginSwitch()->isChecked());
    QVERIFY(!BackgroundSettings::startsAtLogin());
    QCOMPARE(m_bar->kind(), MessageBar::Kind::Failure);
    QVERIFY(m_bar->text().contains(QStringLiteral("tidak dapat")));
}

void TestAppSettingsPage::withoutNotificationAreaKeepingRunningIsUnavailable()
{
    // The wish is stored first and the area taken away after. The switch then shows off although
    // the stored choice is on, because it cannot take effect.
    BackgroundSettings::setKeepRunningWhenClosed(true);
    m_hasNotificationArea = false;
    AppSettingsPage* page = openPage();
    QVERIFY(!page->keepRunningSwitch()->isEnabled());
    QVERIFY(!page->keepRunningSwitch()->isChecked());
    QVERIFY(page->keepRunningSwitch()->accessibleDescription().startsWith(QStringLiteral("Tidak tersedia")));
    // Starting at login still works, minimised instead of hidden.
    QVERIFY(page->startAtLoginSwitch()->isEnabled());
    QVERIFY(page->startAtLoginSwitch()->accessibleDescription().contains(QStringLiteral("diperkecil")));
}

void TestAppSettingsPage::chosenThemeSwitchesAndIsKept()
{
    QStandardPaths::setTestModeEnabled(true);
    // QSettings without arguments finds its store by these two names, so they are set before the
    // first use to keep the test's theme apart from the program's.
    QCoreApplication::setOrganizationName(QStringLiteral("SarventoTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_app_settings_page"));
    // A value left by an interrupted run would hide the default, which has to be "system".
    QSettings().remove(QStringLiteral("appearance/theme"));
    AppSettingsPage* page = openPage();
    DropDown* choice = page->themeChoice();
    QCOMPARE(choice->value().toString(), QStringLiteral("system"));

    for (const auto& [name, scheme] : {std::pair{QStringLiteral("dark"), Palette::Scheme::dark},
                                       std::pair{QStringLiteral("light"), Palette::Scheme::light}}) {
        QVERIFY(choice->selectValue(name));
        // Qt sends activated only when a user picks an option, not when code selects one, so the
        // test sends it to play the user.
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(Theme::instance()->scheme(), scheme);
        QCOMPARE(QSettings().value(QStringLiteral("appearance/theme")).toString(), name);
    }
    QVERIFY(choice->selectValue(QStringLiteral("system")));
    Q_EMIT choice->activated(choice->currentIndex());
    // Compares the choice and not the scheme, since the scheme that follows from "system" depends
    // on the desktop running the test.
    QCOMPARE(Theme::instance()->choice(), Theme::Choice::system);
    QSettings().remove(QStringLiteral("appearance/theme"));
}

QTEST_MAIN(TestAppSettingsPage)
#include "tst_app_settings_page.moc"
