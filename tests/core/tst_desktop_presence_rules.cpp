/*
 * Checks the text rules for the program's presence on the desktop: the tray tooltip, the notice
 * when a further start asks for a different hub, and the Exec value and autostart entry of a
 * desktop file. The functions take plain values and return strings, so no tray, running program or
 * file is involved. Tables drive the first three tests; the last one checks a complete entry,
 * whose Exec line follows the quoting rules tested before it.
 */
#include "desktop_presence_rules.h"

#include <QTest>

class TestDesktopPresenceRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trayToolTip_data();
    void trayToolTip();
    void otherHubNotice_data();
    void otherHubNotice();
    void desktopEntryExec_data();
    void desktopEntryExec();
    void autostartEntryRunsTheProgramHidden();
};

void TestDesktopPresenceRules::trayToolTip_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("tip");
    QTest::newRow("nothing unread") << qint64(0) << "Sarvento Access";
    QTest::newRow("one") << qint64(1) << "Sarvento Access — 1 notifikasi belum dibaca";
    // The count is written in full, with no cap such as 99+.
    QTest::newRow("many, written out") << qint64(120) << "Sarvento Access — 120 notifikasi belum dibaca";
    // A negative count reads like zero and adds nothing to the name.
    QTest::newRow("a negative count") << qint64(-3) << "Sarvento Access";
}

void TestDesktopPresenceRules::trayToolTip()
{
    QFETCH(qint64, count);
    QTEST(DesktopPresenceRules::trayToolTip(count), "tip");
}

void TestDesktopPresenceRules::otherHubNotice_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("noticed");
    const QString hub = QStringLiteral("https://hub.sarvento.co.id/api/mobile/");
    // A start that names no hub, or only blanks, has nothing to disagree with, so there is no
    // notice.
    QTest::newRow("none asked") << hub << "" << false;
    QTest::newRow("blank asked") << hub << "  " << false;
    QTest::newRow("the same") << hub << hub << false;
    // Addresses are compared by meaning, not letter by letter: a final slash, capitals in scheme
    // or host, and a written default port (443 for https) make no difference. Scheme, host, other
    // ports and path do, as the rows further down show.
    QTest::newRow("without the slash") << hub << "https://hub.sarvento.co.id/api/mobile" << false;
    QTest::newRow("host in capitals") << hub << "HTTPS://HUB.Sarvento.co.id/api/mobile/" << false;
    QTest::newRow("the default port written") << hub << "https://hub.sarvento.co.id:443/api/mobile/" << false;
    QTest::newRow("another host") << hub << "https://hub2.sarvento.co.id/api/mobile/" << true;
    QTest::newRow("another port") << "http://127.0.0.1:8787/api/mobile/"
                                  << "http://127.0.0.1:8788/api/mobile/" << true;
    QTest::newRow("another path") << hub << "https://hub.sarvento.co.id/api/v2/" << true;
    QTest::newRow("http for https") << hub << "http://hub.sarvento.co.id/api/mobile/" << true;
    // This address has 5018 characters, far more than the notice may hold.
    QTest::newRow("a very long address") << hub << QStringLiteral("https://x.example/") + QString(5000, u'a') << true;
}

void TestDesktopPresenceRules::otherHubNotice()
{
    QFETCH(QString, running);
    QFETCH(QString, requested);
    QFETCH(bool, noticed);
    const QString notice = DesktopPresenceRules::otherHubNotice(running, requested);
    // An empty string is how the function says that no notice is needed.
    QCOMPARE(!notice.isEmpty(), noticed);
    if (noticed) {
        QVERIFY(notice.startsWith(QStringLiteral("Sarvento Access sudah berjalan dengan hub ")));
        // Up to 150 characters of the trimmed address must appear, which together with the size
        // limit below leaves room for the fixed words and the running hub.
        QVERIFY(notice.contains(requested.trimmed().left(150)));
        QVERIFY(notice.contains(QStringLiteral("\"Keluar\"")));
        // What another start asked for is shown in part when it is long.
        QVERIFY(notice.size() < 400);
    }
}

void TestDesktopPresenceRules::desktopEntryExec_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("exec");
    const QStringList minimized{QStringLiteral("--minimized")};
    QTest::newRow("plain path") << "/usr/bin/sarvento_access" << minimized << "/usr/bin/sarvento_access --minimized";
    // Only the part that needs quotes gets them; the argument stays bare.
    QTest::newRow("a space") << "/home/dewi/Aplikasi Kantor/sarvento_access" << minimized
                             << "\"/home/dewi/Aplikasi Kantor/sarvento_access\" --minimized";
    // Two layers of escaping apply. Quoting puts a backslash before the quote, dollar or backtick,
    // then the desktop file's own string rule doubles that backslash. The file thus holds two
    // backslashes before each, which the C++ literal doubles again.
    QTest::newRow("quote, dollar and backtick escaped in quotes")
        << "/opt/a\"b$c`d/sarvento_access" << QStringList() << "\"/opt/a\\\\\"b\\\\$c\\\\`d/sarvento_access\"";
    // One backslash becomes two by quoting and four by the string rule, so eight in the literal.
    QTest::newRow("a backslash takes four")
        << "/opt/a\\b/sarvento_access" << QStringList() << "\"/opt/a\\\\\\\\b/sarvento_access\"";
    // A percent sign starts a field code in Exec, so a literal one is doubled; it needs no quotes.
    QTest::newRow("percent doubled") << "/opt/100%/sarvento_access" << QStringList() << "/opt/100%%/sarvento_access";
    QTest::newRow("reserved without space")
        << "/opt/x;y/sarvento_access" << QStringList() << "\"/opt/x;y/sarvento_access\"";
    QTest::newRow("non-ASCII stays") << "/home/dewi/aplikasi-ñ/sarvento_access" << QStringList()
                                     << "/home/dewi/aplikasi-ñ/sarvento_access";
    // A tab forces quotes, and is then written as a backslash and the letter t, not as a raw tab.
    QTest::newRow("a tab as its escape") << "/opt/a\tb" << QStringList() << "\"/opt/a\\tb\"";
}

void TestDesktopPresenceRules::desktopEntryExec()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QTEST(DesktopPresenceRules::desktopEntryExec(program, arguments), "exec");
}

void TestDesktopPresenceRules::autostartEntryRunsTheProgramHidden()
{
    const QString entry = DesktopPresenceRules::autostartEntry(QStringLiteral("/usr/bin/sarvento_access"),
                                                               {QStringLiteral("--minimized")});
    // The group header must come first, since keys belong to the group above them.
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks on both sides prove that the key starts its line and that nothing follows
    // the value.
    QVERIFY(entry.contains(QStringLiteral("\nType=Application\n")));
    QVERIFY(entry.contains(QStringLiteral("\nName=Sarvento Access\n")));
    QVERIFY(entry.contains(QStringLiteral("\nExec=/usr/bin/sarvento_access --minimized\n")));
    QVERIFY(entry.endsWith(u'\n'));
}

// Creates no application object at all; these functions work without one.
QTEST_APPLESS_MAIN(TestDesktopPresenceRules)
#include "tst_desktop_presence_rules.moc"
