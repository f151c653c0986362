/*
 * Checks the two background choices through the static BackgroundSettings interface, with a
 * temporary folder standing in for the user's configuration. Before each test, and before each
 * data row, init() builds a new folder and autostart entry and passes them to configure(), along
 * with a switchable answer for the notification area. The tests then set a choice and compare what
 * BackgroundSettings reports with the settings file and the desktop file on disk. Since that
 * configuration outlives a single test, cleanup() replaces it with an empty one.
 */
#include "autostart_entry.h"
#include "background_settings.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The two background choices as kept in the settings, and the XDG autostart entry that follows the second.
class TestBackgroundSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothAreOffUntilChosen();
    void keepingRunningNeedsANotificationArea();
    void autostartEntryFollowsTheChoice();
    void autostartEntryValidates_data();
    void autostartEntryValidates();
    void failedEntryKeepsTheChoice();
    void movedProgramIsWrittenAgain();

private:
    QString settingsFile() const { return m_folder->filePath(QStringLiteral("settings.ini")); }
    QString autostartFolder() const { return m_folder->filePath(QStringLiteral("config/autostart")); }
    static QString validate(const QString& path);

    std::unique_ptr<QTemporaryDir> m_folder;
    // BackgroundSettings is given a raw pointer to this entry, so it must live as long as that
    // configuration is in use.
    std::unique_ptr<XdgAutostartEntry> m_entry;
    bool m_hasNotificationArea = true;
};

void TestBackgroundSettings::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(),
             "desktop-file-validate is missing: run scripts/setup-deps.sh test");
}

// The folder comes first because both the entry and settingsFile() take their paths from it. The
// program path contains a space on purpose, so that the Exec line has to be quoted. The lambda
// reads m_hasNotificationArea at each call, so a test can change the answer after configure().
void TestBackgroundSettings::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_entry =
        std::make_unique<XdgAutostartEntry>(autostartFolder(), QStringLiteral("/opt/Sarvento Access/sarvento_access"));
    m_hasNotificationArea = true;
    BackgroundSettings::configure({m_entry.get(), [this] { return m_hasNotificationArea; }, settingsFile()});
}

void TestBackgroundSettings::cleanup()
{
    BackgroundSettings::configure({});
}

// Returns an empty string for a valid file, otherwise the reason. Both output channels are merged
// and any text counts as a failure, so a warning with exit code 0 is reported too.
QString TestBackgroundSettings::validate(const QString& path)
{
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(QStringLiteral("desktop-file-validate"), {path});
    validator.waitForFinished(30000);
    const QString output = QString::fromUtf8(validator.readAll()).trimmed();
    if (validator.exitStatus() != QProcess::NormalExit || validator.exitCode() != 0 || !output.isEmpty()) {
        return output.isEmpty() ? QStringLiteral("exit code %1").arg(validator.exitCode()) : output;
    }
    return {};
}

void TestBackgroundSettings::bothAreOffUntilChosen()
{
    QVERIFY(!BackgroundSettings::keepRunningChosen());
    QVERIFY(!BackgroundSettings::keepsRunningWhenClosed());
    QVERIFY(!BackgroundSettings::startsAtLogin());
    QVERIFY(!m_entry->isInstalled());

    BackgroundSettings::setKeepRunningWhenClosed(true);
    QVERIFY(BackgroundSettings::keepsRunningWhenClosed());
    // A separate QSettings object reads the same file, so the check does not depend on the
    // getters. Setting one choice must not create the key of the other.
    const QSettings stored(settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value(BackgroundSettings::keepRunningKey).toBool(), true);
    QVERIFY(!stored.contains(BackgroundSettings::startAtLoginKey));
}

// The stored choice and its effect are separate: without a notification area the choice stays true
// while keepsRunningWhenClosed() turns false.
void TestBackgroundSettings::keepingRunningNeedsANotificationArea()
{
    BackgroundSettings::setKeepRunningWhenClosed(true);
    m_hasNotificationArea = false;
    QVERIFY(!BackgroundSettings::hasNotificationArea());
    QVERIFY(BackgroundSettings::keepRunningChosen());
    QVERIFY(!BackgroundSettings::keepsRunningWhenClosed());
}

void TestBackgroundSettings::autostartEntryFollowsTheChoice()
{
    QCOMPARE(m_entry->filePath(), autostartFolder() + QStringLiteral("/sarvento-access.desktop"));
    QCOMPARE(BackgroundSettings::setStartAtLogin(true), std::nullopt);
    QVERIFY(BackgroundSettings::startsAtLogin());
    QVERIFY(m_entry->isInstalled());
    QFile file(m_entry->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // The newlines on both sides make this match a whole line. The quotes enclose only the path,
    // leaving --minimized as an argument of its own.
    QVERIFY(contents.contains("\nExec=\"/opt/Sarvento Access/sarvento_access\" --minimized\n"));
    QCOMPARE(validate(m_entry->filePath()), QString());
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value(BackgroundSettings::startAtLoginKey).toBool(), true);

    QCOMPARE(BackgroundSettings::setStartAtLogin(false), std::nullopt);
    QVERIFY(!BackgroundSettings::startsAtLogin());
    QVERIFY(!QFile::exists(m_entry->filePath()));
    // Switching off what is already off is no failure.
    QCOMPARE(BackgroundSettings::setStartAtLogin(false), std::nullopt);
}

// Each path holds characters that need care in an Exec value. A bare percent sign, for example,
// would start a field code.
void TestBackgroundSettings::autostartEntryValidates_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/usr/bin/sarvento_access";
    QTest::newRow("spaces and quotes") << "/home/dewi/\"Kantor\" Baru/sarvento_access";
    QTest::newRow("backslash and dollar") << "/opt/a\\b/$HOME/sarvento_access";
    QTest::newRow("percent") << "/opt/100%/sarvento_access";
    QTest::newRow("non-ASCII") << "/home/dewi/Aplikasi Ñ/sarvento_access";
}

void TestBackgroundSettings::autostartEntryValidates()
{
    QFETCH(QString, program);
    XdgAutostartEntry entry(autostartFolder(), program);
    QCOMPARE(entry.install(), std::nullopt);
    QCOMPARE(validate(entry.filePath()), QString());
}

// Covers two ways to fail, an entry that cannot be written and no entry at all. Both must return a
// problem text, and after the failed write the choice still reads as off.
void TestBackgroundSettings::failedEntryKeepsTheChoice()
{
    // A file where the autostart folder should be: the entry cannot be written.
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("config"))));
    QFile blocker(autostartFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<QString> problem = BackgroundSettings::setStartAtLogin(true);
    QVERIFY(problem.has_value());
    QVERIFY(!problem->isEmpty());
    QVERIFY(!BackgroundSettings::startsAtLogin());

    BackgroundSettings::configure({nullptr, [] { return true; }, settingsFile()});
    QVERIFY(!BackgroundSettings::canStartAtLogin());
    QVERIFY(BackgroundSettings::setStartAtLogin(true).has_value());
}

void TestBackgroundSettings::movedProgramIsWrittenAgain()
{
    QCOMPARE(BackgroundSettings::setStartAtLogin(true), std::nullopt);
    // Same folder, different program path: this plays the program having been moved after the
    // choice was made. refreshAutostart() must then write the new path, which has no space and so
    // appears without quotes.
    XdgAutostartEntry moved(autostartFolder(), QStringLiteral("/usr/local/bin/sarvento_access"));
    BackgroundSettings::configure({&moved, [] { return true; }, settingsFile()});
    BackgroundSettings::refreshAutostart();
    QFile file(moved.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\nExec=/usr/local/bin/sarvento_access --minimized\n"));

    // While the choice is off nothing is written.
    QCOMPARE(BackgroundSettings::setStartAtLogin(false), std::nullopt);
    BackgroundSettings::refreshAutostart();
    QVERIFY(!moved.isInstalled());
}

// Runs with a QCoreApplication only, as the notification area is answered by the lambdas and no
// window system is needed.
QTEST_GUILESS_MAIN(TestBackgroundSettings)
#include "tst_background_settings.moc"
