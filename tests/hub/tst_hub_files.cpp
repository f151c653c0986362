/*
 * Runs the built hub executable over throwaway data folders and judges it by exit code, error text
 * and what lies on disk afterwards. Commands that end by themselves go through runHub, while the
 * tests that need a serving hub use HubProcess. The refusal tests share one path: prepare a
 * folder, run the hub on it, then require a non-zero exit together with a phrase from the error
 * output, and look at the folder again. The test class holds no data of its own, so a test depends
 * on nothing that an earlier one left behind.
 */
#include "hub_process.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A crash is stored as -1, which also passes a check for a non-zero exit. That is why the refusal
// tests look at the error text as well: it tells a deliberate refusal from a crash.
struct Run
{
    int exitCode = -1;
    QString errors;
};

// The hub over a data folder, for a command that ends by itself.
Run runHub(const QString& data, const QStringList& arguments)
{
    QProcess hub;
    // The arguments go over as a list with no shell between, so a folder path containing spaces
    // stays one argument.
    hub.start(QStringLiteral(SARVENTO_HUB_BINARY), QStringList{QStringLiteral("--data"), data} + arguments);
    hub.waitForFinished(60000);
    // After a crash Qt's exit code means nothing, so it is replaced by -1. Only standard error is
    // handed back; standard output is dropped.
    return {hub.exitStatus() == QProcess::NormalExit ? hub.exitCode() : -1,
            QString::fromUtf8(hub.readAllStandardError())};
}

// The owner's bits are left out, so permissions ANDed with this mask give zero only for owner-only
// entries: mode 0600 gives 0, while 0640 leaves ReadGroup and fails.
constexpr auto othersMayTouch = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Every entry below the folder, hidden ones too.
QStringList contentsOf(const QString& folder)
{
    QStringList found;
    // QDir::System adds what the other filters pass over, such as broken links and sockets, so
    // that a stray entry of that kind shows too. A folder that does not exist gives an empty list.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        found.append(entries.next());
    }
    // The iterator promises no order, and callers compare two listings for equality.
    found.sort();
    return found;
}

// The key is stored as hex text, exactly as given, so a test can write a malformed one. A failed
// check in here marks the test as failed but returns only from this helper.
void writeKey(const QString& folder, const QByteArray& hex, QFileDevice::Permissions permissions)
{
    QFile key(folder + QStringLiteral("/secret.key"));
    QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(hex);
    key.close();
    // Set explicitly because the mode of a newly created file depends on the umask of whoever runs
    // the tests.
    QVERIFY(key.setPermissions(permissions));
}

} // namespace

// What the hub keeps on disk: owner-only files, a reset that touches only the hub's own, a checked key, and
// admin commands that touch nothing but an existing data folder of the hub.
class TestHubFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everythingIsOwnerOnly();
    void resetLeavesOtherFilesAlone();
    void resetRefusesAFolderTheHubDidNotMake();
    void secretKeyIsChecked_data();
    void secretKeyIsChecked();
    void adminCommandsNeedAHubFolder_data();
    void adminCommandsNeedAHubFolder();
    void adminCommandsWorkOnAHubFolder();
    void serverRefusesAFolderOfOtherFiles();
};

void TestHubFiles::everythingIsOwnerOnly()
{
    HubProcess hub;
    QVERIFY(hub.start());
    // The seed stored demo attachments and the server opened its database with a journal.
    QVERIFY(QFile::exists(hub.dataPath() + QStringLiteral("/hub.sqlite")));
    QVERIFY(QFile::exists(hub.dataPath() + QStringLiteral("/files/attachments")));
    // Counts the entries looked at. Without it, a walk that found nothing would pass with no
    // permission ever checked.
    int checked = 0;
    QDirIterator entries(hub.dataPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        QVERIFY2(!(entry.permissions() & othersMayTouch), qPrintable(entry.filePath()));
        ++checked;
    }
    QVERIFY(checked > 5);
}

void TestHubFiles::resetLeavesOtherFilesAlone()
{
    QTemporaryDir root;
    // This path does not exist yet, so the first run has to make the folder itself before the
    // second one resets it.
    const QString data = root.filePath(QStringLiteral("hub"));
    QCOMPARE(runHub(data, {QStringLiteral("--accounts")}).exitCode, 0);
    QVERIFY(QFile::exists(data + QStringLiteral("/.sarvento-hub")));
    QFile note(data + QStringLiteral("/catatan.txt"));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("punya saya");
    note.close();
    // The file object lives only inside the lambda, so the old key is closed again before the
    // reset runs.
    const QByteArray keyBefore = [&] {
        QFile key(data + QStringLiteral("/secret.key"));
        return key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray();
    }();

    // The two files serve as opposite witnesses: the note must survive, and the key must differ,
    // which shows that the reset really took place.
    QCOMPARE(runHub(data, {QStringLiteral("--reset"), QStringLiteral("--accounts")}).exitCode, 0);
    QVERIFY(QFile::exists(data + QStringLiteral("/catatan.txt")));
    QFile key(data + QStringLiteral("/secret.key"));
    QVERIFY(key.open(QIODevice::ReadOnly));
    // The hub's own files were made anew.
    QVERIFY(key.readAll() != keyBefore);
}

void TestHubFiles::resetRefusesAFolderTheHubDidNotMake()
{
    QTemporaryDir folder;
    QFile other(folder.filePath(QStringLiteral("laporan.pdf")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("%PDF");
    other.close();
    const Run run = runHub(folder.path(), {QStringLiteral("--reset"), QStringLiteral("--accounts")});
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errors.contains(QStringLiteral("refusing to reset")), qPrintable(run.errors));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("laporan.pdf"))));
    // The refusal has to come before the hub opens its database, or a new one would be lying
    // beside the foreign file.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("hub.sqlite"))));
}

void TestHubFiles::secretKeyIsChecked_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("openToOthers");
    // An empty refusal marks the row whose key must be accepted; otherwise it is a phrase the
    // error output must contain.
    QTest::addColumn<QString>("refusal");

    // Sixteen hex digits four times over make 64 digits, which is 32 bytes.
    const QByteArray good = QByteArray("0123456789abcdef").repeated(4);
    QTest::newRow("a good key") << good << false << QString();
    // This key has the full 64 digits, so its length cannot be the reason for the refusal.
    QTest::newRow("all zero") << QByteArray(64, '0') << false << "all zero";
    QTest::newRow("too short") << QByteArray("0123456789abcdef") << false << "too short";
    // The content is the good key again; only the file mode differs from the accepted row.
    QTest::newRow("readable by others") << good << true << "owner-only";
}

void TestHubFiles::secretKeyIsChecked()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, openToOthers);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    // The modes are 0644 for the row open to others and 0600 for the rest.
    writeKey(folder.path(), key,
             openToOthers
                 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                 : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Run run = runHub(folder.path(), {QStringLiteral("--accounts")});
    if (refusal.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
    } else {
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains(refusal), qPrintable(run.errors));
    }
    // The key is never replaced behind the user's back.
    QFile kept(folder.filePath(QStringLiteral("secret.key")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Checked after acceptance and refusal alike, byte for byte.
    QCOMPARE(kept.readAll(), key);
}

void TestHubFiles::adminCommandsNeedAHubFolder_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("refusal");

    const QList<std::pair<const char*, QStringList>> commands{
        {"notify", {"--notify", "staff@sarvento.co.id", "--message", "Halo"}},
        {"inject-fault", {"--inject-fault", "503"}},
        {"clear-faults", {"--clear-faults"}},
        {"meeting-qr", {"--meeting-qr", "1"}},
        {"session-qr", {"--session-qr", "1"}},
    };
    // The first string is both part of the row name and the value the test function compares to
    // decide what to prepare, so the spelling must match there.
    const QList<std::pair<const char*, const char*>> folders{
        {"missing folder", "no data folder"},
        {"empty folder", "not a data folder of sarvento_hub"},
        {"folder of other files", "not a data folder of sarvento_hub"},
    };
    // Five commands over three folders give fifteen rows, named like "notify, missing folder".
    for (const auto& [name, command] : commands) {
        for (const auto& [folder, refusal] : folders) {
            QTest::addRow("%s, %s", name, folder) << command << QString::fromLatin1(folder) << refusal;
        }
    }
}

void TestHubFiles::adminCommandsNeedAHubFolder()
{
    QFETCH(QStringList, command);
    QFETCH(QString, folder);
    QFETCH(QString, refusal);
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("hub"));
    if (folder != QLatin1String("missing folder")) {
        QVERIFY(QDir().mkpath(data));
    }
    // The file closes at the end of this block, before the listing is taken and the hub runs.
    if (folder == QLatin1String("folder of other files")) {
        QFile other(data + QStringLiteral("/laporan.pdf"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("%PDF");
    }
    // The listing starts at the parent, so a data folder made by mistake would show. For the
    // missing folder it is empty before and must be empty after.
    const QStringList before = contentsOf(root.path());

    const Run run = runHub(data, command);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errors.contains(refusal), qPrintable(run.errors));
    // Nothing was made: no folder, no database, no key, no mark.
    QCOMPARE(contentsOf(root.path()), before);
}

void TestHubFiles::adminCommandsWorkOnAHubFolder()
{
    HubProcess hub;
    // The server keeps running throughout, so the commands work on a data folder that is in use.
    QVERIFY(hub.start());
    QVERIFY(hub.admin({QStringLiteral("--notify"), QStringLiteral("SRV0001"), QStringLiteral("--message"),
                       QStringLiteral("Halo")})
                .startsWith(QStringLiteral("notification ")));
    QVERIFY(hub.admin({QStringLiteral("--inject-fault"), QStringLiteral("503")}).startsWith(QStringLiteral("fault")));
    QVERIFY(hub.admin({QStringLiteral("--clear-faults")}).startsWith(QStringLiteral("faults cleared")));
    for (const QString& command : {QStringLiteral("--meeting-qr"), QStringLiteral("--session-qr")}) {
        QVERIFY(hub.admin({command, QStringLiteral("1")}).startsWith(QStringLiteral("SRVQR1:")));
        // "now" names the demo's meeting or session whose attendance is open around the hub's start.
        QVERIFY(hub.admin({command, QStringLiteral("now")}).startsWith(QStringLiteral("SRVQR1:")));
        // An id the hub does not have is refused rather than signed.
        QVERIFY(hub.admin({command, QStringLiteral("999")}).isEmpty());
    }
    // A reset does not go with a command: the data stays.
    QVERIFY(hub.admin({QStringLiteral("--reset"), QStringLiteral("--clear-faults")}).isEmpty());
    QVERIFY(QFile::exists(hub.dataPath() + QStringLiteral("/hub.sqlite")));
}

void TestHubFiles::serverRefusesAFolderOfOtherFiles()
{
    QTemporaryDir folder;
    QFile other(folder.filePath(QStringLiteral("laporan.pdf")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("%PDF");
    other.close();
    const QStringList before = contentsOf(folder.path());
    // Both the command that ends by itself and the serving mode must refuse. Port 0 lets the
    // system pick a free port, so a busy port cannot be what stops the hub.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--accounts")}, QStringList{QStringLiteral("--port"), QStringLiteral("0")}}) {
        const Run run = runHub(folder.path(), arguments);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains(QStringLiteral("refusing to use")), qPrintable(run.errors));
        QCOMPARE(contentsOf(folder.path()), before);
    }
}

// No display is needed. The moc output is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestHubFiles)
#include "tst_hub_files.moc"
