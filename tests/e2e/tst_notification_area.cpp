/*
 * Starts the real program as a child process and watches it from two sides: over D-Bus, as a
 * notification area would, and over the program's own single-instance channel, which reports its
 * state. The watcher takes its bus name before a program is started, and itemService() waits until
 * the program has registered an icon there. callItem() then sends calls to that icon, and the tip
 * and menu helpers unpack the replies. Each test gets a fresh home folder, shared by the programs
 * it starts, so that a second start can find the first.
 */
#include "single_instance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The desktop's notification area as a StatusNotifierWatcher on the private session bus: it takes the items
// programs register, and says a host shows them.
class StandInWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    // Programs read this property to learn whether a registered icon would be shown at all, so it
    // has to be true for the icon to be offered.
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const { return items; }

    QStringList items;

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service)
    {
        // The text given here is kept as it is, since callItem() later uses it as the bus name to
        // call.
        items.append(service);
        Q_EMIT StatusNotifierItemRegistered(service);
    }
    // Nothing to record: the property above already reports a host.
    void RegisterStatusNotifierHost(const QString&) {}

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
};

// One node of the menu tree. The id is what a click has to name, and the label stays empty for
// entries without one, such as separators.
struct MenuEntry
{
    int id = 0;
    QString label;
    QList<MenuEntry> children;
};

// Reads one node in the order the menu protocol lays it out: id, properties, then an array of
// children. Each child has the same layout, so the method calls itself until it meets a node whose
// array is empty. The reads must keep this order, because the argument can only be read forwards.
MenuEntry readMenuEntry(const QDBusArgument& argument)
{
    MenuEntry entry;
    argument.beginStructure();
    QVariantMap properties;
    argument >> entry.id >> properties;
    entry.label = properties.value(QStringLiteral("label")).toString();
    argument.beginArray();
    while (!argument.atEnd()) {
        // Children arrive wrapped in a variant and have to be unwrapped before their structure can
        // be read.
        QDBusVariant child;
        argument >> child;
        entry.children.append(readMenuEntry(qvariant_cast<QDBusArgument>(child.variant())));
    }
    argument.endArray();
    argument.endStructure();
    return entry;
}

} // namespace

// The program's real notification-area icon (Qt's StatusNotifierItem) on a private bus and X display, seen
// from the notification area's side: its tip, a click, its menu, and a start hidden in it.
class TestNotificationArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void iconCarriesTipAndMenu();
    void hiddenStartComesForward_data();
    void hiddenStartComesForward();
    void quitFromTheMenuEndsTheProgram();

private:
    // The returned process stays owned by the test case and is valid until cleanup().
    QProcess* start(const QStringList& arguments = {});
    std::optional<QJsonObject> state();
    // The item the program registered, once it did.
    QString itemService();
    QDBusMessage callItem(const QString& interface, const QString& method, const QVariantList& arguments);
    QString toolTipTitle();
    MenuEntry menu();
    void clickMenuEntry(const QString& label);

    StandInWatcher m_watcher;
    // Declared before the processes, so the folder is destroyed after them and not while they may
    // still use it.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QProcess> m_program;
    std::vector<std::unique_ptr<QProcess>> m_others;
};

void TestNotificationArea::initTestCase()
{
    // The test itself draws nothing, but the program it starts uses the xcb platform and needs a
    // display.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X display: run under xvfb-run");
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), "no private session bus");
    // The object is exported before the name is taken, so a program that sees the name finds an
    // object that answers.
    QVERIFY(
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher, QDBusConnection::ExportAllContents));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
}

void TestNotificationArea::cleanupTestCase()
{
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

void TestNotificationArea::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("runtime"))));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(m_home->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A name left from an earlier test would make itemService() return at once with a program that
    // has already ended.
    m_watcher.items.clear();
}

void TestNotificationArea::cleanup()
{
    if (m_program) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
    m_program.reset();
    // Destroying a QProcess also kills its program if that is still running, so a second start
    // that hangs does not outlive its test.
    m_others.clear();
}

QProcess* TestNotificationArea::start(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The channel lies in this folder. Programs started in the same test share it, and state()
    // looks for it there.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    // The address is on the local machine and no hub is started here, so these tests do not rely
    // on an answer from one.
    environment.insert(QStringLiteral("SARVENTO_HUB_URL"), QStringLiteral("http://127.0.0.1:9/api/mobile"));
    process->setProcessEnvironment(environment);
    // Both output streams are merged, so a failure message can show all that the program printed.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(SARVENTO_ACCESS_BINARY), arguments);
    // Taken before the move, which leaves the local pointer empty. The first process of a test
    // becomes the main program and later ones are kept beside it.
    QProcess* started = process.get();
    if (!m_program) {
        m_program = std::move(process);
    } else {
        m_others.push_back(std::move(process));
    }
    return started;
}

// Asks the program for its state until it answers with "ok" or about 15 seconds have passed, then
// gives nothing. A program that has just started has no channel yet, so failed requests are
// expected at first.
std::optional<QJsonObject> TestNotificationArea::state()
{
    // The user id is part of the channel's name: for user 1000 it is sarvento-access-1000.
    const QString name = m_home->filePath(QStringLiteral("runtime/sarvento-access-%1").arg(getuid()));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        const std::optional<QJsonObject> answer =
            SingleInstance::request(name, {{QStringLiteral("command"), QStringLiteral("state")}}, 2s);
        if (answer && answer->value(QStringLiteral("ok")).toBool()) {
            return answer->value(QStringLiteral("state")).toObject();
        }
        // The wait runs the event loop, so the watcher in this process can still answer the
        // program meanwhile.
        QTest::qWait(50);
    }
    return std::nullopt;
}

QString TestNotificationArea::itemService()
{
    // The registration arrives as a D-Bus call to this process, so the wait has to process events;
    // a plain sleep would hold it up.
    if (!QTest::qWaitFor([this] { return !m_watcher.items.isEmpty(); }, 15000)) {
        return {};
    }
    return m_watcher.items.last();
}

QDBusMessage TestNotificationArea::callItem(const QString& interface, const QString& method,
                                            const QVariantList& arguments)
{
    // The menu lives at a path of its own. Other interfaces, including the one for reading
    // properties, are asked at the icon's path.
    const QString path = interface == QLatin1String("com.canonical.dbusmenu") ? QStringLiteral("/MenuBar")
                                                                              : QStringLiteral("/StatusNotifierItem");
    QDBusMessage call = QDBusMessage::createMethodCall(itemService(), path, interface, method);
    call.setArguments(arguments);
    // The event loop runs during the call. The program may ask the watcher something before it
    // replies, and with a plain block each could wait for the other until the time runs out.
    return QDBusConnection::sessionBus().call(call, QDBus::BlockWithGui, 10000);
}

// Returns the title of the icon's tip. If the call fails it returns the error text, so the
// comparison in the test prints the reason.
QString TestNotificationArea::toolTipTitle()
{
    const QDBusMessage reply = callItem(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("ToolTip")});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return reply.errorMessage();
    }
    // A property comes back inside a variant, so the reply is unwrapped twice: first to the
    // variant, then to the structure it holds.
    const QDBusArgument argument =
        qvariant_cast<QDBusArgument>(qvariant_cast<QDBusVariant>(reply.arguments().first()).variant());
    QString icon;
    QString title;
    QString text;
    argument.beginStructure();
    argument >> icon;
    argument.beginArray();
    // The pictures are not needed, but they lie between the icon name and the title and must be
    // read to get past them.
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray pixels;
        argument.beginStructure();
        argument >> width >> height >> pixels;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
    return title;
}

MenuEntry TestNotificationArea::menu()
{
    // The arguments ask for the tree below the root entry 0, at any depth (-1), with all
    // properties (an empty list).
    const QDBusMessage reply =
        callItem(QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"), {0, -1, QStringList()});
    // The reply holds a revision number and then the layout, so fewer than two values means there
    // is no menu to read. The caller then gets an entry without children.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
        return {};
    }
    return readMenuEntry(qvariant_cast<QDBusArgument>(reply.arguments().at(1)));
}

void TestNotificationArea::clickMenuEntry(const QString& label)
{
    // The menu is fetched again for each click, so the id belongs to the menu as it is now.
    const MenuEntry root = menu();
    const auto entry = std::find_if(root.children.cbegin(), root.children.cend(),
                                    [&label](const MenuEntry& child) { return child.label == label; });
    QVERIFY2(entry != root.children.cend(), qPrintable(label));
    // The types have to match the protocol's signature: the id, the event name, a variant with
    // data and an unsigned time, hence 0u.
    const QDBusMessage reply =
        callItem(QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
                 {entry->id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void TestNotificationArea::iconCarriesTipAndMenu()
{
    start();
    // Waits for the icon; if it does not come, the program's output becomes the failure message.
    QVERIFY2(!itemService().isEmpty(), qPrintable(QString::fromUtf8(m_program->readAll())));
    QCOMPARE(state()->value(QStringLiteral("notification_area")).toBool(), true);
    QCOMPARE(toolTipTitle(), QStringLiteral("Sarvento Access"));
    QStringList labels;
    for (const MenuEntry& entry : menu().children) {
        // Entries without a label are left out, so the comparison below covers just the named ones
        // and their order.
        if (!entry.label.isEmpty()) {
            labels.append(entry.label);
        }
    }
    QCOMPARE(labels, (QStringList{QStringLiteral("Buka Sarvento Access"), QStringLiteral("Keluar")}));
}

// Three ways to bring the hidden window forward, which must all lead to the same end state.
void TestNotificationArea::hiddenStartComesForward_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a second start") << "second start";
    QTest::newRow("a click on the icon") << "click";
    QTest::newRow("the menu's open entry") << "menu";
}

void TestNotificationArea::hiddenStartComesForward()
{
    QFETCH(QString, how);
    start({QStringLiteral("--minimized")});
    QVERIFY(!itemService().isEmpty());
    const std::optional<QJsonObject> hidden = state();
    QVERIFY(hidden);
    // Hidden but with an icon is the starting point. Without this check, a window that was visible
    // from the start would pass the rest.
    QCOMPARE(hidden->value(QStringLiteral("visible")).toBool(), false);
    QCOMPARE(hidden->value(QStringLiteral("notification_area")).toBool(), true);

    if (how == QLatin1String("second start")) {
        // This process has to end by itself with code 0 while the first one takes over showing the
        // window.
        QProcess* second = start();
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
    } else if (how == QLatin1String("click")) {
        // The two zeros are the screen position of the click, which the protocol asks for.
        QCOMPARE(callItem(QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"), {0, 0}).type(),
                 QDBusMessage::ReplyMessage);
    } else {
        clickMenuEntry(QStringLiteral("Buka Sarvento Access"));
    }
    // The window comes forward some time after the request, so the state is asked for again and
    // again. All three flags are needed, since a visible window can still be minimized or lie
    // behind others.
    QTRY_VERIFY_WITH_TIMEOUT(state()->value(QStringLiteral("visible")).toBool() &&
                                 state()->value(QStringLiteral("active")).toBool() &&
                                 !state()->value(QStringLiteral("minimized")).toBool(),
                             10000);
    // The window has to belong to the first program, which must have stayed alive.
    QCOMPARE(m_program->state(), QProcess::Running);
}

void TestNotificationArea::quitFromTheMenuEndsTheProgram()
{
    start({QStringLiteral("--minimized")});
    QVERIFY(!itemService().isEmpty());
    // An answer here proves that the channel exists, which gives its absence at the end of the
    // test a meaning.
    QVERIFY(state());
    clickMenuEntry(QStringLiteral("Keluar"));
    // The program has to end by itself; cleanup() would otherwise kill it, and that would not be a
    // normal exit.
    QVERIFY(m_program->waitForFinished(15000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    // It ended in order: its channel is gone with it.
    QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("runtime/sarvento-access-%1").arg(getuid()))));
}

// No window is opened by the test process itself, so a core application is enough to run the bus
// and the child processes.
QTEST_GUILESS_MAIN(TestNotificationArea)
#include "tst_notification_area.moc"
