/*
 * Runs several copies of the program against one private runtime folder and checks that one stays
 * while the later ones hand over and end. start() launches a copy and keeps it in m_processes;
 * state() asks whichever copy answers on the socket named by serverName(), and the pid in the
 * answer tells which one that is. Tests that need an order wait for state() before the next start.
 * init() and cleanup() give each test a fresh home and end what it started.
 */
#include "single_instance.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

// The program started again while it runs, as from the menu, a desktop entry or a terminal: the later start
// hands over to the running one, whose window comes forward, and ends with 0.
class TestSecondStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void secondStartBringsTheFirstForward_data();
    void secondStartBringsTheFirstForward();
    void secondStartWithAnotherHubIsToldInTheWindow();
    void startsAtTheSameMomentLeaveOne();
    void killedInstanceIsTakenOver();
    void channelIsTheUsersAlone();
    void measuringStartRunsOnItsOwn();

private:
    QProcess* start(const QStringList& arguments = {});
    // The running instance's state, asked over the channel; nothing when none answers in time.
    std::optional<QJsonObject> state(std::chrono::milliseconds timeout = 15s);
    QString serverName() const;
    static QString output(QProcess* process) { return QString::fromUtf8(process->readAll()); }

    // Declared before the processes so that it is destroyed after them: the folder must outlive
    // the programs that use it.
    std::unique_ptr<QTemporaryDir> m_home;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestSecondStart::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("runtime"))));
    // A runtime folder is expected to be open to its owner alone, as the XDG base directory rules
    // ask.
    QFile::setPermissions(m_home->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Waits after each kill so that the programs have ended before the next init() replaces the folder
// they use.
void TestSecondStart::cleanup()
{
    for (const auto& process : m_processes) {
        process->kill();
        process->waitForFinished(5000);
    }
    m_processes.clear();
}

QString TestSecondStart::serverName() const
{
    // Has to equal the name the program uses for its socket, or state() would ask where nobody
    // listens. For user id 1000 it ends in runtime/sarvento-access-1000.
    return m_home->filePath(QStringLiteral("runtime/sarvento-access-%1").arg(getuid()));
}

// Returns a pointer that m_processes owns, valid until cleanup(). The vector may grow meanwhile,
// since it moves the unique_ptrs and not the processes.
QProcess* TestSecondStart::start(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // These folders let the copies of one test find each other and keep them apart from an
    // instance the developer has running.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), m_home->path());
    // No session bus, so no secret store: the program stays at the sign-in screen and reaches no hub.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("SARVENTO_HUB_URL"), QStringLiteral("http://127.0.0.1:9/api/mobile"));
    process->setProcessEnvironment(environment);
    // One stream for both channels, so output() finds a message wherever the program wrote it.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(SARVENTO_ACCESS_BINARY), arguments);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// Asks again every 50 ms until an answer has "ok" set, which bridges the time a fresh start needs
// to open its socket. The timeout is checked between requests and does not cut short one under
// way, so state(300ms) can take longer than 300 ms.
std::optional<QJsonObject> TestSecondStart::state(std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeout.count()) {
        const std::optional<QJsonObject> answer =
            SingleInstance::request(serverName(), {{QStringLiteral("command"), QStringLiteral("state")}}, 2s);
        if (answer && answer->value(QStringLiteral("ok")).toBool()) {
            return answer->value(QStringLiteral("state")).toObject();
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

void TestSecondStart::secondStartBringsTheFirstForward_data()
{
    QTest::addColumn<QStringList>("firstArguments");
    QTest::addColumn<bool>("firstMinimized");
    QTest::newRow("shown") << QStringList() << false;
    // Without a notification area a start at login is a minimised window.
    QTest::newRow("minimised") << QStringList{QStringLiteral("--minimized")} << true;
}

void TestSecondStart::secondStartBringsTheFirstForward()
{
    QFETCH(QStringList, firstArguments);
    QFETCH(bool, firstMinimized);
    QProcess* first = start(firstArguments);
    const std::optional<QJsonObject> before = state();
    QVERIFY2(before, qPrintable(output(first)));
    // The answer must come from the process just started, not from some other instance.
    QCOMPARE(before->value(QStringLiteral("pid")).toInteger(), first->processId());
    QCOMPARE(before->value(QStringLiteral("minimized")).toBool(), firstMinimized);
    QCOMPARE(before->value(QStringLiteral("notification_area")).toBool(), false);

    QProcess* second = start();
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(output(second).contains(QStringLiteral("sudah berjalan")));

    // The window may still be coming forward when the second process has ended, so the state is
    // asked until all three values fit.
    QTRY_VERIFY_WITH_TIMEOUT(state()->value(QStringLiteral("active")).toBool() &&
                                 state()->value(QStringLiteral("visible")).toBool() &&
                                 !state()->value(QStringLiteral("minimized")).toBool(),
                             10000);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(state()->value(QStringLiteral("pid")).toInteger(), first->processId());
}

void TestSecondStart::secondStartWithAnotherHubIsToldInTheWindow()
{
    QProcess* first = start();
    QVERIFY2(state(), qPrintable(output(first)));
    QProcess* second = start({QStringLiteral("--hub-url"), QStringLiteral("https://hub2.sarvento.co.id/api/mobile")});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY(state()->value(QStringLiteral("message")).toString().contains(QStringLiteral("hub2.sarvento.co.id")));
    const QString message = state()->value(QStringLiteral("message")).toString();
    QVERIFY(
        message.startsWith(QStringLiteral("Sarvento Access sudah berjalan dengan hub http://127.0.0.1:9/api/mobile/")));

    // The same hub, written otherwise, is no other hub.
    QProcess* third = start({QStringLiteral("--hub-url"), QStringLiteral("http://127.0.0.1:9/api/mobile")});
    QVERIFY(third->waitForFinished(15000));
    QCOMPARE(third->exitCode(), 0);
    // The message still names hub2, so the third start raised no new one, although its address
    // lacks the final slash that the message shows for the running hub.
    QCOMPARE(state()->value(QStringLiteral("message")).toString(), message);
}

void TestSecondStart::startsAtTheSameMomentLeaveOne()
{
    QList<QProcess*> starts;
    for (int i = 0; i < 5; ++i) {
        starts.append(start());
    }
    // Which of the five wins is open, so the test counts four ended processes and finds the
    // survivor afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::count_if(starts.cbegin(), starts.cend(),
                      [](QProcess* process) { return process->state() == QProcess::NotRunning; }) == 4,
        30000);
    QProcess* running = nullptr;
    for (QProcess* process : starts) {
        if (process->state() == QProcess::NotRunning) {
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        } else {
            running = process;
        }
    }
    QVERIFY(running);
    QCOMPARE(state()->value(QStringLiteral("pid")).toInteger(), running->processId());
    // None of the four is left waiting.
    QTest::qWait(500);
    // Counting again also catches the survivor ending late, which would give 0.
    QCOMPARE(std::count_if(starts.cbegin(), starts.cend(),
                           [](QProcess* process) { return process->state() != QProcess::NotRunning; }),
             1);
}

void TestSecondStart::killedInstanceIsTakenOver()
{
    QProcess* killed = start();
    QVERIFY2(state(), qPrintable(output(killed)));
    // On Unix kill() sends SIGKILL, which leaves the program no chance to remove its files.
    killed->kill();
    QVERIFY(killed->waitForFinished(5000));
    // What it leaves behind: its socket and its lock.
    QVERIFY(QFileInfo::exists(serverName()));
    QVERIFY(QFileInfo::exists(serverName() + QStringLiteral(".lock")));
    QVERIFY(!state(300ms));

    QProcess* next = start();
    // Expects the wait to run out: a start that took the leftovers for a living instance would
    // hand over and end instead.
    QVERIFY(!next->waitForFinished(2000));
    const std::optional<QJsonObject> taken = state();
    QVERIFY2(taken, qPrintable(output(next)));
    QCOMPARE(taken->value(QStringLiteral("pid")).toInteger(), next->processId());
    // A further start yields to the new holder, so the takeover left a working lock and socket.
    QProcess* later = start();
    QVERIFY(later->waitForFinished(15000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(next->state(), QProcess::Running);
}

void TestSecondStart::channelIsTheUsersAlone()
{
    QProcess* first = start();
    QVERIFY2(state(), qPrintable(output(first)));
    // The struct keyword is needed because a function has the same name; the braces zero the
    // fields.
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(serverName()).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    // The mask drops the file type bits; 0700 leaves group and others without access.
    QCOMPARE(status.st_mode & 0777, mode_t(0700));
    QCOMPARE(status.st_uid, getuid());
}

// The first instance starts minimised as a marker: a hand-over would have brought its window
// forward. Still minimised at the end, it shows that the measuring start drew its own frame and
// left the running one alone.
void TestSecondStart::measuringStartRunsOnItsOwn()
{
    QProcess* first = start({QStringLiteral("--minimized")});
    QVERIFY2(state(), qPrintable(output(first)));
    QProcess* measuring = start({QStringLiteral("--quit-after-first-frame")});
    QVERIFY(measuring->waitForFinished(30000));
    QCOMPARE(measuring->exitCode(), 0);
    QVERIFY(output(measuring).contains(QStringLiteral("first frame after")));
    QCOMPARE(state()->value(QStringLiteral("minimized")).toBool(), true);
}

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_second_start.moc"
