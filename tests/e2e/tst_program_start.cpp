/*
 * Starts the built program as a child process and judges it from outside, by how it exits and what
 * it prints. One helper prepares the environment and launches it; each test then waits, reads the
 * output and compares. The _data slots supply rows, which the slot of the same name fetches one at
 * a time. No state is kept between tests, so their order does not matter.
 */
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The program as a shortcut or the system starts it, with arguments of its own or of others.
class TestProgramStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownArgumentsAreIgnored_data();
    void unknownArgumentsAreIgnored();
    void helpStillWorks();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void pollerLinesOnlyWithTheLoggingRule_data();
    void pollerLinesOnlyWithTheLoggingRule();

private:
    // The caller owns the returned process and puts it in a unique_ptr. When a failed check leaves
    // a test early, the QProcess destructor kills a program that is still running.
    static QProcess* run(const QStringList& arguments, const QString& loggingRules = QString(),
                         bool withDisplay = true);
};

QProcess* TestProgramStart::run(const QStringList& arguments, const QString& loggingRules, bool withDisplay)
{
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (withDisplay) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // A terminal over SSH or a packaging check: no display and no platform chosen.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
    }
    // A rule inherited from the tester's own shell would change which lines the program prints, so
    // it goes first, whether or not a new one follows.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!loggingRules.isEmpty()) {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    }
    // No hub is needed before the first frame; this address is never reached.
    environment.insert(QStringLiteral("SARVENTO_HUB_URL"), QStringLiteral("http://127.0.0.1:9/api/mobile"));
    // The environment is read when the process starts, so it has to be set before start().
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(SARVENTO_ACCESS_BINARY), arguments);
    return process;
}

void TestProgramStart::unknownArgumentsAreIgnored_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--unbekannt")};
    // This argument contains the letter v, and -v alone prints the version; the run must still get
    // as far as its first frame.
    QTest::newRow("toast activation") << QStringList{QStringLiteral("-ToastActivated")};
    QTest::newRow("a path") << QStringList{QStringLiteral("C:\\Users\\staf\\Desktop")};
    QTest::newRow("unknown option with a value") << QStringList{QStringLiteral("--profile=kantor")};
}

void TestProgramStart::unknownArgumentsAreIgnored()
{
    QFETCH(QStringList, arguments);
    // The added option makes the program end by itself, which waitForFinished() depends on.
    std::unique_ptr<QProcess> process(run(arguments + QStringList{QStringLiteral("--quit-after-first-frame")}));
    QVERIFY(process->waitForFinished(30000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(process->readAllStandardOutput().contains("first frame after"));
}

void TestProgramStart::helpStillWorks()
{
    std::unique_ptr<QProcess> process(run({QStringLiteral("--help")}));
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(process->readAllStandardOutput().contains("--hub-url"));
}

void TestProgramStart::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("begins");
    // The newline is part of the expected text, so a version that merely starts the same does not
    // match.
    const QByteArray version = QByteArrayLiteral("Sarvento Access " SARVENTO_VERSION "\n");
    QTest::newRow("--version") << QStringLiteral("--version") << version;
    QTest::newRow("-v") << QStringLiteral("-v") << version;
    const QByteArray usage = QByteArrayLiteral("Usage: " SARVENTO_ACCESS_BINARY " [options]\n");
    QTest::newRow("--help") << QStringLiteral("--help") << usage;
    QTest::newRow("-h") << QStringLiteral("-h") << usage;
}

void TestProgramStart::answersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, begins);
    std::unique_ptr<QProcess> process(run({argument}, QString(), false));
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QByteArray output = process->readAllStandardOutput();
    QVERIFY2(output.startsWith(begins), output.constData());
    QVERIFY(output.endsWith('\n'));
    // Picks the help rows: "--help" and "-h" contain an h, "--version" and "-v" do not.
    if (argument.contains(QLatin1Char('h'))) {
        QVERIFY(output.contains("--hub-url"));
    }
}

void TestProgramStart::pollerLinesOnlyWithTheLoggingRule_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default rules") << QString() << false;
    QTest::newRow("category switched on") << QStringLiteral("sarvento.notifications.desktop.debug=true") << true;
}

void TestProgramStart::pollerLinesOnlyWithTheLoggingRule()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    std::unique_ptr<QProcess> process(run({}, rules));
    // This run has no option that ends it, so the test kills it below and does not look at its
    // exit code.
    QVERIFY(process->waitForStarted(30000));
    // The poller starts 2 seconds after launch and says so at once; a start slowed by a busy machine
    // may take many seconds more, so the line that should come is waited for longer.
    QByteArray errors;
    QElapsedTimer waited;
    waited.start();
    // Where no line should come, the full 6 seconds are always spent, well past the poller's
    // start; where one should, the loop ends as soon as it is seen.
    const qint64 patience = shown ? 60000 : 6000;
    while (!errors.contains("Service polling dimulai.") && waited.elapsed() < patience) {
        // This waits on standard output, the default read channel, so the 200 ms limit is what
        // gets standard error looked at regularly.
        process->waitForReadyRead(200);
        errors += process->readAllStandardError();
    }
    process->kill();
    process->waitForFinished(30000);
    // Collects what was still in the pipe when the program was killed.
    errors += process->readAllStandardError();
    QCOMPARE(errors.contains("[WINDOWS NOTIFICATION] Service polling dimulai."), shown);
    // Without the rule, no line with this prefix may appear at all, not just the first one.
    QCOMPARE(errors.contains("[WINDOWS NOTIFICATION]"), shown);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
