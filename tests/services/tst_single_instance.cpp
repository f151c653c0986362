/*
 * Checks that one running program per channel takes the lock and listens, and that later starts
 * hand their request over to it. The test binary plays three parts, chosen by main from its
 * arguments: the test run, a running instance that can be killed, and a child that outlives that
 * instance. When both ends share this process, the later start blocks on a worker thread while
 * QTRY_VERIFY keeps the main thread's event loop turning for the running one. Tests that claim
 * take a new channel from freshChannel, so a lock or socket left behind by one cannot disturb the
 * next.
 */
#include "single_instance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtConcurrent>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <memory>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

// Lets a HandOver travel in a QVariant, which is how QSignalSpy keeps signal arguments and how the
// tests read them back.
Q_DECLARE_METATYPE(HandOver)

namespace {

// Started with these arguments, the test program is a running instance of the given channel until it is killed,
// and may first start a program of its own that outlives it a while, as a browser it opened would.
const char holdArgument[] = "--hold-instance";
const char childArgument[] = "--start-child";
const char lingerArgument[] = "--linger";
// The holder's sign that it owns the channel and listens; startHolder accepts no other first line.
const QByteArray holdingLine = "holding";
// Longer than the 2 s allowed for the claim after the kill, so that the child is meant to be still
// alive while the next start takes the lock.
constexpr auto childLifetime = 4s;

} // namespace

// The channel between two starts of the program, both ends in this process (the later one on a worker thread),
// or the running one in a copy of this program that the test kills.
class TestSingleInstance : public QObject
{
    Q_OBJECT

public:
    static int holdInstance(const InstanceChannel& channel, bool startChild);

private Q_SLOTS:
    void initTestCase();
    void channelIsTheUsers();
    void laterStartHandsItsRequestOver();
    void stateIsAnswered();
    void malformedAndOverlongRequestsAreRefused();
    void channelIsTheUsersAlone();
    void leftoverSocketIsTakenOver();
    void lockHolderThatNeverAnswersIsGivenUpOn_data();
    void lockHolderThatNeverAnswersIsGivenUpOn();
    void killedInstanceNeverBlocksTheNextStart_data();
    void killedInstanceNeverBlocksTheNextStart();
    void lockNamingALiveProcessIsNoHolder();
    void earlierVersionSeesTheLock();

private:
    InstanceChannel freshChannel();
    std::unique_ptr<QProcess> startHolder(const InstanceChannel& channel, bool startChild = false);
    static QFuture<SingleInstance::Claim> claimElsewhere(const InstanceChannel& channel, const HandOver& handOver,
                                                         std::chrono::milliseconds patience = 3s);
    static QFuture<std::optional<QJsonObject>> requestElsewhere(const QString& serverName, const QJsonObject& message);

    // Holds the sockets and lock files of the run and stands in for the user's runtime folder.
    QTemporaryDir m_runtime;
    // Number of the last channel given out; freshChannel raises it first, so names start at 1 and
    // do not repeat within a run.
    int m_channels = 0;
};

// Runs in the child process. It returns 2 when the channel could not be claimed and 3 when the
// lingering program did not start; otherwise it stays in the event loop until it is killed. The
// instance lives on this stack frame, so it holds the channel for as long as exec runs.
int TestSingleInstance::holdInstance(const InstanceChannel& channel, bool startChild)
{
    SingleInstance running(channel);
    if (running.claim({}, 0ms) != SingleInstance::Claim::Running || !running.isListening()) {
        return 2;
    }
    if (startChild) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(lingerArgument)});
        // Otherwise the detached child would inherit the holder's output pipe and keep it open
        // after the holder was killed.
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        if (!child.startDetached()) {
            return 3;
        }
    }
    // Printed only after the claim and the child's start have succeeded, because the test acts as
    // soon as it reads this line.
    std::printf("%s\n", holdingLine.constData());
    // Output to a pipe is buffered in blocks, so without the flush the line would stay here while
    // the test waits for it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Must be set before forCurrentUser is called, since channelIsTheUsers expects the names to
    // lie in this folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    qRegisterMetaType<HandOver>();
}

InstanceChannel TestSingleInstance::freshChannel()
{
#ifdef Q_OS_WIN
    // Pipes and mutexes are named for the whole session: the run's own id keeps them apart from others'.
    static const QString run = QUuid::createUuid().toString(QUuid::Id128);
    const QString name = QStringLiteral("sarvento-test-%1-%2").arg(run).arg(++m_channels);
    return {name, QStringLiteral("Local\\") + name};
#else
    // The first call gives "channel-1" in the runtime folder as the socket and "channel-1.lock"
    // beside it as the lock.
    const QString name = m_runtime.filePath(QStringLiteral("channel-%1").arg(++m_channels));
    return {name, name + QStringLiteral(".lock")};
#endif
}

// Starts this same program as a holder and returns once it reports that it holds the channel.
// Gives nullptr if it does not start, ends or stays silent for 10 s, or prints something else; the
// QProcess destroyed on that way out kills what it had started.
std::unique_ptr<QProcess> TestSingleInstance::startHolder(const InstanceChannel& channel, bool startChild)
{
    auto holder = std::make_unique<QProcess>();
    // Errors of the holder go to the test's own error output, while its standard output is kept
    // for the sign read below.
    holder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::fromLatin1(holdArgument), channel.serverName, channel.lockName};
    if (startChild) {
        arguments.append(QString::fromLatin1(childArgument));
    }
    holder->start(QCoreApplication::applicationFilePath(), arguments);
    if (!holder->waitForStarted(10000)) {
        return nullptr;
    }
    // Data may arrive in pieces, so this waits until a whole line is there.
    while (!holder->canReadLine()) {
        if (!holder->waitForReadyRead(10000)) {
            return nullptr;
        }
    }
    if (holder->readLine().trimmed() != holdingLine) {
        return nullptr;
    }
    return holder;
}

QFuture<SingleInstance::Claim> TestSingleInstance::claimElsewhere(const InstanceChannel& channel,
                                                                  const HandOver& handOver,
                                                                  std::chrono::milliseconds patience)
{
    // The arguments are captured by value because the task may outlive the caller's temporaries.
    // The instance is built inside the task, so it belongs to the worker thread and is gone again
    // when the future finishes.
    return QtConcurrent::run([channel, handOver, patience] {
        SingleInstance later(channel);
        return later.claim(handOver, patience);
    });
}

// Sends a single message without taking part in the claim. As with claimElsewhere, callers wait
// with QTRY_VERIFY: blocking the main thread on the result would stop the event loop of the
// running instance.
QFuture<std::optional<QJsonObject>> TestSingleInstance::requestElsewhere(const QString& serverName,
                                                                         const QJsonObject& message)
{
    return QtConcurrent::run([serverName, message] { return SingleInstance::request(serverName, message, 3s); });
}

void TestSingleInstance::channelIsTheUsers()
{
    const InstanceChannel channel = InstanceChannel::forCurrentUser();
#ifdef Q_OS_WIN
    QVERIFY(channel.serverName.startsWith(QStringLiteral("sarvento-access-")));
    // The prefix is followed by exactly 16 characters, which are not compared.
    QCOMPARE(channel.serverName.size(), QStringLiteral("sarvento-access-").size() + 16);
    QCOMPARE(channel.lockName, QStringLiteral("Local\\") + channel.serverName);
#else
    // For user id 1000 the name ends in "sarvento-access-1000", and the lock is that path with
    // ".lock" added.
    QCOMPARE(channel.serverName, m_runtime.filePath(QStringLiteral("sarvento-access-%1").arg(getuid())));
    QCOMPARE(channel.lockName, channel.serverName + QStringLiteral(".lock"));
#endif
}

void TestSingleInstance::laterStartHandsItsRequestOver()
{
    SingleInstance running(freshChannel());
    QCOMPARE(running.claim({}), SingleInstance::Claim::Running);
    QVERIFY(running.isListening());
    QSignalSpy handedOver(&running, &SingleInstance::handedOver);

    HandOver handOver;
    handOver.hubUrl = QStringLiteral("https://hub2.sarvento.co.id/api/mobile");
    handOver.activationToken = QStringLiteral("token-123");
    handOver.background = true;
    QFuture<SingleInstance::Claim> later = claimElsewhere(running.channel(), handOver);
    QTRY_VERIFY(later.isFinished());
    // HandedOver tells the later start that the request was received and that it need not run
    // itself.
    QCOMPARE(later.result(), SingleInstance::Claim::HandedOver);
    QCOMPARE(handedOver.size(), 1);
    const auto received = handedOver.first().first().value<HandOver>();
    QCOMPARE(received.hubUrl, handOver.hubUrl);
    QCOMPARE(received.activationToken, handOver.activationToken);
    QCOMPARE(received.background, true);

    // The later start learns who runs before it asks, so that it may hand that process the foreground.
    qint64 greeted = 0;
    QFuture<std::optional<QJsonObject>> plain = QtConcurrent::run([&running, &greeted] {
        // The last argument is called with the process id of the running instance. It runs on the
        // worker thread, and its result is read only after the future has finished.
        return SingleInstance::request(running.channel().serverName,
                                       {{QStringLiteral("command"), QStringLiteral("activate")}}, 3s,
                                       [&greeted](qint64 processId) { greeted = processId; });
    });
    QTRY_VERIFY(plain.isFinished());
    // Both ends live in this process, so the id announced must be its own.
    QCOMPARE(greeted, QCoreApplication::applicationPid());
    QCOMPARE(handedOver.size(), 2);
    // The message named no "background", and a missing value must be read as false.
    QCOMPARE(handedOver.last().first().value<HandOver>().background, false);
}

void TestSingleInstance::stateIsAnswered()
{
    SingleInstance running(freshChannel());
    // Set before the claim, so that it is in place when the first request can arrive.
    running.setStateReporter([] { return QJsonObject{{QStringLiteral("visible"), true}}; });
    QCOMPARE(running.claim({}), SingleInstance::Claim::Running);
    QFuture<std::optional<QJsonObject>> answer =
        requestElsewhere(running.channel().serverName, {{QStringLiteral("command"), QStringLiteral("state")}});
    QTRY_VERIFY(answer.isFinished());
    QVERIFY(answer.result().has_value());
    QCOMPARE(answer.result()->value(QStringLiteral("ok")).toBool(), true);
    QCOMPARE(answer.result()->value(QStringLiteral("state")).toObject().value(QStringLiteral("visible")).toBool(),
             true);
}

void TestSingleInstance::malformedAndOverlongRequestsAreRefused()
{
    SingleInstance running(freshChannel());
    QCOMPARE(running.claim({}), SingleInstance::Claim::Running);
    QSignalSpy handedOver(&running, &SingleInstance::handedOver);

    QFuture<QByteArray> garbage = QtConcurrent::run([name = running.channel().serverName] {
        QLocalSocket socket;
        socket.connectToServer(name);
        socket.waitForConnected(3000);
        // The running instance speaks first. Its greeting is read and dropped here, so that the
        // line read at the end is the answer to the garbage.
        socket.waitForReadyRead(3000);
        socket.readLine();
        socket.write("not json\n");
        socket.waitForBytesWritten(3000);
        // Ends when a full line is there or nothing more has come for 3 s; in the second case the
        // comparison below fails.
        while (!socket.canReadLine() && socket.waitForReadyRead(3000)) {
        }
        return socket.readLine();
    });
    QTRY_VERIFY(garbage.isFinished());
    QCOMPARE(garbage.result().trimmed(), QByteArray(R"({"ok":false})"));

    // Sends twice the permitted length without a line end. The state is looked at as well, because
    // waitForDisconnected returns false when the connection had already closed before the call.
    QFuture<bool> overlong = QtConcurrent::run([name = running.channel().serverName] {
        QLocalSocket socket;
        socket.connectToServer(name);
        socket.waitForConnected(3000);
        socket.write(QByteArray(SingleInstance::maximumRequest * 2, 'x'));
        socket.waitForBytesWritten(3000);
        // The running instance gives up on it instead of waiting for the line's end.
        return socket.waitForDisconnected(3000) || socket.state() == QLocalSocket::UnconnectedState;
    });
    QTRY_VERIFY(overlong.isFinished());
    QVERIFY(overlong.result());

    // A proper request must still be served after the two bad ones. The single signal counted
    // below also shows that neither of those was taken for a hand-over.
    QFuture<std::optional<QJsonObject>> answer =
        requestElsewhere(running.channel().serverName, {{QStringLiteral("command"), QStringLiteral("activate")}});
    QTRY_VERIFY(answer.isFinished());
    QVERIFY(answer.result().has_value());
    QCOMPARE(handedOver.size(), 1);
}

#ifndef Q_OS_WIN
namespace {

// 0 when a process of the user could connect to the socket, EACCES when it was refused.
int connectAs(uid_t user, const QByteArray& path)
{
    // The attempt runs in a forked child because giving up root cannot be undone. The group is
    // changed before the user, since after setuid the right to change it would be gone. An exit
    // code of 250 means that the change of identity failed.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(user) != 0 || setuid(user) != 0) {
            _exit(250);
        }
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path has to be shorter than sun_path; the zeroed structure then supplies the ending
        // null byte.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int result = connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // The error number travels as the exit status. _exit leaves out the cleanup and buffered
        // output the child inherited from the test.
        _exit(result == 0 ? 0 : errno);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 means that the child was ended by a signal and gave no result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

#endif

void TestSingleInstance::channelIsTheUsersAlone()
{
#ifdef Q_OS_WIN
    QSKIP("The pipe's access is the one QLocalServer::UserAccessOption gives; the socket's mode is checked on Linux.");
#else
    SingleInstance running(freshChannel());
    QCOMPARE(running.claim({}), SingleInstance::Claim::Running);
    // The word struct is needed because stat is also the name of a function.
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(running.channel().serverName).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    // The mask strips the file type bits: only the owner may read, write and enter.
    QCOMPARE(status.st_mode & 0777, mode_t(0700));
    QCOMPARE(status.st_uid, getuid());

    // The mode has been checked by now, so the skip leaves out only the attempt as another user.
    if (geteuid() != 0) {
        QSKIP("Connecting as another user needs root; the socket's mode was checked.");
    }
    // The folder lets others through for a moment, so that only the socket's own mode stands in the way.
    const QByteArray folder = QFile::encodeName(m_runtime.path());
    QCOMPARE(::chmod(folder.constData(), 0711), 0);
    // A socket open to everyone in the same folder serves as the control. If the other user
    // reaches this one but not the channel, the folder cannot be the reason for the refusal.
    QLocalServer open;
    open.setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(open.listen(m_runtime.filePath(QStringLiteral("open"))));
    const uid_t nobody = 65534;
    const int openResult = connectAs(nobody, QFile::encodeName(open.fullServerName()));
    const int channelResult = connectAs(nobody, QFile::encodeName(running.channel().serverName));
    ::chmod(folder.constData(), 0700);
    // Compared only now that the folder is closed again, because a failing check would return and
    // leave it open.
    QCOMPARE(openResult, 0);
    QCOMPARE(channelResult, EACCES);
#endif
}

void TestSingleInstance::leftoverSocketIsTakenOver()
{
#ifdef Q_OS_WIN
    QSKIP("A pipe ends with the process that made it; the killed instance below covers what it leaves.");
#else
    const InstanceChannel channel = freshChannel();
    {
        // What an instance that was killed leaves: a socket nobody listens on.
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(channel.serverName);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // bind creates the socket file and close does not remove it, while listen is never called.
        // Connecting to what remains is refused, although the name is taken.
        QCOMPARE(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(descriptor);
    }
    QVERIFY(QFileInfo::exists(channel.serverName));
    SingleInstance running(channel);
    QCOMPARE(running.claim({}), SingleInstance::Claim::Running);
    QVERIFY(running.isListening());
    // The new socket must be reachable under the old name, which listening alone would not show.
    QFuture<SingleInstance::Claim> later = claimElsewhere(channel, {});
    QTRY_VERIFY(later.isFinished());
    QCOMPARE(later.result(), SingleInstance::Claim::HandedOver);
#endif
}

void TestSingleInstance::lockHolderThatNeverAnswersIsGivenUpOn_data()
{
    QTest::addColumn<bool>("earlierVersion");
    QTest::newRow("instance lock") << false;
#ifndef Q_OS_WIN
    // An instance of a version that held the file with QLockFile counts as running too.
    QTest::newRow("QLockFile of an earlier version") << true;
#endif
}

// The lock is held but no one listens on the channel, so a later start can neither take over nor
// be answered. It must report Unanswered after its patience has run out, neither waiting on nor
// claiming to be the running one.
void TestSingleInstance::lockHolderThatNeverAnswersIsGivenUpOn()
{
    QFETCH(bool, earlierVersion);
    const InstanceChannel channel = freshChannel();
    // Both objects name the same file, and only the one chosen by the row takes it. Holder and
    // claimant share a process here, so the lock must also hold between two objects of one
    // process.
    InstanceLock holder(channel.lockName);
    QLockFile earlierHolder(channel.lockName);
    if (earlierVersion) {
        QVERIFY(earlierHolder.tryLock(0));
    } else {
        QCOMPARE(holder.tryTake(), InstanceLock::Attempt::Taken);
    }
    QElapsedTimer clock;
    clock.start();
    QFuture<SingleInstance::Claim> later = claimElsewhere(channel, {}, 400ms);
    QTRY_VERIFY(later.isFinished());
    QCOMPARE(later.result(), SingleInstance::Claim::Unanswered);
    // With a patience of 400 ms, a quicker answer would mean that it gave up without trying for
    // the whole time.
    QVERIFY(clock.elapsed() >= 400);
}

void TestSingleInstance::killedInstanceNeverBlocksTheNextStart_data()
{
    QTest::addColumn<bool>("startChild");
    QTest::newRow("alone") << false;
    // The lock is not handed down to the programs the instance started.
    QTest::newRow("a program it started still runs") << true;
}

void TestSingleInstance::killedInstanceNeverBlocksTheNextStart()
{
    QFETCH(bool, startChild);
    const InstanceChannel channel = freshChannel();
    std::unique_ptr<QProcess> holder = startHolder(channel, startChild);
    QVERIFY(holder);
    // Shows that the holder really serves the channel before it is killed; otherwise the claim
    // after the kill would prove little.
    QFuture<SingleInstance::Claim> whileRunning = claimElsewhere(channel, {});
    QTRY_VERIFY(whileRunning.isFinished());
    QCOMPARE(whileRunning.result(), SingleInstance::Claim::HandedOver);

    // SIGKILL, or TerminateProcess on Windows: the instance gets no chance to let go of anything.
    holder->kill();
    QVERIFY(holder->waitForFinished(10000));
    // Makes sure that the process was killed and did not end by itself, in which case it could
    // have cleaned up.
    QCOMPARE(holder->exitStatus(), QProcess::CrashExit);

    QElapsedTimer clock;
    clock.start();
    SingleInstance next(channel);
    QCOMPARE(next.claim({}, 3s), SingleInstance::Claim::Running);
    // The claim may take up to 3 s, so staying under 2 s shows that it took over what was left
    // instead of waiting its patience out.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(next.isListening());
    QFuture<SingleInstance::Claim> later = claimElsewhere(channel, {});
    QTRY_VERIFY(later.isFinished());
    QCOMPARE(later.result(), SingleInstance::Claim::HandedOver);
}

void TestSingleInstance::lockNamingALiveProcessIsNoHolder()
{
#ifdef Q_OS_WIN
    QSKIP("A mutex names no process.");
#else
    // What a killed instance leaves when its process id now belongs to another process of the same name, here this
    // one (as in a sandbox, where the program is often given the same id at each start).
    const InstanceChannel channel = freshChannel();
    QFile left(channel.lockName);
    QVERIFY(left.open(QIODevice::WriteOnly));
    // These are the five lines a QLockFile writes: process id, program name, host name, machine id
    // and boot id. All of them fit this live process, so by its contents the lock seems to be
    // held. The file is closed and no one holds it, so the claim must succeed all the same.
    left.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n');
    left.close();
    SingleInstance running(channel);
    QCOMPARE(running.claim({}, 1s), SingleInstance::Claim::Running);
    QVERIFY(running.isListening());
#endif
}

void TestSingleInstance::earlierVersionSeesTheLock()
{
#ifdef Q_OS_WIN
    QSKIP("Earlier versions kept their lock elsewhere on Windows.");
#else
    const InstanceChannel channel = freshChannel();
    std::unique_ptr<QProcess> holder = startHolder(channel);
    QVERIFY(holder);
    QLockFile earlier(channel.lockName);
    // Turns off expiry by age, so that the lock can be broken only because its holder is no longer
    // alive.
    earlier.setStaleLockTime(0);
    QVERIFY(!earlier.tryLock(0));
    // LockFailedError means that another holder was recognised, as opposed to a file that could
    // not be read or created.
    QCOMPARE(earlier.error(), QLockFile::LockFailedError);
    holder->kill();
    // Waiting also collects the dead process. Until then its id would still exist, and the holder
    // would seem to be alive to QLockFile.
    QVERIFY(holder->waitForFinished(10000));
    QVERIFY(earlier.tryLock(0));
#endif
}

// The argument forms must match what startHolder and holdInstance pass: the hold argument with the
// server and lock names gives argc 4, and the wish for a child makes it 5. Any other command line
// goes to Qt Test.
int main(int argc, char** argv)
{
    // Made before the roles part, because the holder needs it for its event loop and for the path
    // of the program it starts.
    QCoreApplication app(argc, argv);
    if ((argc == 4 || argc == 5) && qstrcmp(argv[1], holdArgument) == 0) {
        return TestSingleInstance::holdInstance({QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])},
                                                argc == 5 && qstrcmp(argv[4], childArgument) == 0);
    }
    if (argc == 2 && qstrcmp(argv[1], lingerArgument) == 0) {
        // The lingering child only has to exist for a while; it neither claims nor opens anything.
        QThread::sleep(std::chrono::duration_cast<std::chrono::seconds>(childLifetime).count());
        return 0;
    }
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
